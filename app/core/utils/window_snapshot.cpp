/*
 * Cuts the widget's rectangle out of its window's raster image, or grabs the widget when any
 * condition for that fails.
 */
#include "core/utils/window_snapshot.h"

#include <QBackingStore>
#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

QImage windowSnapshot(QWidget* widget) {
    if (widget == nullptr || widget->size().isEmpty()) {
        return {};
    }
    QWidget* window = widget->window();
    QBackingStore* store = window->backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    const bool shown = window->isVisible() && window->windowHandle() != nullptr &&
                       window->windowHandle()->isExposed();
    // The cast below is valid only for a device that reports itself as an image.
    if (shown && device != nullptr && device->devType() == QInternal::Image) {
        const auto* pixels = static_cast<const QImage*>(device);
        const qreal ratio = pixels->devicePixelRatio();
        const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
        // Widget geometry is in logical pixels, the image in device pixels: at ratio 2 a widget at
        // (10, 20) starts at (20, 40).
        const QRect source(qRound(area.x() * ratio), qRound(area.y() * ratio),
                           qRound(area.width() * ratio), qRound(area.height() * ratio));
        if (pixels->rect().contains(source)) {
            QImage copy = pixels->copy(source);
            copy.setDevicePixelRatio(ratio);
            return copy;
        }
    }
    return widget->grab().toImage();
}
