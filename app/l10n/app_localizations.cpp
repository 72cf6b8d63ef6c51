/*
 * Turns a locale name into one of two variants, French or English, and keeps track of the one
 * installed for the application. A name is first cut down to its language code and freed of
 * deprecated codes, then compared with "en" and "fr". The installed variant is a single
 * process-wide pointer, which ScopedLocalizations swaps and restores.
 */
#include "l10n/app_localizations.h"

#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"

#include <atomic>

namespace {

// Not owned. Null means that nothing has been installed yet, which current() answers with French.
std::atomic<const AppLocalizations*> installed{nullptr};

// Deprecated ISO 639 language subtags and their current form, as locale types replace them.
struct Alias {
    const char* deprecated;
    const char* current;
};
// Searched once per name and the replacement is not looked up again, so the second code of a pair
// must not itself be deprecated.
constexpr Alias kLanguageAliases[] = {
    {"in", "id"},   {"iw", "he"},   {"ji", "yi"},   {"jw", "jv"},   {"mo", "ro"},   {"aam", "aas"},
    {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"}, {"ccq", "rki"},
    {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"}, {"drh", "khk"},
    {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"}, {"guv", "duz"},
    {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"jeg", "oyb"}, {"kgc", "tdf"}, {"kgh", "kml"},
    {"koj", "kwv"}, {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"}, {"kxe", "tvd"},
    {"kzj", "dtp"}, {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mst", "mry"},
    {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"},
    {"oun", "vaj"}, {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"},
    {"pry", "prt"}, {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
    {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"},
    {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"}, {"xia", "acn"}, {"xkh", "waw"},
    {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
};

}  // namespace

// "IW-il" is cut to "IW", lowered to "iw" and replaced by "he"; an empty name stays empty.
QString canonicalLanguageCode(const QString& localeName) {
    // Region and script never matter: "fr_CA", "fr-FR" and "fr" are one language.
    const QString language =
        localeName.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    for (const Alias& alias : kLanguageAliases) {
        if (language == QLatin1String(alias.deprecated)) {
            return QString::fromLatin1(alias.current);
        }
    }
    return language;
}

// The result points to a shared static instance, which the caller must not delete. The error
// quotes the name as given, "pt_BR" and not "pt".
tl::expected<const AppLocalizations*, QString> lookupAppLocalizations(const QString& localeName) {
    const QString language = canonicalLanguageCode(localeName);
    if (language == u"en") {
        return &AppLocalizationsEn::instance();
    }
    if (language == u"fr") {
        return &AppLocalizationsFr::instance();
    }
    return tl::unexpected(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\".")
            .arg(localeName));
}

// Must accept the same languages as lookupAppLocalizations; a new one also belongs in
// supportedLocales().
bool AppLocalizations::isSupported(const QString& localeName) {
    const QString language = canonicalLanguageCode(localeName);
    return language == u"en" || language == u"fr";
}

QList<QLocale> AppLocalizations::supportedLocales() {
    return {QLocale(QLocale::English), QLocale(QLocale::French)};
}

const AppLocalizations& AppLocalizations::current() {
    const AppLocalizations* l10n = installed.load();
    return l10n ? *l10n : AppLocalizationsFr::instance();
}

// Stores only the address, so the object must live for as long as it is installed.
void AppLocalizations::setCurrent(const AppLocalizations& l10n) {
    installed.store(&l10n);
}

// The previous variant is read before the new one is installed. Nested scopes must end in reverse
// order, or an outer variant is lost.
ScopedLocalizations::ScopedLocalizations(const AppLocalizations& l10n)
    : previous_(&AppLocalizations::current()) {
    AppLocalizations::setCurrent(l10n);
}

ScopedLocalizations::~ScopedLocalizations() {
    AppLocalizations::setCurrent(*previous_);
}
