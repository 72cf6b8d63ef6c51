/*
 * Runs a list screen for made-up parts from end to end: loading, filters, table and cards, row
 * actions, selection, deletion and export. The fixture fills a ListScreenSpec, lets a test adjust
 * it, builds the screen and waits for its first request; the test then answers by hand and reads
 * the widgets. Page requests and single deletions go through ScriptedCall objects, so the screen
 * stays loading or busy until the test answers. Rights come from a small session object, and
 * notices, saved names and removed keys are collected in fixture fields.
 */
#include "shared/components/list_screen.h"

#include "core/router/navigator.h"
#include "core/time/fixed_clock.h"
#include "scripted_call.h"
#include "shared/components/clamped_text.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_chip_row.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_table_view.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "shared/components/tonal_button.h"
#include "shared/premium/premium_empty_state.h"
#include "support/coro.h"
#include "support/queued_file_picker.h"
#include "support/save_dialog_ending.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct Part {
    int id = 0;
    QString reference;
    QString name;
    QString place;
    bool operator==(const Part&) const = default;
};

// An unset field means no restriction. isActive() tests whether a value is present and not what it
// is, so a search set to an empty string would count as active.
struct PartFilters {
    std::optional<QString> search;
    std::optional<QString> kind;
    bool operator==(const PartFilters&) const = default;
    bool isActive() const { return search || kind; }
};

enum class PartGrade { common, rare, discontinued };

// The third grade has by far the longest text, which the test of the coded column's width depends
// on.
inline constexpr CodedValues<PartGrade, 3> partGrades{
    {{{PartGrade::common, u"courante", u"Courante", u"Common", Tone::success},
      {PartGrade::rare, u"rare", u"Rare", u"Rare", Tone::caution},
      {PartGrade::discontinued, u"abandonnee", u"Abandonnée depuis longtemps", u"Long discontinued",
       Tone::danger}}},
    PartGrade::common};

using Parts = PagedListController<Part, PartFilters>;
using PartPage = Result<Paginated<Part>>;

// A negative total stands for the number of ids given. partPage({1, 2, 3}, 23) holds three parts
// of 23, which at 10 a page makes 3 pages. The page number is 1 whatever was asked for.
Paginated<Part> partPage(QList<int> ids, int total = -1) {
    Paginated<Part> p;
    for (const int id : ids) {
        // The id is padded to four digits, so part 1 gets REF-2026-0001-ATELIER: a long reference,
        // which a narrow column would cut.
        p.items.append(
            Part{id, QStringLiteral("REF-2026-%1-ATELIER").arg(id, 4, 10, QLatin1Char('0')),
                 QStringLiteral("Pièce %1").arg(id), QStringLiteral("Magasin %1").arg(id)});
    }
    p.total = total < 0 ? static_cast<int>(ids.size()) : total;
    p.page = 1;
    p.perPage = 10;
    return p;
}

// The signed-in session as the screen asks it, granted by the test.
struct PartSession {
    QStringList grants;
    bool hasPermission(const QString& code) const { return grants.contains(code); }
};

// Holds no session until the first grant. Each grant replaces the former rights, then tells the
// listeners, so a test that wants to keep a right has to name it again.
class PartSessions {
  public:
    using Listener = std::function<void(const std::optional<PartSession>&)>;
    std::optional<PartSession> currentSession() const { return session_; }
    void listenSession(QObject* context, Listener listener) {
        // The QPointer turns null when its context object is destroyed, and grant() then skips
        // that listener; the session object can thus outlive the screens that listen to it.
        listeners_.append({QPointer<QObject>(context), std::move(listener)});
    }
    void grant(QStringList codes) {
        session_ = PartSession{std::move(codes)};
        for (const auto& [context, listener] : listeners_) {
            if (context) {
                listener(session_);
            }
        }
    }

  private:
    std::optional<PartSession> session_;
    QList<std::pair<QPointer<QObject>, Listener>> listeners_;
};

class PartsScreen : public ListScreen<Part> {
  public:
    explicit PartsScreen(ListScreenSpec<Part> spec) { build(std::move(spec)); }
};

// Where the screen went: each push with the item handed to it, if any.
class PartNavigator : public Navigator {
  public:
    // Unlike push(), this leaves handed alone, so the two lists line up only as long as a test
    // goes through push().
    void go(const QString& location, std::any) override { pushed.append(location); }
    void push(const QString& location, std::any extra) override {
        pushed.append(location);
        // Keeps just whether an item came along, which tells the opening of a form from that of a
        // detail.
        handed.append(extra.has_value());
    }
    void pop() override {}
    bool canPop() const override { return false; }
    QString currentLocation() const override { return {}; }
    QStringList pushed;
    QList<bool> handed;
};

// A screen whose parts have their places, with the usual row actions.
class PlacedPartsScreen : public ListScreen<Part> {
  public:
    PlacedPartsScreen(ListScreenSpec<Part> spec, bool removeInCards) {
        spec.rowActions = placeActions(QStringLiteral("parts.edit"), QStringLiteral("parts.delete"),
                                       removeInCards);
        build(std::move(spec));
    }
};

// Suspends until the test answers the scripted call, so a deletion stays in progress for as long
// as a test needs to look at it. The id becomes the call's only argument.
QCoro::Task<Result<void>> partRemoved(ScriptedCall<Result<void>>* script, int id) {
    QVariantList args{id};
    Result<void> answer = co_await script->call(std::move(args));
    co_return answer;
}

QCoro::Task<Result<void>> partBulkRemoved(QList<ListKey>* removed, ListKey key) {
    // Recorded before the refusal, so the list shows the keys tried and not the keys removed.
    removed->append(key);
    if (key == 3) {  // the third part is refused
        co_return fail(ServerFailure(QStringLiteral("Pièce utilisée")));
    }
    co_return ok();
}

QCoro::Task<Result<QByteArray>> partPdf(QList<ListKey>* asked, QList<ListKey> keys) {
    *asked = keys;
    co_return QByteArray("%PDF-parts");
}

// Writes no file. It notes the name and answers with a path under /tmp, which the notices can
// repeat.
QCoro::Task<Result<QString>> partSaved(QStringList* names, QByteArray, QString name) {
    names->append(name);
    co_return QStringLiteral("/tmp/") + name;
}

QCoro::Task<bool> partAnswer(bool yes) {
    co_return yes;
}

// The screen is a local of the test and these fields belong to the fixture, so the screen is
// destroyed before the lists and scripts that its callbacks write to.
class ListScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each request is logged as search, kind and page, with an empty string for an unset
        // filter. The tests compare whole argument lists, so the order matters: {"", "vis", 1} is
        // the first page of the kind vis.
        parts_ = std::make_shared<Parts>(
            [this](PartFilters f, int page) {
                return fetches_.call(
                    {f.search.value_or(QString()), f.kind.value_or(QString()), page});
            },
            [](const Part& p) { return ListKey(p.id); }, 10);
        sessions_->grant({QStringLiteral("parts.read")});
    }

    // `adjust` changes the description before the screen is built.
    std::unique_ptr<PartsScreen> open(int width = 1280,
                                      std::function<void(ListScreenSpec<Part>&)> adjust = {}) {
        using Column = TableColumn<Part>;
        // A full description with creation, one filter, selection, deletion and three columns. A
        // test changes what it is about through adjust instead of writing its own.
        ListScreenSpec<Part> spec;
        spec.objectName = QStringLiteral("partsScreen");
        spec.title = QStringLiteral("Pièces");
        spec.create = {QStringLiteral("Nouvelle pièce"), QStringLiteral("createPart"),
                       QStringLiteral("parts.create"), [this] {
                           ++created_;
                       }};
        spec.searchHint = QStringLiteral("Rechercher une pièce");
        spec.filters = {PagedFeed<Part, PartFilters>::choice(
            parts_, &PartFilters::kind, QStringLiteral("Sorte"),
            QStringLiteral("Toutes les sortes"), {{QStringLiteral("Vis"), QStringLiteral("vis")}})};
        spec.emptyTitle = QStringLiteral("Aucune pièce");
        spec.itemLabel = QStringLiteral("pièce(s)");
        // The second report text takes the successes and the refusals in that order, so two parts
        // removed and one refused read "2 / 1".
        spec.selection = ListScreenSelection{
            {},
            ListScreenSelection::Pdf{
                QStringLiteral("parts.export"),
                [this](QList<ListKey> keys) { return partPdf(&pdfKeys_, keys); },
                QStringLiteral("pieces_selection"),
                {[](ExportFormat, const QString& path) { return path; },
                 [](ExportFormat, const Failure& f) {
                     return f.message();
                 }},
                clock_,
                [this](QByteArray bytes, QString name) {
                    return partSaved(&savedNames_, std::move(bytes), std::move(name));
                }},
            ListScreenSelection::Removal{
                QStringLiteral("parts.delete"),
                [](int count) {
                    return ConfirmQuestion{QStringLiteral("Supprimer"),
                                           QString::number(count) + QStringLiteral(" pièce(s) ?"),
                                           QStringLiteral("Supprimer")};
                },
                [this](ListKey key) { return partBulkRemoved(&bulkRemoved_, key); },
                {[](int n) { return QString::number(n) + QStringLiteral(" supprimée(s)"); },
                 [](int ok, int ko) {
                     return QStringLiteral("%1 / %2").arg(ok).arg(ko);
                 }}}};
        spec.notice = [this](const QString& text, bool error) {
            // Errors are marked with "! " so that one list can show both a notice's text and its
            // kind.
            notices_.append((error ? QStringLiteral("! ") : QString()) + text);
        };
        spec.abilities = abilitiesOf(sessions_);
        spec.feed =
            PagedFeed<Part, PartFilters>::of(parts_, &PartFilters::search, &PartFilters::isActive);
        spec.key = [](const Part& p) {
            return ListKey(p.id);
        };
        // The reference asks for no share of the spare width and is kept whole. LIEU alone has a
        // third number, its priority, and is the column that goes first when the table narrows.
        spec.columns = {
            Column::text(QStringLiteral("RÉFÉRENCE"), {0, 60},
                         [](const Part& p) { return p.reference; })
                .keptWhole(),
            Column::text(QStringLiteral("NOM"), {3, 400}, [](const Part& p) { return p.name; }),
            Column::text(QStringLiteral("LIEU"), {1, 300, 2},
                         [](const Part& p) { return p.place; }),
        };
        // The lambda reads screen_ when the action runs, not now: the screen does not exist yet at
        // this point and the field is set further down.
        spec.rowActions = {
            {{QIcon(), QStringLiteral("Supprimer"), &ColorScheme::error},
             [this](const Part& p) { screen_->removeItem(p); },
             QStringLiteral("parts.delete"),
             true},
        };
        spec.deletion = ListScreenDeletion<Part>{
            [](const Part& p) {
                return ConfirmQuestion{QStringLiteral("Supprimer"), p.name, QStringLiteral("Oui")};
            },
            [this](const Part& p) { return partRemoved(&removals_, p.id); },
            QStringLiteral("Pièce supprimée")};
        if (adjust) {
            adjust(spec);
        }
        // Read before the description is moved into the screen, after which spec.feed can no
        // longer be relied on.
        const bool paged = static_cast<bool>(spec.feed.goToPage);
        auto screen = std::make_unique<PartsScreen>(std::move(spec));
        screen_ = screen.get();
        // Answers yes at once, so no question waits for a click. A test about the question itself
        // sets another function afterwards.
        screen->setConfirm([](QWidget*, ConfirmQuestion) { return partAnswer(true); });
        SaveProgressTimings quick;
        // Ten milliseconds keep the save dialog's endings from slowing the tests; a test that has
        // to read an ending raises them again.
        quick.successHold = std::chrono::milliseconds(10);
        quick.failureHold = std::chrono::milliseconds(10);
        screen->confirmed().setTimings(quick);
        screen->resize(width, 720);
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        // The screen asks for its first page on its own, so the helper waits until request 0 is
        // open for the test to answer. A hand-made feed without goToPage does not go through
        // fetches_, so there is nothing to count.
        if (paged) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return fetches_.count() == 1; }));
        }
        return screen;
    }

    void answer(QList<int> ids, int total = -1) {
        // Answers the newest request. A test that has to answer an older one goes to fetches_
        // itself.
        fetches_.answer(fetches_.count() - 1, partPage(ids, total));
    }

    std::shared_ptr<Parts> parts_;
    ScriptedCall<PartPage> fetches_;
    ScriptedCall<Result<void>> removals_;
    std::shared_ptr<PartSessions> sessions_ = std::make_shared<PartSessions>();
    // The fixed date ends up in the names of the saved selections, as 2026-03-02.
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // Points to the screen the test owns; valid only while that screen lives.
    PartsScreen* screen_ = nullptr;
    int created_ = 0;
    QStringList notices_;
    QList<ListKey> pdfKeys_;
    QList<ListKey> bulkRemoved_;
    QStringList savedNames_;
};

TEST_F(ListScreenTest, TheFirstLoadWaitsForTheFrameAndTheBodySaysLoadingErrorEmptyAndItems) {
    auto screen = open();
    EXPECT_EQ(screen->scaffold()->body(), ListPageScaffold::Body::loading);
    fetches_.answer(0, PartPage(tl::unexpected(Failure(ServerFailure(QStringLiteral("Panne"))))));
    EXPECT_EQ(screen->scaffold()->body(), ListPageScaffold::Body::error);
    EXPECT_EQ(screen->scaffold()->bodyState().error, QStringLiteral("Panne"));

    // "Réessayer" loads again: nothing this time, then the parts.
    screen->reload();
    ASSERT_EQ(fetches_.count(), 2u);
    answer({});
    EXPECT_EQ(screen->scaffold()->body(), ListPageScaffold::Body::empty);
    EXPECT_FALSE(screen->pagination()->isVisibleTo(screen.get()));
    screen->reload();
    answer({1, 2, 3}, 23);
    EXPECT_EQ(screen->scaffold()->body(), ListPageScaffold::Body::content);
    EXPECT_EQ(screen->model()->size(), 3);
    EXPECT_TRUE(screen->pagination()->isVisibleTo(screen.get()));
    // 23 parts at 10 a page need 3 pages; the last one would hold 3.
    EXPECT_EQ(screen->pagination()->totalPages(), 3);
}

TEST_F(ListScreenTest, AbilitiesAreReadAgainWhenTheSessionChanges) {
    auto screen = open();
    answer({1, 2});
    // A reader: no create action, no actions column, no selection action but select-all.
    EXPECT_FALSE(screen->actionsRow()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->shownColumnTitles().contains(QStringLiteral("ACTIONS")));
    EXPECT_EQ(screen->selectionActionNames(), QStringList{QStringLiteral("selectAll")});

    // The test reloads nothing between the grant and the checks, so the session listener alone has
    // to bring the buttons and the column.
    sessions_->grant({QStringLiteral("parts.read"), QStringLiteral("parts.create"),
                      QStringLiteral("parts.delete"), QStringLiteral("parts.export")});
    EXPECT_TRUE(screen->createButton()->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->shownColumnTitles().contains(QStringLiteral("ACTIONS")));
    EXPECT_EQ(screen->selectionActionNames(),
              (QStringList{QStringLiteral("selectAll"), QStringLiteral("pdf"),
                           QStringLiteral("delete")}));
    screen->createButton()->click();
    EXPECT_EQ(created_, 1);

    sessions_->grant({});
    EXPECT_FALSE(screen->createButton()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->shownColumnTitles().contains(QStringLiteral("ACTIONS")));
}

TEST_F(ListScreenTest, ANarrowerTableHidesTheLeastImportantColumnBeforeCuttingAReference) {
    auto screen = open();
    answer({1, 2});
    ListTableView* table = screen->content()->table();
    // Column 0 is the tick box with an empty title, so the reference is column 1. Its natural
    // width is measured once, since the text is the same at both window sizes.
    const int reference =
        ListCellDelegate::naturalWidth(screen->model()->columns()[1], screen->model()->cell(0, 1));
    struct Case {
        int width;
        QStringList titles;
    };
    const Case cases[] = {
        {1280, {"", "RÉFÉRENCE", "NOM", "LIEU"}},
        {920, {"", "RÉFÉRENCE", "NOM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        screen->resize(c.width, 720);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->shownColumnTitles(), c.titles);
        // The reference shows whole (its column's content at least as wide as the value).
        EXPECT_GE(table->columnWidth(1) - ListCellDelegate::kCellGap, reference);
    }
}

TEST_F(ListScreenTest, TheFiltersSayWhatTheyFilterAndResetClearsThemInOneLoad) {
    auto screen = open();
    answer({1, 2});
    FilterChoice* kind = screen->filterChoice(0);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->toolTip(), QStringLiteral("Sorte"));
    EXPECT_EQ(kind->box()->itemText(0), QStringLiteral("Toutes les sortes"));
    kind->box()->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which QComboBox keeps for a choice by
    // the person, so the test emits it.
    Q_EMIT kind->box()->activated(1);
    ASSERT_EQ(fetches_.count(), 2u);
    EXPECT_EQ(fetches_.args(1), (QVariantList{QString(), QStringLiteral("vis"), 1}));
    answer({2});
    EXPECT_TRUE(screen->filterBar()->resetButton()->isVisibleTo(screen.get()));
    screen->filterBar()->resetButton()->click();
    // One request, not one per filter: the count goes from 2 to 3, and that request has both
    // filters empty.
    ASSERT_EQ(fetches_.count(), 3u);
    EXPECT_EQ(fetches_.args(2), (QVariantList{QString(), QString(), 1}));
    answer({1, 2});
    EXPECT_EQ(kind->box()->currentIndex(), 0);
    EXPECT_FALSE(screen->filterBar()->resetButton()->isVisibleTo(screen.get()));
}

TEST_F(ListScreenTest, OneDeletionAtATimeItsRowTurnsAndTheCardsOfferNothing) {
    sessions_->grant({QStringLiteral("parts.delete")});
    auto screen = open();
    answer({1, 2});
    const Part first = screen->model()->item(0);
    // The removal is left unanswered for now, which holds the deletion open for the checks that
    // follow.
    screen->removeItem(first);
    ASSERT_EQ(removals_.count(), 1u);
    EXPECT_EQ(screen->busyKey(), ListKey(1));
    screen->removeItem(screen->model()->item(1));  // while the first runs: nothing
    EXPECT_EQ(removals_.count(), 1u);
    // The actions column is the last one. With a single row action, 1 in a cell's field means that
    // this action is concerned and 0 that it is not.
    const int actions = static_cast<int>(screen->model()->columns().size()) - 1;
    EXPECT_EQ(screen->model()->cell(0, actions).busyActions, 1u);
    EXPECT_EQ(screen->model()->cell(1, actions).disabledActions, 1u);
    EXPECT_EQ(screen->model()->card(1).actions, 0u);

    // A refusal ends the run as well: the busy key is cleared and the other row and its card offer
    // the deletion again, without a reload.
    removals_.answer(0,
                     Result<void>(tl::unexpected(Failure(ServerFailure(QStringLiteral("Liée"))))));
    EXPECT_FALSE(screen->busyKey());
    EXPECT_EQ(notices_, QStringList{QStringLiteral("! Liée")});
    EXPECT_EQ(screen->model()->cell(1, actions).disabledActions, 0u);
    EXPECT_EQ(screen->model()->card(1).actions, 1u);
}

TEST_F(ListScreenTest, TheSelectionIsTickedWholeExportedAsAPdfAndDeletedWithItsReport) {
    sessions_->grant({QStringLiteral("parts.delete"), QStringLiteral("parts.export")});
    auto screen = open();
    answer({1, 2, 3});
    SelectionBar* bar = screen->selectionBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisibleTo(screen.get()));
    QToolButton* selectAll = bar->findChild<QToolButton*>(QStringLiteral("selectAllButton"));
    ASSERT_NE(selectAll, nullptr);
    // Part 2 is ticked first so that select-all has something to keep. The keys come out as 2, 1,
    // 3: the earlier tick, then the missing ones in list order. The export and the deletion use
    // the same order.
    screen->selection().select(2);
    EXPECT_TRUE(bar->isVisibleTo(screen.get()));
    selectAll->click();
    EXPECT_EQ(screen->selection().keys(), (QList<ListKey>{2, 1, 3}));

    screen->exportSelection();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !savedNames_.isEmpty(); }));
    EXPECT_EQ(pdfKeys_, (QList<ListKey>{2, 1, 3}));
    // The name is made of the base given in the description, the clock's date and the extension.
    EXPECT_EQ(savedNames_, QStringList{QStringLiteral("pieces_selection_2026-03-02.pdf")});

    screen->deleteSelection();
    // The third key is recorded before its refusal is handled, so the runner must also have
    // stopped before the selection is read.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return bulkRemoved_.size() == 3 && !screen->bulkRunner()->isRunning(); }, 3000));
    EXPECT_EQ(bulkRemoved_, (QList<ListKey>{2, 1, 3}));
    // What went leaves the selection; the refused part stays ticked for another try.
    EXPECT_EQ(screen->selection().keys(), QList<ListKey>{3});
}

// A create action that floats on narrow windows: the hero's below the desktop width gives way to
// a round button at the lower right, and an empty view that should not offer it does not.
TEST_F(ListScreenTest, ACreateActionFloatsOnANarrowWindowAndStaysOutOfTheEmptyViewWhenAsked) {
    sessions_->grant({QStringLiteral("parts.create")});
    auto screen = open(800, [](ListScreenSpec<Part>& spec) {
        spec.create->floatingWhenNarrow = true;
        spec.create->inEmptyView = false;
    });
    answer({});
    // The corner checked below allows 24 pixels of margin on both sides. QRect::bottomRight() is
    // the last pixel inside the rectangle, hence the further 1: in a window of 800 by 720 it is
    // (775, 695).
    QPushButton* floating = screen->floatingCreateButton();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->createButton()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->actionsRow()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->scaffold()->body(), ListPageScaffold::Body::empty);
    // The empty view may have no action button or a hidden one; both count as not offering the
    // creation.
    EXPECT_FALSE(screen->emptyState()->actionButton() &&
                 screen->emptyState()->actionButton()->isVisibleTo(screen.get()));
    // At the lower right, above the list.
    EXPECT_EQ(floating->geometry().bottomRight(),
              QPoint(screen->width() - 24 - 1, screen->height() - 24 - 1));
    floating->click();
    EXPECT_EQ(created_, 1);

    screen->resize(1280, 720);
    QCoreApplication::processEvents();
    EXPECT_FALSE(floating->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->createButton()->isVisibleTo(screen.get()));
    // Without the right, neither shows.
    sessions_->grant({});
    screen->resize(800, 720);
    QCoreApplication::processEvents();
    EXPECT_FALSE(floating->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->createButton()->isVisibleTo(screen.get()));
}

// A list with nothing to search or filter shows no filter bar.
TEST_F(ListScreenTest, AListWithNothingToSearchOrFilterHasNoFilterBar) {
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) {
        // Both the search hint and the sole filter are taken away, since either would be something
        // to show in the bar.
        spec.searchHint.clear();
        spec.filters.clear();
    });
    answer({1});
    EXPECT_FALSE(screen->filterBar()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->scaffold()->body(), ListPageScaffold::Body::content);
}

// A list that grows as it is scrolled: no pagination, the next page asked near the end, a row
// with a spinner under the list while it comes.
TEST_F(ListScreenTest, AListThatGrowsAsksForMoreNearItsEndAndSaysWhileItComes) {
    // Forty parts give the list a length to scroll through; with too few, the end would be in
    // sight from the start.
    QList<Part> items = partPage([] {
                            QList<int> ids;
                            for (int id = 1; id <= 40; ++id) {
                                ids.append(id);
                            }
                            return ids;
                        }())
                            .items;
    ListFeedStatus status;
    std::function<void()> changed;
    int loads = 0;
    int more = 0;
    auto screen = open(1280, [&](ListScreenSpec<Part>& spec) {
        // A hand-made feed replaces the paged one: the test plays the controller, holding the
        // items and the status and counting the calls. With goToPage unset, open() does not wait
        // for a request, and the screen has no pagination bar.
        ListFeed<Part> feed;
        feed.items = [&items] {
            return items;
        };
        feed.status = [&status] {
            return status;
        };
        // The screen's callback is kept so that the test can announce a change itself; it is
        // called after each change to status.
        feed.listen = [&changed](QObject*, std::function<void()> f) {
            changed = std::move(f);
        };
        feed.load = [&loads] {
            ++loads;
        };
        feed.loadMore = [&more] {
            ++more;
        };
        spec.feed = feed;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads == 1; }));
    changed();
    EXPECT_EQ(screen->pagination(), nullptr);
    QWidget* row = screen->loadingMoreRow();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isVisibleTo(screen.get()));
    // Away from the end nothing more may be asked for; the jump to the scroll bar's maximum below
    // is what sets it off.
    EXPECT_EQ(more, 0);

    QAbstractScrollArea* area = screen->content()->shownView();
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return more > 0; }));
    status.isLoadingMore = true;
    changed();
    EXPECT_TRUE(row->isVisibleTo(screen.get()));
    status.isLoadingMore = false;
    changed();
    EXPECT_FALSE(row->isVisibleTo(screen.get()));
}

// A deletion behind the save dialog kept in the offline queue is said in the words it asks for.
TEST_F(ListScreenTest, AQueuedDeletionBehindTheDialogIsSaidInTheDeletionsWords) {
    sessions_->grant({QStringLiteral("parts.delete")});
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) {
        spec.deletion->withProgress = true;
        spec.deletion->queued = [](const Failure& f) -> std::optional<QString> {
            return QStringLiteral("Gardée : ") + f.message();
        };
    });
    answer({1, 2});
    // The queued ending stays long enough to be read on a busy machine.
    SaveProgressTimings readable = screen->confirmed().timings();
    // The fixture's 10 ms could pass between two looks at the dialog; 600 ms leaves time to find
    // it in its queued phase.
    readable.failureHold = std::chrono::milliseconds(600);
    screen->confirmed().setTimings(readable);
    screen->removeItem(screen->model()->item(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return removals_.count() == 1u; }));
    removals_.answer(0, Result<void>(tl::unexpected(
                            Failure(OfflineFailure(QStringLiteral("Suppression en attente"))))));
    // The helper waits for the dialog to reach the queued phase and returns its ending, or
    // nothing, which the assertion catches before the message is read.
    const std::optional<SaveDialogEnding> queued =
        waitForSaveDialogEnding(screen.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->message, QStringLiteral("Gardée : Suppression en attente"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->busyKey(); }));
}

QCoro::Task<Result<QByteArray>> partTemplate(int* asked) {
    ++*asked;
    co_return QByteArray("modele");
}

QCoro::Task<Result<ImportOutcome>> partUpload() {
    co_return ImportOutcome{};
}

// A list's own file flows behind the referential's buttons: its template, its export formats.
TEST_F(ListScreenTest, AListsOwnFileFlowsRunBehindTheTemplateImportAndExportButtons) {
    sessions_->grant({QStringLiteral("parts.create"), QStringLiteral("parts.read")});
    int templates = 0;
    auto screen = open(1280, [&](ListScreenSpec<Part>& spec) {
        // The template and the import each name the creating right, the export the reading one;
        // the session above holds both, so none is held back for lack of a right.
        ListScreenReferentialFiles files;
        ReferentialFileActions::Flows flows;
        flows.importing.downloadTemplate = [&templates] {
            return partTemplate(&templates);
        };
        flows.importing.upload = [](QByteArray, QString) {
            return partUpload();
        };
        flows.importing.templateName = QStringLiteral("modele-pieces.xlsx");
        // Returns the path unchanged, so the notice at the end is exactly what the save function
        // answered: /tmp/ followed by the template's name.
        flows.importing.texts.templateSaved = [](const QString& saved) {
            return saved;
        };
        flows.exporting.fileBase = QStringLiteral("pieces");
        flows.exportChoices = {{ExportFormat::csv, QStringLiteral("CSV"), {}}};
        files.flows = flows;
        files.templatePermission = QStringLiteral("parts.create");
        files.importPermission = QStringLiteral("parts.create");
        files.exportPermission = QStringLiteral("parts.read");
        files.picker = std::make_shared<QueuedFilePicker>();
        files.clock = clock_;
        files.save = [this](QByteArray bytes, QString name) {
            return partSaved(&savedNames_, std::move(bytes), std::move(name));
        };
        spec.referentialFiles = files;
    });
    answer({1});
    ASSERT_NE(screen->templateButton(), nullptr);
    EXPECT_TRUE(screen->templateButton()->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->importButton()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->exportButton()->choiceActions().size(), 1);
    screen->templateButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !savedNames_.isEmpty(); }));
    EXPECT_EQ(templates, 1);
    EXPECT_EQ(savedNames_, QStringList{QStringLiteral("modele-pieces.xlsx")});
    EXPECT_EQ(notices_.last(), QStringLiteral("/tmp/modele-pieces.xlsx"));
}

TEST_F(ListScreenTest, ARowActionShowsOnlyOnItsItemsAndAnUnaskedSelectionRunEmptiesTheTicks) {
    sessions_->grant({QStringLiteral("parts.delete")});
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) {
        // Part 2 sits in row 1, so there the cell and the card both come out without an action,
        // while its neighbours keep theirs.
        spec.rowActions[0].shown = [](const Part& p) {
            return p.id != 2;  // as an account's own row
        };
        ListScreenSelection::Removal& removal = *spec.selection->removal;
        // Without a question the run starts at once. The confirm function below answers yes as
        // well, so a question that was asked would show in asked and not in a stopped run.
        removal.question = nullptr;
        removal.text = QStringLiteral("Supprimer");
        removal.clearsAfterRun = true;
    });
    bool asked = false;
    screen->setConfirm([&asked](QWidget*, ConfirmQuestion) {
        asked = true;
        return partAnswer(true);
    });
    answer({1, 2, 3});
    const int actions = static_cast<int>(screen->model()->columns().size()) - 1;
    EXPECT_EQ(screen->model()->cell(0, actions).actions, 1u);
    EXPECT_EQ(screen->model()->cell(1, actions).actions, 0u);
    EXPECT_EQ(screen->model()->card(1).actions, 0u);
    EXPECT_EQ(screen->model()->card(2).actions, 1u);

    // Part 3 is among them on purpose: it is refused, and clearsAfterRun has to untick it all the
    // same.
    for (const ListKey key : {1, 3}) {
        screen->selection().select(key);
    }
    EXPECT_EQ(screen->selectionBar()->actions().last()->text(), QStringLiteral("Supprimer"));
    screen->deleteSelection();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->selection().isEmpty(); }, 3000));
    EXPECT_EQ(bulkRemoved_, (QList<ListKey>{1, 3}));
    // The button was the decision, and the refused part left the ticks with the others.
    EXPECT_FALSE(asked);
}

TEST_F(ListScreenTest, AQueuedDeletionIsSaidInTheQueuesWordsAndAWordlessRefusalInTheScreens) {
    sessions_->grant({QStringLiteral("parts.delete")});
    QStringList queued;
    auto screen = open(1280, [&queued](ListScreenSpec<Part>& spec) {
        // Used when the failure carries no text of its own, as the ServerFailure with an empty
        // string below.
        spec.deletion->refused = QStringLiteral("Suppression impossible");
        // An offline failure means the deletion was queued, which is no error: it goes to this
        // function in the words of the failure, and notices_ stays empty.
        spec.queuedNotice = [&queued](const QString& text) {
            queued.append(text);
        };
    });
    answer({1, 2});
    screen->removeItem(screen->model()->item(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return removals_.count() == 1u; }));
    removals_.answer(
        0, Result<void>(tl::unexpected(Failure(OfflineFailure(QStringLiteral("En file"))))));
    EXPECT_EQ(queued, QStringList{QStringLiteral("En file")});
    EXPECT_TRUE(notices_.isEmpty());

    screen->removeItem(screen->model()->item(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return removals_.count() == 2u; }));
    removals_.answer(1, Result<void>(tl::unexpected(Failure(ServerFailure(QString())))));
    EXPECT_EQ(notices_, QStringList{QStringLiteral("! Suppression impossible")});
}

TEST_F(ListScreenTest, AViewOfItsOwnShowsTheItemsUnderASubtitleThatFollowsTheList) {
    QLabel* view = nullptr;
    auto screen = open(1280, [this, &view](ListScreenSpec<Part>& spec) {
        spec.subtitleOf = [this] {
            return QString::number(parts_->state().total) + QStringLiteral(" pièce(s)");
        };
        // A pause of zero lets the test read the request right after the key press, without
        // waiting.
        spec.searchPause = std::chrono::milliseconds(0);
        // Two functions: one makes the widget, the other fills it. The second returns early while
        // no label exists, so it can be called with items before the widget is made.
        spec.view = ListScreenView<Part>{[&view](bool) {
                                             view = new QLabel;
                                             return view;
                                         },
                                         [&view](const QList<Part>& parts) {
                                             if (!view) {
                                                 return;
                                             }
                                             QStringList names;
                                             for (const Part& p : parts) {
                                                 names.append(p.name);
                                             }
                                             view->setText(names.join(u','));
                                         }};
    });
    answer({1, 2}, 2);
    // A view of its own replaces the table and cards, so there is no list content to ask for, and
    // the checks read the label.
    EXPECT_EQ(screen->content(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view && view->isVisible(); }));
    EXPECT_EQ(view->text(), QStringLiteral("Pièce 1,Pièce 2"));
    EXPECT_EQ(screen->scaffold()->hero()->subtitleText()->text(), QStringLiteral("2 pièce(s)"));

    // Without a pause, every change of the field is a search at once.
    QTest::keyClick(screen->filterBar()->searchBar()->field(), Qt::Key_V);
    ASSERT_EQ(fetches_.count(), 2u);
    EXPECT_EQ(fetches_.args(1).first(), QStringLiteral("v"));
    answer({2}, 1);
    EXPECT_EQ(view->text(), QStringLiteral("Pièce 2"));
}

TEST_F(ListScreenTest, ALookupsValuesFillTheirDropDownAndAFootnoteShowsOverItems) {
    QList<FilterChoice::Option> kinds;
    QString note;
    auto screen = open(1280, [&](ListScreenSpec<Part>& spec) {
        // The lambda is called again for the current values, so the list can be filled after the
        // screen is built. Both locals are captured by reference and declared before the screen,
        // which keeps them alive longer than it.
        spec.filters[0].currentOptions = [&] {
            return kinds;
        };
        spec.footnote = [&] {
            return note;
        };
    });
    answer({1});
    QComboBox* box = screen->filterChoice(0)->box();
    EXPECT_EQ(box->count(), 1);  // nothing looked up yet: the whole list alone
    ASSERT_NE(screen->footnote(), nullptr);
    EXPECT_FALSE(screen->footnote()->isVisibleTo(screen.get()));

    // Read again on the list's next change.
    kinds = {{QStringLiteral("Vis"), QStringLiteral("vis")},
             {QStringLiteral("Écrou"), QStringLiteral("ecrou")}};
    note = QStringLiteral("Lu dans le cache");
    screen->reload();
    answer({1, 2});
    // The entry for all kinds plus the two looked up make 3.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), QStringLiteral("Écrou"));
    EXPECT_TRUE(screen->footnote()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->footnote()->text(), note);
    // A chosen value stays when the values come again; over no item the note goes.
    box->setCurrentIndex(2);
    Q_EMIT box->activated(2);
    answer({});
    EXPECT_EQ(screen->filterChoice(0)->value(), QVariant(QStringLiteral("ecrou")));
    EXPECT_FALSE(screen->footnote()->isVisibleTo(screen.get()));
}

TEST_F(ListScreenTest, ADeletionMaySayARefusalAndAQueuedOneInItsOwnWords) {
    sessions_->grant({QStringLiteral("parts.delete")});
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) {
        spec.deletion->refusedText = [](const Failure& f) {
            return QStringLiteral("Échec : ") + f.message();
        };
        // Covers an OfflineFailure without a message of its own. With no queuedNotice in the
        // description, the text goes through the ordinary notice, and without the "! " of an
        // error.
        spec.deletion->queuedText = QStringLiteral("Suppression en attente");
    });
    answer({1, 2});
    screen->removeItem(screen->model()->item(0));
    removals_.answer(0,
                     Result<void>(tl::unexpected(Failure(ServerFailure(QStringLiteral("Liée"))))));
    screen->removeItem(screen->model()->item(1));
    removals_.answer(1, Result<void>(tl::unexpected(Failure(OfflineFailure()))));
    EXPECT_EQ(notices_, (QStringList{QStringLiteral("! Échec : Liée"),
                                     QStringLiteral("Suppression en attente")}));
}

TEST_F(ListScreenTest, ASelectionOfTheTableAloneHasNoBoxOnCardsNorItsBarBesideThem) {
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) { spec.selection->inCards = false; });
    answer({1, 2});
    screen->selection().select(1);
    EXPECT_TRUE(screen->selectionBar()->isVisibleTo(screen.get()));
    // Ticks and display are separate: part 1 stays selected while the window is narrow, and the
    // bar comes back with the table.
    screen->resize(800, 720);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->content()->isDesktop());
    EXPECT_FALSE(screen->selectionBar()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->model()->card(0).checkable);
    screen->resize(1280, 720);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->selectionBar()->isVisibleTo(screen.get()));
}

TEST_F(ListScreenTest, ABulkDeletionWithoutTheDialogSaysItsReportAndMayEmptyTheSelection) {
    sessions_->grant({QStringLiteral("parts.delete")});
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) {
        // Without the dialog the report comes as a notice, which is what the test waits for.
        spec.selection->removal->withProgress = false;
        spec.selection->removal->clearsAfterRun = true;
    });
    answer({1, 2, 3});
    // The refused part is second of three, which shows that a refusal does not stop the run: 1, 3
    // and 2 are all tried, giving 2 removed and 1 refused.
    for (const ListKey key : {1, 3, 2}) {
        screen->selection().select(key);
    }
    screen->selectionButton(QStringLiteral("delete"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices_.isEmpty(); }, 3000));
    EXPECT_EQ(bulkRemoved_, (QList<ListKey>{1, 3, 2}));
    EXPECT_EQ(notices_, QStringList{QStringLiteral("! 2 / 1")});  // the third was refused
    EXPECT_TRUE(screen->selection().isEmpty());
}

TEST_F(ListScreenTest, OneExportAtATimeBetweenTheMenuAndTheSelection) {
    sessions_->grant({QStringLiteral("parts.export")});
    ScriptedCall<Result<QByteArray>> downloads;
    // The menu's export uses the same clock and save function as the selection's, but its download
    // is scripted, so it can be held open while the PDF button is looked at.
    auto screen = open(1280, [&](ListScreenSpec<Part>& spec) {
        FileExport::Dependencies exporter;
        exporter.download = [&downloads](ExportFormat) {
            return downloads.call({});
        };
        exporter.fileBase = QStringLiteral("pieces");
        exporter.clock = clock_;
        exporter.save = [this](QByteArray bytes, QString name) {
            return partSaved(&savedNames_, std::move(bytes), std::move(name));
        };
        spec.exportMenu = ListScreenExport::overviewAndCsv(
            QStringLiteral("Point des pièces"), QStringLiteral("Point exporté"), exporter, {});
    });
    answer({1, 2});
    screen->selection().select(1);
    QToolButton* pdf = screen->selectionButton(QStringLiteral("pdf"));
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(pdf->isEnabled());
    // The task is started here and not awaited: it waits for the scripted download, and until that
    // is answered the selection's PDF must stay disabled.
    auto running = screen->exportButton()->exporter()->run(ExportFormat::csv);
    EXPECT_FALSE(pdf->isEnabled());
    downloads.answer(0, QByteArray("a;b\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedNames_.size() == 1; }));
    EXPECT_TRUE(pdf->isEnabled());
    EXPECT_EQ(notices_.last(), QStringLiteral("Export CSV téléchargé"));
}

// The kinds as chips under the filter bar, and the drop-down shown on wide windows only.
void partChips(ListScreenSpec<Part>& spec, bool chosenAgainReloads) {
    // A copy, so the new label and the extra kind change the chips and leave the drop-down as it
    // was. The chips become Toutes, Vis and Écrou.
    ListFilter kinds = spec.filters[0];
    kinds.allText = QStringLiteral("Toutes");
    kinds.options.append({QStringLiteral("Écrou"), QStringLiteral("ecrou")});
    spec.chips = ListScreenChips{.filter = kinds, .chosenAgainReloads = chosenAgainReloads};
    spec.filters[0].wideOnly = true;
}

// Five requests in all: the first load, the kind vis, vis again from the checked chip, boulon set
// from code, and no filter.
TEST_F(ListScreenTest, AChipRowShowsItsFilterAndATapOnTheCheckedChipLoadsAgain) {
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) { partChips(spec, true); });
    answer({1, 2});
    FilterChipRow* row = screen->filterChips();
    ASSERT_NE(row, nullptr);
    const QList<QPushButton*> chips = row->chips();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0]->text(), QStringLiteral("Toutes"));
    EXPECT_TRUE(chips[0]->isChecked());

    // A chip sets the filter, which the drop-down shows too.
    QTest::mouseClick(chips[1], Qt::LeftButton);
    ASSERT_EQ(fetches_.count(), 2u);
    EXPECT_EQ(fetches_.args(1), (QVariantList{QString(), QStringLiteral("vis"), 1}));
    answer({2});
    EXPECT_TRUE(chips[1]->isChecked());
    EXPECT_FALSE(chips[0]->isChecked());
    EXPECT_EQ(screen->filterChoice(0)->value(), QVariant(QStringLiteral("vis")));

    // The checked chip again: the same list once more.
    QTest::mouseClick(chips[1], Qt::LeftButton);
    ASSERT_EQ(fetches_.count(), 3u);
    EXPECT_EQ(fetches_.args(2), (QVariantList{QString(), QStringLiteral("vis"), 1}));
    answer({2});

    // A value without a chip checks none; the first chip clears the filter.
    parts_->updateFilters([](PartFilters& f) { f.kind = QStringLiteral("boulon"); });
    answer({});
    EXPECT_FALSE(row->hasChecked());
    QTest::mouseClick(chips[0], Qt::LeftButton);
    ASSERT_EQ(fetches_.count(), 5u);
    EXPECT_EQ(fetches_.args(4), (QVariantList{QString(), QString(), 1}));
}

TEST_F(ListScreenTest, AFilterForWideWindowsGoesOnANarrowOneAndAChipTappedAgainLoadsNothing) {
    auto screen = open(1280, [](ListScreenSpec<Part>& spec) { partChips(spec, false); });
    answer({1, 2});
    EXPECT_TRUE(screen->filterChoice(0)->isVisibleTo(screen.get()));
    screen->resize(700, 720);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->filterChoice(0)->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->filterChips()->isVisibleTo(screen.get()));
    screen->resize(1280, 720);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->filterChoice(0)->isVisibleTo(screen.get()));

    // The first chip is already checked, as no kind is chosen. With chosenAgainReloads off the
    // count stays at 1, and the click must not uncheck the chip either.
    QTest::mouseClick(screen->filterChips()->chips()[0], Qt::LeftButton);
    EXPECT_EQ(fetches_.count(), 1u);
    EXPECT_TRUE(screen->filterChips()->chips()[0]->isChecked());
}

TEST_F(ListScreenTest, ACodedColumnIsAsWideAsItsWidestChipAndPaintsTheFeaturesBadge) {
    // Even ids are rare and odd ones common, so no part gets the third grade; the column's width
    // has to count it all the same.
    const auto grade = [](const Part& p) {
        return p.id % 2 == 0 ? PartGrade::rare : PartGrade::common;
    };
    const TableColumn<Part> plain = codedColumn<Part>(QStringLiteral("QUALITÉ"), partGrades, grade);
    // The optional function replaces the badge's look, here by upper case, and the last argument
    // is the column's priority.
    const TableColumn<Part> badged = codedColumn<Part>(
        QStringLiteral("QUALITÉ"), partGrades, grade,
        [](PartGrade g) {
            ListChip chip = codedChip(partGrades, g);
            chip.text = chip.text.toUpper();
            return chip;
        },
        2);
    const QList<ListChip> all = codedChips(partGrades);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].text, QStringLiteral("Abandonnée depuis longtemps"));
    EXPECT_EQ(plain.info.width.min, ListCellDelegate::chipColumnWidth(all));
    // Leaving out the longest text gives a narrower column, which shows that the width comes from
    // it and not from the first two.
    EXPECT_GT(plain.info.width.min, ListCellDelegate::chipColumnWidth({all[0], all[1]}));
    EXPECT_EQ(plain.info.width.stretch, 0);
    EXPECT_EQ(badged.info.width.priority, 2);
    EXPECT_TRUE(plain.info.whole);

    const Part even{2, QStringLiteral("R"), QStringLiteral("N"), QStringLiteral("P")};
    EXPECT_EQ(plain.cell(even).text, QStringLiteral("Rare"));
    EXPECT_EQ(plain.cell(even).colour, ToneColours::of(Tone::caution));
    EXPECT_EQ(badged.cell(even).text, QStringLiteral("RARE"));
}

TEST_F(ListScreenTest, ACardsMenuOffersTheDeletionOnlyToThoseWhoMayDelete) {
    QStringList opened;
    auto screen = open(1280, [&opened](ListScreenSpec<Part>& spec) {
        spec.open = [&opened](const Part& p) {
            opened.append(p.name);
        };
    });
    answer({1, 2});
    struct Offer {
        bool open = false;
        bool remove = false;
    };
    // Has the screen build a card menu and notes which functions it handed over. An empty
    // std::function stands for an action the person may not use, and the builder leaves its entry
    // out.
    const auto offered = [&screen](const Part& part) {
        Offer offer;
        QMenu* menu = screen->cardMenu(
            part, QStringLiteral("parts.delete"),
            [&offer](std::function<void()> open, std::function<void()> remove, QWidget* parent) {
                offer.open = static_cast<bool>(open);
                offer.remove = static_cast<bool>(remove);
                auto* made = new QMenu(parent);
                made->addAction(QStringLiteral("Voir"), open);
                if (remove) {
                    made->addAction(QStringLiteral("Supprimer"), remove);
                }
                return made;
            });
        return std::make_pair(offer, menu);
    };
    // The session still has the reading right alone, so the opening is offered and the deletion is
    // not.
    auto [reader, readerMenu] = offered(screen->model()->item(0));
    EXPECT_TRUE(reader.open);
    EXPECT_FALSE(reader.remove);
    readerMenu->actions()[0]->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Pièce 1")});

    sessions_->grant({QStringLiteral("parts.delete")});
    auto [remover, removerMenu] = offered(screen->model()->item(1));
    ASSERT_TRUE(remover.remove);
    removerMenu->actions()[1]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return removals_.count() == 1; }));
    EXPECT_EQ(removals_.args(0), QVariantList{2});

    // Its button lives in the cards alone.
    const auto button =
        ListScreenActions::cardMenu<Part>({QIcon(), QStringLiteral("Plus"), &ColorScheme::primary},
                                          [](const Part&) { return new QMenu; });
    EXPECT_FALSE(button.inTable);
    EXPECT_TRUE(button.inCards);
}

// At 1280 × 720 the hero and the bars scroll away and every row of the page shows; a page longer
// than the window scrolls with the frame, rows and all.
TEST_F(ListScreenTest, TheFrameScrollsAsOneColumnAndTheTableShowsItsWholePage) {
    auto screen = open();
    answer({1, 2, 3, 4, 5, 6, 7, 8}, 30);
    QCoreApplication::processEvents();
    // Two scroll areas are compared: the page around everything, which has to scroll, and the
    // table inside it, which must not have a scroll range of its own.
    QScrollArea* page = screen->scaffold()->scrollArea();
    ListTableView* table = screen->content()->table();
    ASSERT_TRUE(table->isVisible());
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(table->viewport()->height(), 8 * ListTableView::kRowHeight);
    // Scrolled to its end, the table and the pagination are in sight together.
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QRect shown = page->viewport()->rect();
    // Both boxes are mapped into the viewport's coordinates, so contains() compares them with what
    // is on show.
    const QRect tableBox(table->mapTo(page->viewport(), QPoint(0, 0)), table->size());
    const QRect pagesBox(screen->pagination()->mapTo(page->viewport(), QPoint(0, 0)),
                         screen->pagination()->size());
    EXPECT_TRUE(shown.contains(tableBox)) << tableBox.y() << "+" << tableBox.height();
    EXPECT_TRUE(shown.contains(pagesBox));

    // Fifteen rows: taller than the window, still one scroll.
    QList<int> many;
    for (int id = 1; id <= 15; ++id) {
        many.append(id);
    }
    screen->reload();
    // The table pointer taken earlier is used again, so the reload has to grow the same widget
    // from 8 rows to 15.
    answer(many, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(table->viewport()->height(), 15 * ListTableView::kRowHeight);
    // A lower bound: the rows alone would overflow a frame 720 high by this much, and the hero and
    // the bars add to it.
    EXPECT_GT(page->verticalScrollBar()->maximum(), 15 * ListTableView::kRowHeight - 720);
}

// An item with its places: the eye opens its detail and the pen its form (handed the item) in
// the table; the deletion is in the cards too unless the page keeps it to the table.
TEST_F(ListScreenTest, PlaceActionsOpenTheDetailAndTheFormAndDeleteWhereTheyAreShown) {
    for (const bool removeInCards : {true, false}) {
        SCOPED_TRACE(removeInCards);
        // Declared before the screen inside the loop, so it outlives the screen that is given its
        // address.
        PartNavigator navigator;
        ListScreenSpec<Part> spec;
        spec.title = QStringLiteral("Pièces");
        spec.navigator = &navigator;
        spec.abilities = abilitiesOf(sessions_);
        spec.feed =
            PagedFeed<Part, PartFilters>::of(parts_, &PartFilters::search, &PartFilters::isActive);
        spec.columns = {TableColumn<Part>::text(QStringLiteral("NOM"), {1, 200},
                                                [](const Part& p) { return p.name; })};
        // Three functions: the id, or nothing for an unstored part, the path of the detail and the
        // path of the form. Part 5 gives /pieces/5 and /pieces/5/modifier.
        spec.places = ListScreenPlaces<Part>{
            [](const Part& p) { return p.id > 0 ? std::optional<int>(p.id) : std::nullopt; },
            [](int id) { return QStringLiteral("/pieces/%1").arg(id); },
            [](int id) {
                return QStringLiteral("/pieces/%1/modifier").arg(id);
            }};
        spec.deletion = ListScreenDeletion<Part>{
            [](const Part& p) { return ListScreenRuns::deletionQuestion(p.name, p.reference); },
            [this](const Part& p) { return partRemoved(&removals_, p.id); },
            QStringLiteral("Pièce supprimée")};
        // Brings the rights back to reading alone; the first round ends with the editing and
        // deleting rights granted.
        sessions_->grant({QStringLiteral("parts.read")});
        // The fixture's controller and scripts serve both rounds, so the second starts with a
        // count above zero. Counts are compared with what they were before and not with fixed
        // numbers.
        const size_t asked = fetches_.count();
        PlacedPartsScreen screen(std::move(spec), removeInCards);
        screen.setConfirm([](QWidget*, ConfirmQuestion q) {
            EXPECT_EQ(q.confirmText, QStringLiteral("Supprimer"));
            return partAnswer(true);
        });
        screen.resize(1280, 720);
        screen.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fetches_.count() > asked; }));
        answer({4, 5});
        ListModel<Part>* model = screen.model();
        const auto texts = [](const QList<ListAction>& actions) {
            QStringList out;
            for (const ListAction& a : actions) {
                out.append(a.tooltip);
            }
            return out;
        };
        // A reader sees the eye alone; the cards offer nothing.
        EXPECT_EQ(texts(model->columns().last().actions), QStringList{"Voir la fiche"});
        EXPECT_TRUE(model->cardInfo().actions.isEmpty());

        sessions_->grant({QStringLiteral("parts.edit"), QStringLiteral("parts.delete")});
        const int actions = static_cast<int>(model->columns().size()) - 1;
        EXPECT_EQ(texts(model->columns().last().actions),
                  (QStringList{"Voir la fiche", "Modifier", "Supprimer"}));
        EXPECT_EQ(texts(model->cardInfo().actions),
                  removeInCards ? QStringList{"Supprimer"} : QStringList{});
        // The arguments are row, column and action. Row 1 is part 5: action 0 opens its detail,
        // action 1 its form. open(0) then goes to the detail of part 4.
        model->runAction(1, actions, 0);
        model->runAction(1, actions, 1);
        model->open(0);
        EXPECT_EQ(navigator.pushed, (QStringList{"/pieces/5", "/pieces/5/modifier", "/pieces/4"}));
        // The form alone is handed the part, the middle entry; the two details are opened by path.
        EXPECT_EQ(navigator.handed, (QList<bool>{false, true, false}));
        const size_t before = removals_.count();
        model->runAction(0, actions, 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return removals_.count() == before + 1; }));
        EXPECT_EQ(removals_.args(before), QVariantList{4});
        // Ends the deletion before the screen is destroyed at the end of the round; the events run
        // once more so that what it set off gets its turn as well.
        removals_.answer(before, Result<void>(ok()));
        QCoreApplication::processEvents();
    }
}

// Places with no detail (a directory edited in a dialog): a tap opens nothing, and unstored items
// are still neither ticked nor deleted.
TEST_F(ListScreenTest, PlacesWithoutADetailOpenNothingOnATap) {
    PartNavigator navigator;
    auto screen = open(1280, [&navigator](ListScreenSpec<Part>& spec) {
        spec.navigator = &navigator;
        // With no key function the screen falls back on the id of the places. Part 1 has none
        // there, so its row 0 cannot be ticked, while part 2 in row 1 can.
        spec.key = {};
        spec.places = ListScreenPlaces<Part>{.id = [](const Part& p) {
            return p.id > 1 ? std::optional<int>(p.id) : std::nullopt;
        }};
    });
    answer({1, 2});
    EXPECT_FALSE(screen->model()->opens());
    // Both ways in are tried, through the screen and through the model; neither may reach the
    // navigator, as no path for a detail is given.
    screen->openItem(screen->model()->item(1));
    screen->model()->open(1);
    EXPECT_TRUE(navigator.pushed.isEmpty());
    EXPECT_FALSE(screen->model()->isCheckable(0));
    EXPECT_TRUE(screen->model()->isCheckable(1));
}

// The selection's PDF borrows the list's export: its file's name, its words, its folder and the
// right it asks for.
TEST_F(ListScreenTest, TheSelectionsPdfFollowsTheListsExport) {
    auto screen = open(1280, [this](ListScreenSpec<Part>& spec) {
        spec.exportMenu = ListScreenExport::overviewAndCsv(
            QStringLiteral("Point des pièces"), QStringLiteral("Point des pièces exporté"),
            {[this](ExportFormat) { return partPdf(&pdfKeys_, QList<ListKey>()); },
             QStringLiteral("pieces"),
             clock_,
             {},
             {},
             [this](QByteArray bytes, QString name) {
                 return partSaved(&savedNames_, std::move(bytes), std::move(name));
             }},
            QStringLiteral("parts.export"));
        // Built from the export just set, so that one has to come first. The function given here
        // adds the ticked keys, and the base of the name becomes pieces_selection.
        spec.selection->pdf = ListScreenSelection::pdfLike(
            *spec.exportMenu, [this](QList<ListKey> keys) { return partPdf(&pdfKeys_, keys); });
    });
    answer({1, 2, 3});
    EXPECT_FALSE(screen->selectionActionNames().contains(QStringLiteral("pdf")));
    sessions_->grant({QStringLiteral("parts.export")});
    ASSERT_TRUE(screen->selectionActionNames().contains(QStringLiteral("pdf")));
    screen->selection().select(3);
    screen->selection().select(1);
    screen->exportSelection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices_.isEmpty(); }));
    // The menu's own download passes an empty list, so 3 and 1 here also show that the selection's
    // function was the one called.
    EXPECT_EQ(pdfKeys_, (QList<ListKey>{3, 1}));
    EXPECT_EQ(savedNames_, QStringList{QStringLiteral("pieces_selection_2026-03-02.pdf")});
    EXPECT_EQ(notices_, QStringList{QStringLiteral("Point des pièces exporté")});
}

}  // namespace
