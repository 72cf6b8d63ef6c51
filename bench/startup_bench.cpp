// Starts korvane_app repeatedly (offscreen) and reports how long each run took to paint its first
// frame, measured from the moment the process was spawned, and the process's peak RSS then; the
// same for a bare Qt window of the same size (bare_window, next to this program), started in turn
// with the application, so that the ratios hold whatever the machine's load.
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

struct Figures {
    std::vector<double> spawn, inMain, rss;
    void add(const Run& run) {
        spawn.push_back(run.spawnToFrameMs);
        inMain.push_back(run.mainToFrameMs);
        rss.push_back(run.peakRssMib);
    }
};

int main(int argc, char** argv) {
    QCoreApplication bench(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench <korvane_app> [runs]\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 15;

    Run warm;
    runOnce(program, warm);  // fills the page cache; not counted
    runOnce(bare, warm);

    Figures app;
    Figures yardstick;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!runOnce(program, run)) {
            std::fprintf(stderr, "startup_bench: run %d gave no first-frame report\n", i + 1);
            return 1;
        }
        app.add(run);
        Run bareRun;
        if (!runOnce(bare, bareRun)) {
            std::fprintf(stderr, "startup_bench: the bare window gave no first-frame report\n");
            return 1;
        }
        yardstick.add(bareRun);
    }
    std::printf("korvane_app start-up over %d runs (%s)\n", runs,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen")));
    std::printf(
        "  process spawn -> first frame: median %.1f ms, min %.1f ms, max %.1f ms (target <= 150 "
        "ms)\n",
        median(app.spawn), *std::min_element(app.spawn.begin(), app.spawn.end()),
        *std::max_element(app.spawn.begin(), app.spawn.end()));
    std::printf("  main() -> first frame:        median %.1f ms\n", median(app.inMain));
    std::printf("  peak RSS at first frame:      median %.1f MiB, max %.1f MiB (target <= 60 MB)\n",
                median(app.rss), *std::max_element(app.rss.begin(), app.rss.end()));
    std::printf(
        "bare Qt window, same runs: spawn -> first frame median %.1f ms, peak RSS %.1f MiB\n",
        median(yardstick.spawn), median(yardstick.rss));
    std::printf("ratios to the bare window: first frame %.2fx (target <= 2.5x), peak RSS %.2fx\n",
                median(app.spawn) / median(yardstick.spawn),
                median(app.rss) / median(yardstick.rss));
    return 0;
}
