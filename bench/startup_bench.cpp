// Starts korvane_app repeatedly (offscreen) and reports how long each run took to paint its first
// frame, measured from the moment the process was spawned, and the process's peak RSS then; then,
// the window left open for a while (the sign-in page, settled), its resident and peak memory, its
// threads and the shared libraries it has mapped. The same for a bare Qt window of the same size
// (bare_window, next to this program), started in turn with the application, so that the ratios
// hold whatever the machine's load.
//
//   startup_bench <path to korvane_app> [runs] [settle ms]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double spawnToFrameMs = 0;
    double mainToFrameMs = 0;
    double peakRssMib = 0;
    // Once settled.
    double settledRssMib = 0;
    double settledPeakMib = 0;
    double threads = 0;
    double libraries = 0;
};

int settleMs = 3000;

// A figure of /proc/<pid>/status ("VmRSS", "Threads"), its first number.
double statusFigure(const QByteArray& status, const QByteArray& key) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key + ':')) {
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble();
        }
    }
    return 0;
}

// The shared libraries the process has mapped, each counted once.
int mappedLibraries(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) {
        return 0;
    }
    QSet<QByteArray> libraries;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.mid(slash).contains(".so")) {
            libraries.insert(line.mid(slash));
        }
    }
    return libraries.size();
}

void readSettled(qint64 pid, Run& run) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray text = status.readAll();
    run.settledRssMib = statusFigure(text, "VmRSS") / 1024.0;
    run.settledPeakMib = statusFigure(text, "VmHWM") / 1024.0;
    run.threads = statusFigure(text, "Threads");
    run.libraries = mappedLibraries(pid);
}

bool runOnce(const QString& program, Run& run) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // Left running after its report: it is looked at once settled, then stopped.
    env.insert(QStringLiteral("KORVANE_STARTUP_REPORT"), QStringLiteral("1"));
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
            QElapsedTimer settling;
            settling.start();
            while (settling.elapsed() < settleMs) {
                app.waitForFinished(50);  // keeps reading its output meanwhile
            }
            readSettled(app.processId(), run);
            app.kill();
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
    std::vector<double> spawn, inMain, rss, settled, settledPeak, threads, libraries;
    void add(const Run& run) {
        spawn.push_back(run.spawnToFrameMs);
        inMain.push_back(run.mainToFrameMs);
        rss.push_back(run.peakRssMib);
        settled.push_back(run.settledRssMib);
        settledPeak.push_back(run.settledPeakMib);
        threads.push_back(run.threads);
        libraries.push_back(run.libraries);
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
    settleMs = argc > 3 ? std::max(0, atoi(argv[3])) : settleMs;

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
        "  after %d ms: RSS median %.1f MiB, peak %.1f MiB; %.0f threads, %.0f shared libraries\n",
        settleMs, median(app.settled), median(app.settledPeak), median(app.threads),
        median(app.libraries));
    std::printf(
        "bare Qt window, same runs: spawn -> first frame median %.1f ms, peak RSS %.1f MiB; after "
        "%d ms RSS %.1f MiB, peak %.1f MiB; %.0f threads, %.0f shared libraries\n",
        median(yardstick.spawn), median(yardstick.rss), settleMs, median(yardstick.settled),
        median(yardstick.settledPeak), median(yardstick.threads), median(yardstick.libraries));
    std::printf(
        "ratios to the bare window: first frame %.2fx (target <= 2.5x), peak RSS %.2fx, settled "
        "RSS %.2fx\n",
        median(app.spawn) / median(yardstick.spawn), median(app.rss) / median(yardstick.rss),
        median(app.settled) / median(yardstick.settled));
    return 0;
}
