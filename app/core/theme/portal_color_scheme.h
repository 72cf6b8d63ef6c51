#pragma once

#include "core/theme/system_color_scheme.h"

#include <QDBusVariant>

// The desktop's colour-scheme setting as the XDG desktop portal publishes it
// (org.freedesktop.appearance / color-scheme: 1 means the user prefers dark). Read asynchronously;
// until the answer arrives, and without a portal, the desktop counts as light.
class PortalColorScheme final : public SystemColorScheme {
    Q_OBJECT
  public:
    explicit PortalColorScheme(QObject* parent = nullptr);

    bool prefersDark() const override { return dark_; }

  private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

  private:
    void set(bool dark);

    bool dark_ = false;
};
