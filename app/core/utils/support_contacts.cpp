/*
 * Settles each support contact in two steps: resolve() takes the environment's value or the
 * built-in one, then a filter for that kind of contact keeps it or empties it. current() does this
 * once and keeps the result, and the URL methods build links from the stored text.
 */
#include "core/utils/support_contacts.h"

#include <QRegularExpression>

SupportContacts supportContactsOfTheBuild();  // generated from the CMake cache

namespace {

QString usablePhone(const QString& text) {
    const QString phone = text.simplified();
    // Digits with the usual separators, and enough digits to dial.
    static const QRegularExpression shape(QStringLiteral("^\\+?[0-9 ().-]+$"));
    int digits = 0;
    for (const QChar c : phone) {
        digits += c.isDigit() ? 1 : 0;
    }
    // The digit count is needed because the pattern alone would accept "(-)" or "12".
    return shape.match(phone).hasMatch() && digits >= 3 ? phone : QString();
}

QString usableEmail(const QString& text) {
    const QString email = text.trimmed();
    static const QRegularExpression shape(
        QStringLiteral("^[^@\\s:/?#]+@[^@\\s:/?#]+\\.[^@\\s:/?#]+$"));
    return shape.match(email).hasMatch() ? email : QString();
}

QUrl usableWebsite(const QUrl& url) {
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() &&
                   url.userInfo().isEmpty()
               ? url
               : QUrl();
}

}  // namespace

QUrl SupportContacts::phoneUrl() const {
    if (phone.isEmpty()) {
        return {};
    }
    QString dialled;
    for (const QChar c : phone) {
        // A plus sign counts only before the first digit kept: "+225 27-20" gives "tel:+2252720".
        if (c.isDigit() || (c == u'+' && dialled.isEmpty())) {
            dialled.append(c);
        }
    }
    return QUrl(QStringLiteral("tel:") + dialled);
}

QUrl SupportContacts::emailUrl() const {
    return email.isEmpty() ? QUrl() : QUrl(QStringLiteral("mailto:") + email);
}

SupportContacts SupportContacts::resolve(const SupportContacts& builtIn,
                                         const Environment& environment) {
    const auto pick = [&environment](const char* name, const QString& fallback) {
        const QString value = environment(name).trimmed();
        // A blank variable counts as unset, so it cannot remove a built-in contact. A non-blank
        // but unusable one does remove it: an email set to "none" fails the filter, and the
        // built-in address is not tried again.
        return value.isEmpty() ? fallback : value;
    };
    SupportContacts contacts;
    contacts.phone = usablePhone(pick("KORVANE_SUPPORT_PHONE", builtIn.phone));
    contacts.email = usableEmail(pick("KORVANE_SUPPORT_EMAIL", builtIn.email));
    // Strict parsing makes a malformed address invalid instead of repairing it, and
    // usableWebsite() then drops it.
    contacts.website = usableWebsite(
        QUrl(pick("KORVANE_SUPPORT_WEBSITE", builtIn.website.toString()), QUrl::StrictMode));
    return contacts;
}

const SupportContacts& SupportContacts::current() {
    static const SupportContacts contacts = resolve(
        supportContactsOfTheBuild(), [](const char* name) { return qEnvironmentVariable(name); });
    return contacts;
}
