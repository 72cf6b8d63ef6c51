// Starts korvane_app repeatedly (offscreen) and reports how long each run took to paint its first
// frame, measured from the moment the process was spawned, and the process's peak RSS then.
//
//   startup_bench <path to korvane_app> [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double spawnToFrameMs = 0;
    double mainToFrameMs = 0;
    double peakRssMib = 0;
};

bool runOnce(const QString& program, Run& run) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    env.insert(QStringLiteral("KORVANE_STARTUP_REPORT"), QStringLiteral("exit"));
    app.setProcessEnvironment(env);

    QElapsedTimer clock;
    clock.start();
    app.start(program, {});
    if (!app.waitForStarted(10000)) {
        return false;
    }
    static const QRegularExpression report(
        QStringLiteral(R"(startup: first_frame_ms=(\d+) peak_rss_kib=(\d+))"));
    QByteArray out;
    while (app.waitForReadyRead(30000)) {
        out += app.readAllStandardOutput();
        const auto match = report.match(QString::fromUtf8(out));
        if (match.hasMatch()) {
            run.spawnToFrameMs = clock.nsecsElapsed() / 1e6;
            run.mainToFrameMs = match.captured(1).toDouble();
            run.peakRssMib = match.captured(2).toDouble() / 1024.0;
            app.waitForFinished(10000);
            return true;
        }
    }
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication bench(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench <korvane_app> [runs]\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 15;

    Run warm;
    runOnce(program, warm);  // fills the page cache; not counted

    std::vector<double> spawn, inMain, rss;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!runOnce(program, run)) {
            std::fprintf(stderr, "startup_bench: run %d gave no first-frame report\n", i + 1);
            return 1;
        }
        spawn.push_back(run.spawnToFrameMs);
        inMain.push_back(run.mainToFrameMs);
        rss.push_back(run.peakRssMib);
    }
    std::printf("korvane_app start-up over %d runs (%s)\n", runs,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen")));
    std::printf(
        "  process spawn -> first frame: median %.1f ms, min %.1f ms, max %.1f ms (target <= 150 "
        "ms)\n",
        median(spawn), *std::min_element(spawn.begin(), spawn.end()),
        *std::max_element(spawn.begin(), spawn.end()));
    std::printf("  main() -> first frame:        median %.1f ms\n", median(inMain));
    std::printf("  peak RSS at first frame:      median %.1f MiB, max %.1f MiB (target <= 60 MB)\n",
                median(rss), *std::max_element(rss.begin(), rss.end()));
    return 0;
}
