#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The offline page's icons, painted from simple strokes so that they need no icon font or theme
// and stay sharp at any scale.
enum class OfflineIcon { wifi, wifiOff, clock, sync, storage, trash, error, refresh, back };

class OfflineIcons {
  public:
    static QPixmap pixmap(OfflineIcon icon, const QColor& color, int size, qreal ratio = 2.0);
    static QIcon icon(OfflineIcon icon, const QColor& color, int size = 24);
    // A three-quarter ring turned by `angle` degrees: one frame of a spinner.
    static QIcon spinner(const QColor& color, int size, int angle);
};
