#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// How to reach the team that supports this deployment, shown on the settings page's about card.
// Deployment settings, never built-in facts: CMake cache variables KORVANE_SUPPORT_PHONE,
// KORVANE_SUPPORT_EMAIL and KORVANE_SUPPORT_WEBSITE, each overridden at run time by the
// environment variable of the same name. An empty or unusable value means "no such contact",
// and its row is not shown.
struct SupportContacts {
    QString phone;  // as written for people, "+225 27 20 00 00 00"
    QString email;  // "support@example.org"
    QUrl website;   // an https address with a host

    // The dialling link of the phone number (digits and a leading +), empty without one.
    QUrl phoneUrl() const;
    QUrl emailUrl() const;
    bool isEmpty() const { return phone.isEmpty() && email.isEmpty() && website.isEmpty(); }

    using Environment = std::function<QString(const char* name)>;
    // The built-in values with the environment's non-empty ones over them, each kept only when
    // usable (a phone with digits, an address with one @ and a dot after it, an https website).
    static SupportContacts resolve(const SupportContacts& builtIn, const Environment& environment);
    // This program's: its build's values under this process's environment, read once.
    static const SupportContacts& current();
};
