#include "core/utils/dependency_check.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs with its own empty per-user folders, so no test reads or writes the
// developer's real preferences, database or downloads, and no test sees another's leftovers.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        return 2;
    }
    for (const char* var :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = home.path() + QLatin1Char('/') + QString::fromLatin1(var).toLower();
        QDir().mkpath(path);
        qputenv(var, QFile::encodeName(path));
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("korvane-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    // A part of the application built without something it needs fails the test that built it
    // (the application only logs it). A test of the check itself collects the reports instead
    // (support/dependency_reports.h).
    DependencyCheck::setHandler([](const QString& part, const QString& missing) {
        ADD_FAILURE() << part.toStdString() << " built without " << missing.toStdString();
    });
    return RUN_ALL_TESTS();
}
