// Figures of a list page built the way feature pages build it (hero with its turning glow border,
// statistics, filter bar, cards, pagination bar), shown offscreen with the application's theme:
//
//   build_layout_100_cards_ms   building the page with 100 cards and laying out its first frame:
//                               the frame and the first batch of cards (median)
//   first_frame_100_cards_ms    the same plus painting that frame (median)
//   all_100_cards_ms            until the last batch of cards is made and laid out (median)
//   longest_turn_while_building_ms  the longest turn of the event loop meanwhile (median of runs)
//   idle_cpu_percent            CPU of the whole process while the page sits open and active,
//                               as a share of one core, over a 10-second event loop
//   idle_frames_per_second      frames the glow border painted meanwhile
//   glow_frame_cpu_ms           CPU of one frame of the glow on a 1280-pixel-wide page (median of
//                               300 forced repaints; steadier than the 10-second figure on a busy
//                               machine)
//   inactive_cpu_percent        the same page with its window inactive (decorations paused)
//
//   list_page_bench [--seconds S] [--runs N]

#include "core/theme/app_fonts.h"
#include "core/theme/app_text_styles.h"
#include "core/theme/app_theme.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/hero_glow_border.h"
#include "shared/components/item_list.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/premium/premium_card.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "idle_cpu.h"

namespace {

struct Row {
    QString name;
    QString detail;
    QString tag;
};

std::vector<Row> rows(int count) {
    std::vector<Row> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back({QStringLiteral("Équipement %1").arg(i + 1),
                       QStringLiteral("Hôpital de district, service %1").arg(i % 12 + 1),
                       i % 3 == 0 ? QStringLiteral("En panne") : QStringLiteral("En service")});
    }
    return out;
}

QWidget* card(const Row& row) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* name = new ClampedText(row.name, AppTextStyles::titleSmall);
    name->setSchemeColor(&ColorScheme::onSurface);
    auto* detail = new ClampedText(row.detail, AppTextStyles::bodySmall);
    detail->setSchemeColor(&ColorScheme::onSurfaceVariant);
    auto* tag = new QLabel(row.tag);
    tag->setProperty("chip", true);
    column->addWidget(name);
    column->addWidget(detail);
    column->addWidget(tag, 0, Qt::AlignLeft);
    return new PremiumCard(content, {.onTap = [] {
                           }});
}

QWidget* page(int cards) {
    auto* scaffold = new ListPageScaffold(QStringLiteral("Équipements"));
    scaffold->setSubtitle(QStringLiteral("Parc de la région, par structure et par état"));
    scaffold->setLeadingIcon(AppIcons::icon(AppIcon::folder, Qt::black));
    scaffold->setStats({{AppIcons::icon(AppIcon::folder, Qt::white), "au total", "1 284"},
                        {AppIcons::icon(AppIcon::cancel, Qt::white), "en panne", "36"}});
    scaffold->setFilterBar(new DebouncedSearchBar(QStringLiteral("Rechercher…"), {}));
    auto* list =
        new ItemList<Row>({textColumn<Row>(
                               QStringLiteral("Nom"), [](const Row& r) { return r.name; }, 2),
                           textColumn<Row>(
                               QStringLiteral("Lieu"), [](const Row& r) { return r.detail; }, 3)},
                          card);
    list->setItems(rows(cards));
    scaffold->setContent(list);
    auto* pagination = new PaginationBar(QStringLiteral("équipement(s)"), {});
    pagination->setPage(3, 13, 1284);
    scaffold->setFooter(pagination);
    return scaffold;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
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

    // A narrow window (below 900) draws cards rather than table rows.
    const QSize window(880, 1000);
    std::vector<double> layoutMs;
    std::vector<double> frameMs;
    std::vector<double> allMs;
    std::vector<double> turnMs;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QWidget> built(page(100));
        built->resize(window);
        built->show();
        // Widgets added to shown parents are shown by posted calls: run them, then lay out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        built->layout()->activate();
        const double laidOut = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        (void)built->grab();
        const double painted = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // The rest of the cards arrive in batches on the next turns of the event loop.
        auto* list = built->findChild<ItemListView*>();
        double longest = 0;
        while (list->isBuilding()) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents();
            longest = qMax(longest, static_cast<double>(turn.nsecsElapsed()) / 1e6);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        built->layout()->activate();
        const double all = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (list->itemWidgets().size() != 100) {
            std::fprintf(stderr, "expected 100 cards, got %lld\n",
                         static_cast<long long>(list->itemWidgets().size()));
            return 1;
        }
        if (i >= 2) {  // the first runs warm caches (fonts, style sheet rules)
            layoutMs.push_back(laidOut);
            frameMs.push_back(painted);
            allMs.push_back(all);
            turnMs.push_back(longest);
        }
        built.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QWidget> idle(page(20));
    idle->resize(1280, 860);
    idle->show();
    idle->activateWindow();
    if (!QTest::qWaitForWindowActive(idle.get())) {
        std::fprintf(stderr, "the window never became active\n");
        return 1;
    }
    QTest::qWait(1500);  // entrances done
    auto* glow = idle->findChild<HeroGlowBorder*>();
    std::vector<double> frameCpu;
    for (int i = 0; i < 300; ++i) {
        const double before = cpuSeconds();
        glow->setProgress(i / 300.0);
        glow->repaint(glow->ring());
        frameCpu.push_back((cpuSeconds() - before) * 1000.0);
    }
    PaintCounter counter;
    glow->installEventFilter(&counter);
    const double activeCpu = cpuShare(seconds);
    const double fps = counter.paints / seconds;
    QApplication::setActiveWindow(nullptr);
    const double inactiveCpu = cpuShare(qMin(seconds, 3.0));

    std::printf("build_layout_100_cards_ms %.2f\n", median(layoutMs));
    std::printf("first_frame_100_cards_ms %.2f\n", median(frameMs));
    std::printf("all_100_cards_ms %.2f\n", median(allMs));
    std::printf("longest_turn_while_building_ms %.2f\n", median(turnMs));
    std::printf("idle_cpu_percent %.2f\n", activeCpu);
    std::printf("idle_frames_per_second %.1f\n", fps);
    std::printf("glow_frame_cpu_ms %.3f\n", median(frameCpu));
    std::printf("inactive_cpu_percent %.2f\n", inactiveCpu);
    return 0;
}
