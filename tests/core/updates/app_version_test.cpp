/*
 * Table tests for two steps of the update check: comparing a version text with the built-in
 * 1.0.24, and turning the manifest's JSON into the fields the check uses. Both take untidy input
 * and still give a defined result.
 */
#include "core/updates/app_version.h"
#include "core/json/json_document.h"
#include "core/updates/app_update_info.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

TEST(AppVersion, CandidatesAgainstTheBuiltInVersion) {
    struct Case {
        const char* candidate;
        int expected;
    };
    const Case cases[] = {
        {"1.0.25", 1}, {"1.1", 1},          {"2", 1},        {"1.0.24.1", 1}, {"1.0.24+3", 1},
        {"1.0.24", 0}, {"1.0.24-beta", 0},  {"1.0.24.0", 0}, {"1.0", -1},     {"1.0.9", -1},
        {"v2.0", -1},  {" 1 . 0 . 30 ", 1}, {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidate);
        EXPECT_EQ(compareAppVersions(QString::fromLatin1(c.candidate)), c.expected);
    }
    EXPECT_TRUE(isNewerAppVersion(QStringLiteral("1.0.25")));
    EXPECT_FALSE(isNewerAppVersion(QStringLiteral("1.0.24")));
}

TEST(AppUpdateInfo, ReadsTheManifestLeniently) {
    struct Case {
        const char* name;
        const char* json;
        AppUpdateInfo expected;
    };
    // Expected values are listed as version, notes, windows link and portable link. A null version
    // gives an empty text, while the other fields become nullopt when their type is wrong.
    const Case cases[] = {
        {"full",
         R"({"version":" 1.0.30 ","notes":"Corrections","windows":{"url":"https://d/x.exe","sha256":"ab"},
                     "windows_portable":{"url":"https://d/x.zip"}})",
         {QStringLiteral("1.0.30"), QStringLiteral("Corrections"),
          QStringLiteral("https://d/x.exe"), QStringLiteral("https://d/x.zip")}},
        {"number version",
         R"({"version":2})",
         {QStringLiteral("2"), std::nullopt, std::nullopt, std::nullopt}},
        {"wrong types count as absent",
         R"({"version":null,"notes":5,"windows":"https://d","windows_portable":{"url":7}})",
         {QString(), std::nullopt, std::nullopt, std::nullopt}},
        {"android only",
         R"({"version":"1.0.25","android":{"url":"https://d/a.apk"}})",
         {QStringLiteral("1.0.25"), std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppUpdateInfo::fromJson(JsonDocument::parse(c.json).root()), c.expected);
    }
    AppUpdateInfo portableOnly;
    // With no windows link set, downloadUrl() falls back to the portable one.
    portableOnly.windowsPortableUrl = QStringLiteral("https://d/x.zip");
    EXPECT_EQ(portableOnly.downloadUrl(), QStringLiteral("https://d/x.zip"));
}

}  // namespace
