// Starts the built korvane_app as a user would (offscreen), waits for its first frame and reads
// what it printed: the window's title and size, and the push service's start-up log line.

#include <QCoreApplication>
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
