/*
 * Resolves support contacts from built-in values and a lookup that stands for the environment,
 * then compares the three fields. The lookup is passed in as a function, so no real environment
 * variable is read or changed. A final check covers turning a phone number into a link.
 */
#include "core/utils/support_contacts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(SupportContactsTest, TheEnvironmentOverridesTheBuildAndUnusableValuesAreDropped) {
    const SupportContacts built{.phone = QStringLiteral("+225 01 02 03"),
                                .email = QStringLiteral("built@dsi.example"),
                                .website = QUrl(QStringLiteral("https://built.example"))};
    // An accepted override is trimmed. A rejected one leaves the field empty and does not fall
    // back to the built value: a phone without digits, a script-like address and a plain http site
    // all end that way.
    const struct {
        const char* name;
        std::map<std::string, QString> environment;
        QString phone;
        QString email;
        QString website;
    } cases[] = {
        {"the build's values",
         {},
         u"+225 01 02 03"_qs,
         u"built@dsi.example"_qs,
         u"https://built.example"_qs},
        {"overrides",
         {{"KORVANE_SUPPORT_PHONE", u" 27 20 30 40 "_qs},
          {"KORVANE_SUPPORT_EMAIL", u"aide@dsi.example"_qs},
          {"KORVANE_SUPPORT_WEBSITE", u"https://aide.dsi.example/contact"_qs}},
         u"27 20 30 40"_qs,
         u"aide@dsi.example"_qs,
         u"https://aide.dsi.example/contact"_qs},
        {"unusable overrides hide the row",
         {{"KORVANE_SUPPORT_PHONE", u"appelez-nous"_qs},
          {"KORVANE_SUPPORT_EMAIL", u"javascript:alert(1)@x.y"_qs},
          {"KORVANE_SUPPORT_WEBSITE", u"http://aide.dsi.example"_qs}},
         QString(),
         QString(),
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null string stands for a variable that is not set, which keeps the built value.
        const SupportContacts contacts = SupportContacts::resolve(built, [&c](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? QString() : found->second;
        });
        EXPECT_EQ(contacts.phone, c.phone);
        EXPECT_EQ(contacts.email, c.email);
        EXPECT_EQ(contacts.website.toString(), c.website);
    }
    // Only the plus sign and the digits survive: "+225 (27) 20-30" gives "+225272030". Without a
    // phone the link is an empty URL.
    EXPECT_EQ(SupportContacts{.phone = u"+225 (27) 20-30"_qs}.phoneUrl(),
              QUrl(u"tel:+225272030"_qs));
    EXPECT_EQ(SupportContacts{}.phoneUrl(), QUrl());
}

}  // namespace
