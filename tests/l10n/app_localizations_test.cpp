/*
 * Checks which locales the app accepts, which language variant a lookup gives, and which text of a
 * French and English pair is used. A locale such as fr_CA is reduced to its language, and outdated
 * codes are replaced first. Variants are shared instances, and the installed one is global state,
 * so a test that changes it must restore it.
 */
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"

#include <gtest/gtest.h>

namespace {

TEST(AppLocalizations, SupportedLocalesByLanguageAfterDeprecatedCodes) {
    struct Case {
        const char* locale;
        bool supported;
    };
    // "iw" and "in" stay unsupported although they are recognised: they become "he" and "id", for
    // which there is no variant.
    const Case cases[] = {
        {"fr", true},    {"fr_FR", true}, {"fr_CA", true}, {"fr-BE", true}, {"en", true},
        {"en_US", true}, {"de", false},   {"es", false},   {"in", false},   {"iw", false},
        {"ji", false},   {"jw", false},   {"mo", false},   {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(AppLocalizations::isSupported(QString::fromLatin1(c.locale)), c.supported);
    }
    EXPECT_EQ(canonicalLanguageCode(QStringLiteral("iw_IL")), QStringLiteral("he"));
    EXPECT_EQ(canonicalLanguageCode(QStringLiteral("mo")), QStringLiteral("ro"));
    EXPECT_EQ(canonicalLanguageCode(QStringLiteral("in")), QStringLiteral("id"));
}

TEST(AppLocalizations, LookupGivesTheVariantOrAnErrorNamingTheLocale) {
    auto fr = lookupAppLocalizations(QStringLiteral("fr_FR"));
    ASSERT_TRUE(fr.has_value());
    EXPECT_EQ((*fr)->localeName(), QStringLiteral("fr"));
    // Compares addresses: the lookup hands out the shared instance, not a copy.
    EXPECT_EQ(*fr, &AppLocalizationsFr::instance());

    auto en = lookupAppLocalizations(QStringLiteral("en_GB"));
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ((*en)->localeName(), QStringLiteral("en"));

    auto de = lookupAppLocalizations(QStringLiteral("de_DE"));
    ASSERT_FALSE(de.has_value());
    EXPECT_TRUE(de.error().contains(QStringLiteral("de_DE")));
}

TEST(AppLocalizations, TheTwinFollowsTheVariantAndFrenchIsInstalledByDefault) {
    // Relies on French being installed with no set-up, so no other test may leave English behind.
    EXPECT_TRUE(AppLocalizations::current().isFrench());
    EXPECT_EQ(AppLocalizationsFr::instance().twin(u"Réessayer", u"Retry"),
              QStringLiteral("Réessayer"));
    EXPECT_EQ(AppLocalizationsEn::instance().twin(u"Réessayer", u"Retry"), QStringLiteral("Retry"));
    {
        // Lasts to the end of the block, after which French has to be back.
        ScopedLocalizations english(AppLocalizationsEn::instance());
        EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("en"));
    }
    EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("fr"));
    EXPECT_EQ(AppLocalizations::supportedLocales().first().language(), QLocale::English);
}

}  // namespace
