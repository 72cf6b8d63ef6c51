// Figures of the sign-in page, built as the application builds it (real providers, the theme,
// Inter), shown offscreen in a 1280 × 720 window:
//
//   first_frame_ms           building the page and painting its first frame (median of runs)
//   idle_cpu_percent         CPU of the whole process while the page sits open and active, its
//                            backdrop and logo moving, as a share of one core, over a plain event
//                            loop of --seconds (10)
//   logo_frames_per_second   frames the logo painted meanwhile
//   backdrop_frames_per_second  frames the backdrop painted meanwhile
//   narrow_idle_cpu_percent  the same in an 800 × 900 window (narrow layout)
//   minimised_cpu_percent    the page's window minimised
//   inactive_cpu_percent     the page's window inactive (another window in front)
//
//   sign_in_bench [--seconds S] [--runs N]

#include "core/providers/provider_container.h"
#include "core/router/navigator.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/settings_preferences.h"
#include "core/storage/storage_providers.h"
#include "core/storage/token_storage_providers.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "features/auth/auth_providers.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/widgets/aurora_background.h"
#include "features/auth/presentation/widgets/it_logo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "idle_cpu.h"

namespace {

class StillNavigator final : public Navigator {
  public:
    void go(const QString&, std::any) override {}
    void push(const QString&, std::any) override {}
    void pop() override {}
    bool canPop() const override { return false; }
    QString currentLocation() const override { return QStringLiteral("/login"); }
};

bool showActive(QWidget& page, QSize size) {
    page.resize(size);
    page.show();
    page.activateWindow();
    return QTest::qWaitForWindowActive(&page);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    AppFonts::load();
    AppTheme::apply(AppTheme::lightTheme());
    const QStringList args = QCoreApplication::arguments();
    const auto option = [&](const char* name, double fallback) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 ? args.value(at + 1).toDouble() : fallback;
    };
    const double seconds = option("--seconds", 10.0);
    const int runs = static_cast<int>(option("--runs", 15));

    ProviderContainer container;
    container.overrideWithValue<SecureStore>(secureStoreProvider,
                                             std::make_shared<InMemorySecureStore>());
    container.overrideWithValue<Preferences>(
        preferencesProvider,
        std::make_shared<SettingsPreferences>(home.filePath(QStringLiteral("prefs.ini"))));
    StillNavigator navigator;
    const auto auth = container.read(authProvider);
    const auto preferences = container.read(preferencesProvider);
    const auto make = [&] {
        return std::make_unique<LoginPage>(auth, preferences, navigator);
    };

    std::vector<double> frameMs;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        clock.start();
        auto page = make();
        page->resize(1280, 720);
        page->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        (void)page->grab();
        if (i >= 2) {  // the first runs warm caches (fonts, style sheet rules)
            frameMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const auto idle = [&](QSize size, double* logoFps, double* backdropFps) -> double {
        auto page = make();
        if (!showActive(*page, size)) {
            std::fprintf(stderr, "the window never became active\n");
            std::exit(1);
        }
        QTest::qWait(2500);  // the entrance is over
        PaintCounter logo;
        PaintCounter backdrop;
        page->logo()->installEventFilter(&logo);
        page->aurora()->installEventFilter(&backdrop);
        const double cpu = cpuShare(seconds);
        if (logoFps) {
            *logoFps = logo.paints / seconds;
        }
        if (backdropFps) {
            *backdropFps = backdrop.paints / seconds;
        }
        return cpu;
    };
    double logoFps = 0;
    double backdropFps = 0;
    const double activeCpu = idle({1280, 720}, &logoFps, &backdropFps);
    const double narrowCpu = idle({800, 900}, nullptr, nullptr);

    auto page = make();
    showActive(*page, {1280, 720});
    QTest::qWait(2500);
    page->showMinimized();
    QTest::qWait(200);
    const double minimisedCpu = cpuShare(qMin(seconds, 5.0));
    page->showNormal();
    showActive(*page, {1280, 720});
    QWidget other;
    showActive(other, {200, 200});
    QTest::qWait(200);
    const double inactiveCpu = cpuShare(qMin(seconds, 5.0));

    std::printf("first_frame_ms %.2f\n", median(frameMs));
    std::printf("idle_cpu_percent %.2f\n", activeCpu);
    std::printf("logo_frames_per_second %.1f\n", logoFps);
    std::printf("backdrop_frames_per_second %.1f\n", backdropFps);
    std::printf("narrow_idle_cpu_percent %.2f\n", narrowCpu);
    std::printf("minimised_cpu_percent %.2f\n", minimisedCpu);
    std::printf("inactive_cpu_percent %.2f\n", inactiveCpu);
    return 0;
}
