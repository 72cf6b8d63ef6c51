// Starts the built korvane_app as a user would (offscreen), waits for its first frame and reads
// what it printed: the window's title and size, and the push service's start-up log line.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString programPath;

TEST(KorvaneAppSmoke, StartsAFrenchTitledWindowAndLogsThatPushIsDisabled) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KORVANE_STARTUP_REPORT"), QStringLiteral("exit"));
    env.insert(QStringLiteral("LANG"),
               QStringLiteral("en_US.UTF-8"));  // the window is French regardless
    app.setProcessEnvironment(env);
    app.start(programPath, {QStringLiteral("--ignored-start-argument")});
    ASSERT_TRUE(app.waitForStarted(10000));
    ASSERT_TRUE(app.waitForFinished(30000)) << "no first frame within 30 s";
    const QString out = QString::fromUtf8(app.readAllStandardOutput());
    ASSERT_EQ(app.exitStatus(), QProcess::NormalExit)
        << qPrintable(QString::fromUtf8(app.readAllStandardError()));
    EXPECT_EQ(app.exitCode(), 0);

    const QRegularExpression report(QStringLiteral(
        R"(startup: first_frame_ms=\d+ peak_rss_kib=\d+ title="KORVANE" size=1280x720 pos=10,10)"));
    EXPECT_TRUE(report.match(out).hasMatch()) << qPrintable(out);

    const QRegularExpression push(
        QStringLiteral(
            R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\] \[INFO\] \[AppLogger\] \[PUSH\] .*push désactivées$)"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(push.match(out).hasMatch()) << qPrintable(out);
}

QByteArray mapsOf(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Only what the first frame needs is mapped by then; the modules come later, by their first use:
// the keyring's for the stored session, read once the first frame is painted.
TEST(KorvaneAppSmoke, TheFirstFrameComesBeforeAnyModuleAndTheKeyringAfterIt) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KORVANE_STARTUP_REPORT"), QStringLiteral("1"));
    app.setProcessEnvironment(env);
    app.start(programPath, {});
    ASSERT_TRUE(app.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("startup: first_frame_ms=") && app.waitForReadyRead(30000)) {
        out += app.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("startup: first_frame_ms=")) << out.toStdString();
    // As the application itself saw it at its first frame: looked at from here, the modules it
    // loads just after may already be mapped.
    const qsizetype from = out.indexOf("startup: libraries=");
    ASSERT_GE(from, 0) << out.toStdString();
    const QByteArray atFirstFrame = out.mid(from, out.indexOf('\n', from) - from);
    EXPECT_TRUE(atFirstFrame.contains("libQt6Widgets")) << atFirstFrame.toStdString();
    const char* later[] = {"libkorvane_",        "libqt6keychain",  "libsecret",
                           "libsqlite3",         "libquazip",       "libQt6Pdf",
                           "libQt6PrintSupport", "libQt6Multimedia"};
    for (const char* library : later) {
        EXPECT_FALSE(atFirstFrame.contains(library)) << library;
    }
    bool keyring = false;
    QElapsedTimer waited;
    waited.start();
    while (!keyring && waited.elapsed() < 15000) {
        app.waitForFinished(50);
        keyring = mapsOf(app.processId()).contains("libkorvane_keyring.so");
    }
    EXPECT_TRUE(keyring);
    app.kill();
    app.waitForFinished(10000);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication runner(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        return 2;
    }
    programPath = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
