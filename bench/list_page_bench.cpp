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
// and, for the model/view list content (ListContent) of a users-like table on a 1280 x 800 window
// already on screen, one line per size (100, 1,000 and 10,000 rows):
//
//   list_rows rows=N build_paint_ms=X longest_turn_ms=Y kib_per_row=Z
//     build_paint_ms   from handing the items to the model to the end of the table's first paint
//     longest_turn_ms  the longest turn of the event loop meanwhile
//     kib_per_row      heap the list took for the rows beyond the items themselves (malloc's count
//                      of bytes in use, mallinfo2, after the paint less before the items were
//                      handed over, the items being made before), divided by the rows
//   list_state rows=10000 select_ms=X same_items_ms=Y update_ms=Z
//     a row ticked and one item changed, each until its repaint ends; the same items handed
//     again (compared with those shown: nothing to repaint). Repaints, never a rebuild.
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
#include "shared/components/list_content.h"
#include "shared/components/list_model.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_table_view.h"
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

#include <malloc.h>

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

// ---- The model/view list ------------------------------------------------------------------

struct Account {
    int id;
    QString name;
    QString number;
    QString phone;
    QString email;
    QString role;
    QString region;
    bool active;

    bool operator==(const Account&) const = default;
};

// `first` changes the texts from one run to the next, so that each first paint shapes its texts.
std::vector<Account> accounts(int count, int first = 1) {
    static const QString roles[] = {"Super Admin", "Superviseur ZOLT", "Chef de service",
                                    "Lecteur"};
    std::vector<Account> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int id = first + i;
        out.push_back({id, QStringLiteral("Utilisateur n° %1").arg(id),
                       QStringLiteral("MAT-%1").arg(id, 7, 10, QLatin1Char('0')),
                       QStringLiteral("+225 07 %1").arg(10000000 + id),
                       QStringLiteral("utilisateur.%1@korvane.org").arg(id), roles[i % 4],
                       QStringLiteral("DREN %1").arg(id % 30 + 1), i % 5 != 0});
    }
    return out;
}

ListContent* accountList(ListSelection* selection) {
    auto* model = new ListModel<Account>([](const Account& a) { return ListKey(a.id); });
    using Column = TableColumn<Account>;
    const QColor roleColour(0xF7, 0x7F, 0x00);
    model->setColumns({
        Column::check(),
        Column::twoLine(QStringLiteral("NOM ET PRÉNOMS"), {8, 180},
                        [](const Account& a) {
                            return ListTwoLine{a.name, a.number,
                                               ListAvatar{{},
                                                          QStringLiteral("UN"),
                                                          Qt::darkCyan,
                                                          a.active ? Qt::green : QColor()}};
                        }),
        Column::text(QStringLiteral("CONTACT"), {5, 110}, [](const Account& a) { return a.phone; }),
        Column::text(QStringLiteral("EMAIL"), {6, 120}, [](const Account& a) { return a.email; }),
        Column::chip(QStringLiteral("RÔLE"), {5, 110},
                     [roleColour](const Account& a) {
                         return ListChip{a.role, roleColour};
                     }),
        Column::text(
            QStringLiteral("DREN"), {4, 90}, [](const Account& a) { return a.region; }, true),
        Column::toggle(
            QStringLiteral("STATUT"), {3, 118},
            [](const Account& a) {
                return ListToggle{a.active, true,
                                  a.active ? QStringLiteral("Actif") : QStringLiteral("Inactif")};
            },
            [](const Account&) {}),
        Column::actions(QStringLiteral("ACTIONS"), {0, 96},
                        {{{AppIcons::icon(AppIcon::edit, Qt::black), QStringLiteral("Modifier"),
                           &ColorScheme::primary},
                          [](const Account&) {
                          }},
                         {{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                           QStringLiteral("Supprimer"), &ColorScheme::error},
                          [](const Account&) {
                          }}}),
    });
    model->setOnOpen([](const Account&) {});
    model->setSelection(selection);
    auto* list = new ListContent(model);
    list->setDesktop(true);
    return list;
}

// Runs the event loop until the table has painted, noting the longest turn; answers whether it
// painted within two seconds.
bool untilPainted(QWidget* viewport, double& longest) {
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == 0 && limit.elapsed() < 2000) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents();
        longest = qMax(longest, static_cast<double>(turn.nsecsElapsed()) / 1e6);
    }
    viewport->removeEventFilter(&counter);
    return counter.paints > 0;
}

struct RowFigures {
    double buildPaintMs = 0;
    double longestTurnMs = 0;
    double kibPerRow = 0;
};

RowFigures listRows(int count, int run) {
    ListSelection selection;
    std::unique_ptr<ListContent> list(accountList(&selection));
    list->resize(1280, 800);
    list->show();
    (void)QTest::qWaitForWindowExposed(list.get());
    QCoreApplication::processEvents();
    std::vector<Account> items = accounts(count, 1 + run * 100000);
    auto* model = static_cast<ListModel<Account>*>(list->model());

    const std::size_t heapBefore = mallinfo2().uordblks;
    QElapsedTimer clock;
    clock.start();
    model->setItems(std::move(items));  // as a notifier's listener would, in one turn
    double longest = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const bool painted = untilPainted(list->table()->viewport(), longest);
    RowFigures figures;
    figures.buildPaintMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    figures.longestTurnMs = longest;
    const auto heapAfter = static_cast<double>(mallinfo2().uordblks);
    figures.kibPerRow = (heapAfter - static_cast<double>(heapBefore)) / 1024.0 / count;
    if (!painted) {
        figures.buildPaintMs = -1;
    }
    return figures;
}

// A change that only repaints: the time from the change to the end of the repaint it causes.
template <typename Change>
double repaintCost(QWidget* viewport, Change change) {
    QElapsedTimer clock;
    clock.start();
    change();
    double longest = 0;
    untilPainted(viewport, longest);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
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

    for (const int count : {100, 1000, 10000}) {
        std::vector<double> build;
        std::vector<double> turn;
        std::vector<double> kib;
        (void)listRows(count, 0);  // loads the fonts
        for (int i = 1; i <= 5; ++i) {
            const RowFigures f = listRows(count, count + i);
            build.push_back(f.buildPaintMs);
            turn.push_back(f.longestTurnMs);
            kib.push_back(f.kibPerRow);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::printf("list_rows rows=%d build_paint_ms=%.2f longest_turn_ms=%.2f kib_per_row=%.3f\n",
                    count, median(build), median(turn), median(kib));
    }
    {
        ListSelection selection;
        std::unique_ptr<ListContent> list(accountList(&selection));
        list->resize(1280, 800);
        list->show();
        (void)QTest::qWaitForWindowExposed(list.get());
        auto* model = static_cast<ListModel<Account>*>(list->model());
        model->setItems(accounts(10000));
        QWidget* viewport = list->table()->viewport();
        double ignored = 0;
        untilPainted(viewport, ignored);
        std::vector<double> select;
        std::vector<double> same;
        std::vector<double> update;
        for (int i = 0; i < 15; ++i) {
            select.push_back(repaintCost(viewport, [&] { selection.toggle(3); }));
            std::vector<Account> again = accounts(10000);
            QElapsedTimer clock;
            clock.start();
            model->setItems(std::move(again));  // nothing changed: compared, nothing repainted
            same.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            update.push_back(repaintCost(viewport, [&] {
                Account changed = model->item(4);
                changed.active = !changed.active;
                model->update(changed);
            }));
        }
        std::printf("list_state rows=10000 select_ms=%.2f same_items_ms=%.2f update_ms=%.2f\n",
                    median(select), median(same), median(update));
    }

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
