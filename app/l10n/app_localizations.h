#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <tl/expected.hpp>

// Which of the two forms of a text a screen shows. Each place of use holds its French/English pair
// and asks `twin`; a text that exists in French only is written once and shown in both variants.
class AppLocalizations {
  public:
    virtual ~AppLocalizations() = default;

    // Canonical name of the locale served: "fr" or "en".
    virtual QString localeName() const = 0;

    // The rule of the twin: the French form for the French variant, the English form otherwise.
    // The choice rests on the variant itself, never on the locale name or the system language.
    virtual bool isFrench() const { return false; }
    QString twin(QStringView fr, QStringView en) const { return (isFrench() ? fr : en).toString(); }

    // The localisations installed for the whole application (the French variant unless changed).
    static const AppLocalizations& current();
    static void setCurrent(const AppLocalizations& l10n);

    // The supported locales, in order: en, fr.
    static QList<QLocale> supportedLocales();
    // True when the language, after the replacement of deprecated codes, is "en" or "fr".
    static bool isSupported(const QString& localeName);
};

// The texts of the language in use, as screens read them: `l10n().twin(u"Fermer", u"Close")`.
inline const AppLocalizations& l10n() {
    return AppLocalizations::current();
}

// Builds the variant for a locale ("fr_FR" → French); an unsupported one answers an error naming
// it.
tl::expected<const AppLocalizations*, QString> lookupAppLocalizations(const QString& localeName);

// The language part of a locale name with deprecated codes replaced ("iw_IL" → "he").
QString canonicalLanguageCode(const QString& localeName);

// Installs a variant for the life of a scope, then puts the previous one back (tests, previews).
class ScopedLocalizations {
  public:
    explicit ScopedLocalizations(const AppLocalizations& l10n);
    ~ScopedLocalizations();
    ScopedLocalizations(const ScopedLocalizations&) = delete;
    ScopedLocalizations& operator=(const ScopedLocalizations&) = delete;

  private:
    const AppLocalizations* previous_;
};
