/*
 * Follows the desktop's dark preference over the session bus. The constructor subscribes to
 * changes and then asks for the current value without blocking; the reply and later signals both
 * pass through unwrap() and end in set(), which alone writes `dark_` and emits changed().
 */
#include "core/theme/portal_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version.
uint unwrap(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value.toUInt();
}

}  // namespace

PortalColorScheme::PortalColorScheme(QObject* parent) : SystemColorScheme(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // Subscribed before the read, so a change made while the reply is pending is not missed. The
    // slot is matched by its text at run time: renaming it or changing its parameters means
    // changing this string too.
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    // As a child of this object the watcher is destroyed with it, so a late reply cannot reach a
    // dead receiver.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                QDBusPendingReply<QVariant> reply = *call;
                // A failed call leaves the preference as it stands.
                if (!reply.isError()) {
                    set(unwrap(reply.value()) == 1);
                }
                call->deleteLater();
            });
}

void PortalColorScheme::onSettingChanged(const QString& nameSpace, const QString& key,
                                         const QDBusVariant& value) {
    // The signal also reports other settings, which must not touch the preference.
    if (nameSpace == kNamespace && key == kKey) {
        set(unwrap(value.variant()) == 1);
    }
}

void PortalColorScheme::set(bool dark) {
    if (dark == dark_) {
        return;
    }
    // Stored before the signal, because listeners call prefersDark() in response.
    dark_ = dark;
    Q_EMIT changed(dark);
}
