#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

// What the signed-in person may do, as a screen asks it: a permission code's grant (a feature's
// `permissionOf(ability)`), and word when the grants may have changed (another account, renewed
// rights). Without `may`, nothing is allowed.
struct ScreenAbilities {
    std::function<bool(QStringView permission)> may;
    std::function<void(QObject* context, std::function<void()> changed)> listen;

    bool allows(QStringView permission) const { return may && may(permission); }
};

// The abilities of the session a source holds: any source with `currentSession()` (an optional
// session with `hasPermission(QString)`) and `listenSession(context, listener)`. An absent source
// allows nothing.
template <typename Source>
ScreenAbilities abilitiesOf(const std::shared_ptr<Source>& source) {
    if (!source) {
        return {};
    }
    const std::weak_ptr<Source> weak = source;
    ScreenAbilities abilities;
    abilities.may = [weak](QStringView permission) {
        const std::shared_ptr<Source> held = weak.lock();
        if (!held || permission.isEmpty()) {
            return false;
        }
        const auto session = held->currentSession();
        return session.has_value() && session->hasPermission(permission.toString());
    };
    abilities.listen = [weak](QObject* context, std::function<void()> changed) {
        if (const std::shared_ptr<Source> held = weak.lock()) {
            held->listenSession(context, [changed](const auto&) { changed(); });
        }
    };
    return abilities;
}

// The abilities of a feature whose rights are rules over the signed-in person rather than
// permission codes (the accounts' administration follows role codes): `allows(session, name)`
// answers for the names the screen's actions carry. No session: nothing is allowed.
template <typename Source, typename Allows>
ScreenAbilities abilitiesByRules(const std::shared_ptr<Source>& source, Allows allows) {
    if (!source) {
        return {};
    }
    const std::weak_ptr<Source> weak = source;
    ScreenAbilities abilities;
    abilities.may = [weak, allows](QStringView name) {
        const std::shared_ptr<Source> held = weak.lock();
        if (!held || name.isEmpty()) {
            return false;
        }
        const auto session = held->currentSession();
        return session.has_value() && allows(*session, name);
    };
    abilities.listen = [weak](QObject* context, std::function<void()> changed) {
        if (const std::shared_ptr<Source> held = weak.lock()) {
            held->listenSession(context, [changed](const auto&) { changed(); });
        }
    };
    return abilities;
}
