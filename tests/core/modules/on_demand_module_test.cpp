#include "core/modules/on_demand_module.h"

#include "support/coro.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool isMapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The workbook module: small, and nothing else in this program links QuaZip.
const char* kWorkbookModule = "libkorvane_xlsx.so";
const char* kWorkbookEntry = "korvane_xlsx_to_csv_bytes";

TEST(OnDemandModule, ABuiltModuleIsMappedOnlyWhenFirstResolved) {
    const OnDemandModule module{QString::fromLatin1(kWorkbookModule)};
    ASSERT_TRUE(QFile::exists(module.path())) << module.path().toStdString();
    EXPECT_FALSE(module.isLoaded());
    EXPECT_FALSE(isMapped("libquazip"));

    const Result<QFunctionPointer> found = await(module.resolveInBackground(kWorkbookEntry));
    ASSERT_TRUE(found.has_value()) << found.error().message().toStdString();
    EXPECT_NE(*found, nullptr);
    EXPECT_TRUE(module.isLoaded());
    EXPECT_TRUE(isMapped("libquazip"));
    // A copy shares the load.
    const OnDemandModule copy = module;
    EXPECT_TRUE(copy.isLoaded());
    EXPECT_EQ(*copy.resolve(kWorkbookEntry), *found);
}

TEST(OnDemandModule, WhatCannotBeLoadedIsAFailureNamingTheModuleEveryTime) {
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("libkorvane_text.so"));
    {
        QFile file(notALibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pas une bibliothèque\n");
    }
    struct Case {
        const char* name;
        QString file;
        const char* symbol;
        QString message;  // how the failure's text starts
    };
    const Case cases[] = {
        {"no such file", QStringLiteral("/nonexistent/libkorvane_absent.so"), kWorkbookEntry,
         QStringLiteral("Module libkorvane_absent.so indisponible : ")},
        {"not a library", notALibrary, kWorkbookEntry,
         QStringLiteral("Module libkorvane_text.so indisponible : ")},
        {"no such entry", QString::fromLatin1(kWorkbookModule), "korvane_no_such_entry",
         QStringLiteral("Module libkorvane_xlsx.so incomplet : korvane_no_such_entry")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnDemandModule module(c.file);
        const Result<QFunctionPointer> first = module.resolve(c.symbol);
        ASSERT_FALSE(first.has_value());
        EXPECT_TRUE(first.error().message().startsWith(c.message))
            << first.error().message().toStdString();
        EXPECT_GT(first.error().message().size(), c.message.size());
        // Asked again, on a worker or not: the same answer, and no crash.
        const Result<QFunctionPointer> again = await(module.resolveInBackground(c.symbol));
        ASSERT_FALSE(again.has_value());
        EXPECT_EQ(again.error(), first.error());
    }
}

// The start holds background loads until its first frame is painted.
TEST(OnDemandModule, BackgroundLoadsWaitForTheirRelease) {
    OnDemandModule::holdBackgroundLoads();
    const OnDemandModule module{QString::fromLatin1(kWorkbookModule)};
    std::optional<Result<QFunctionPointer>> found;
    [](OnDemandModule held, std::optional<Result<QFunctionPointer>>* out) -> QCoro::Task<void> {
        *out = co_await held.resolveInBackground(kWorkbookEntry);
    }(module, &found);
    QTest::qWait(200);
    EXPECT_FALSE(found.has_value());
    EXPECT_FALSE(module.isLoaded());
    OnDemandModule::releaseBackgroundLoads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return found.has_value(); }));
    EXPECT_TRUE(found->has_value());
    EXPECT_TRUE(module.isLoaded());
}

}  // namespace
