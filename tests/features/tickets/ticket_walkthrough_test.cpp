// A ticket taken from open to resolved with its receipt opened, as an administrator does it in
// the whole application against the seeded fake server. With KORVANE_SCREENSHOTS naming a folder,
// the detail and its dialogs are also written there as PNG files, light and dark, wide and narrow.
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_providers.h"
#include "core/utils/file_saver.h"
#include "features/tickets/presentation/ticket_detail_page.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "features/tickets/presentation/ticket_list_page.h"
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"
#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "features/tickets/ticket_paths.h"
#include "features/tickets/tickets_providers.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/detail_frame.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "support/app_walkthrough.h"
#include "support/coro.h"
#include "support/signed_in_app.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The open, unassigned ticket of the seeded world made by the head of service (structure 7).
constexpr int kTicket = 16;

// Runs the application signed in as an administrator, with the function that opens files replaced
// by one that records the path. The helpers open the ticket's page and, when a folder is named,
// take its pictures.
class TicketWalkthroughTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // setFileOpener() hands back the opener it replaces. It is kept for TearDown(), because
        // this lambda captures the fixture and must not stay installed after it.
        opener_ = setFileOpener([this](const QString& path) {
            opened_.append(path);
            return true;
        });
        shots_ = qEnvironmentVariable("KORVANE_SCREENSHOTS");
        if (!shots_.isEmpty()) {
            QDir().mkpath(shots_);
        }
        ASSERT_TRUE(app_.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800)));
        // Without transitions, a page change has no half-way state for a lookup or a picture to
        // catch.
        app_.app().router().setTransitionDurations(0, 0);
    }
    void TearDown() override { setFileOpener(opener_); }

    // Goes to the ticket's page and waits up to five seconds for its content. The page is looked
    // up again at each poll, since navigation may replace it. A timeout records a failure but
    // still returns the last page found, possibly null, so callers check the pointer.
    TicketDetailPage* open(int id) {
        app_.app().router().go(TicketPaths::detail(id));
        TicketDetailPage* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                page = app_.app().findChild<TicketDetailPage*>();
                return page && page->isVisible() &&
                       page->screen()->frame()->body() == DetailFrame::Body::content;
            },
            5000));
        return page;
    }

    void shot(const QString& name, QWidget* window = nullptr) {
        if (shots_.isEmpty()) {
            return;
        }
        // The wait runs the event loop, so pending layout and painting are done before the grab.
        QTest::qWait(400);
        // Without a window of its own to grab, the picture shows the whole application window.
        QWidget* grabbed = window ? window : &app_.app();
        EXPECT_TRUE(
            grabbed->grab().save(shots_ + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // The page and its dialogs as they look now, written under `look`.
    void shootPage(TicketDetailPage* page, const QString& look, bool withDialogs,
                   QWidget* window = nullptr) {
        shot(QStringLiteral("ticket-detail-") + look, window);
        if (!withDialogs) {
            return;
        }
        // QPointer turns null if the dialog is deleted while the event loop runs, where a plain
        // pointer would dangle. A dialog the page does not offer is skipped.
        if (QPointer<TicketAssignDialog> assign = page->showAssignDialog()) {
            (void)QTest::qWaitFor(
                [&] { return assign->body() != TicketAssignDialog::Body::loading; });
            shot(QStringLiteral("ticket-assign-") + look, assign);
            // Rejected rather than confirmed, so the ticket stays unassigned for the next look and
            // for the test itself.
            assign->reject();
        }
        if (QPointer<TicketResolveDialog> resolve = page->showResolveDialog()) {
            // Filled in so that the picture shows a completed form; the reject below leaves the
            // ticket unresolved.
            resolve->solutionEdit()->setPlainText(QStringLiteral("Pilote du scanner réinstallé."));
            resolve->rating()->setValue(4);
            shot(QStringLiteral("ticket-resolve-") + look, resolve);
            resolve->reject();
        }
    }

    // The detail and both dialogs in each theme, wide in the application's window and narrow in
    // a window of its own (the shell's window keeps a minimum width above 900 pixels).
    void shootEveryLook(const QString& step, bool withDialogs) {
        // Without a folder nothing below runs, including the column check. A failed ASSERT further
        // down leaves only this helper, not the test that called it.
        if (shots_.isEmpty()) {
            return;
        }
        ProviderContainer& c = app_.container();
        auto themes = c.read(themeModeProvider);
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            // The theme is set before the page is opened, so both the wide and the narrow page are
            // drawn in it.
            await(themes->setMode(mode));
            const QString theme =
                mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
            TicketDetailPage* page = open(kTicket);
            ASSERT_NE(page, nullptr);
            // The parts add up to names such as ticket-detail-open-light-1280, distinct for each
            // step, theme and width.
            shootPage(page, step + u'-' + theme + QStringLiteral("-1280"), withDialogs);

            // The lambda below captures this pointer by value. The container belongs to app_,
            // which outlives the page built in this loop.
            ProviderContainer* owner = &c;
            // A second page on the same providers as the application's own, so both show the same
            // ticket. It lives on the stack and goes at the end of each turn, after its dialogs
            // have been rejected.
            TicketDetailPage alone({c.read(ticketStateProvider),
                                    c.read(ticketDetailProvider, kTicket),
                                    c.read(sessionProvider),
                                    nullptr,
                                    nullptr,
                                    [owner](int structure) {
                                        return owner->read(ticketStructureAgentsProvider,
                                                           structure);
                                    },
                                    {},
                                    {}});
            alone.resize(800, 700);
            alone.show();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return alone.screen()->frame()->body() == DetailFrame::Body::content; }));
            // At 800 pixels the sheet must have folded to a single column, or the narrow pictures
            // would not show the narrow layout.
            EXPECT_EQ(alone.screen()->sheet()->columnCount(), 1);
            shootPage(&alone, step + u'-' + theme + QStringLiteral("-800"), withDialogs, &alone);
        }
        // The loop ends in dark, so light is put back for the steps that follow.
        await(themes->setMode(ThemeMode::light));
    }

    SignedInApp app_;
    // The opener in place before the test, put back by TearDown().
    FileOpener opener_;
    // Paths the application asked to open, in order; nothing is really opened.
    QStringList opened_;
    // Folder for the pictures; empty means none are taken.
    QString shots_;
};

TEST_F(TicketWalkthroughTest, AnOpenTicketIsAssignedResolvedAndItsReceiptOpened) {
    // Pictured first, while the ticket is still open and unassigned: further on, the buttons for
    // assigning and resolving are gone.
    shootEveryLook(QStringLiteral("open"), true);
    TicketDetailPage* page = open(kTicket);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->shownTicket().has_value());
    EXPECT_EQ(page->shownTicket()->statut, TicketStatus::ouvert);

    // Assign a technician of the creator's structure.
    ASSERT_NE(page->assignCardButton(), nullptr);
    // The dialog has to open without blocking, otherwise this click would not return and the
    // lookup on the next line would never run.
    QTest::mouseClick(page->assignCardButton(), Qt::LeftButton);
    auto* assign = app_.app().findChild<TicketAssignDialog*>();
    ASSERT_NE(assign, nullptr);
    // The technicians are loaded after the dialog opens, so the box is read only once the dialog
    // offers a choice.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return assign->body() == TicketAssignDialog::Body::choice; }));
    QComboBox* box = assign->technicianBox();
    // findData() turns the technician's id 3 into a position in the box, or -1 when that id is not
    // offered.
    const int koffi = box->findData(3);
    ASSERT_GE(koffi, 0);
    box->setCurrentIndex(koffi);
    // Setting the index from code does not emit activated(), which Qt keeps for a user's choice,
    // so it is emitted by hand.
    emit box->activated(koffi);
    QTest::mouseClick(assign->assignButton(), Qt::LeftButton);
    // The page is watched rather than the dialog: it must show the new technician by itself,
    // without being opened again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->shownTicket() && page->shownTicket()->technicienId == 3; }));
    // Assigning alone moves the ticket from open to in progress, and the card's assign button goes
    // with it.
    EXPECT_EQ(page->shownTicket()->statut, TicketStatus::enCours);
    EXPECT_EQ(page->assignCardButton(), nullptr);
    shot(QStringLiteral("ticket-walk-assigned"));

    // Resolve it with a rating.
    ASSERT_NE(page->resolveButton(), nullptr);
    QTest::mouseClick(page->resolveButton(), Qt::LeftButton);
    auto* resolve = app_.app().findChild<TicketResolveDialog*>();
    ASSERT_NE(resolve, nullptr);
    resolve->solutionEdit()->setPlainText(QStringLiteral("Pilote du scanner réinstallé."));
    // starRect() is in the rating widget's own coordinates, as mouseClick() expects. The centre of
    // the fifth star gives the 5 checked below.
    QTest::mouseClick(resolve->rating(), Qt::LeftButton, {},
                      resolve->rating()->starRect(5).center());
    QTest::mouseClick(resolve->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return page->shownTicket() && page->shownTicket()->statut == TicketStatus::resolu;
    }));
    EXPECT_EQ(page->shownTicket()->satisfaction, 5);
    EXPECT_EQ(page->resolveButton(), nullptr);
    // The fake server's table is read too, so a change made only on the page would not pass.
    const auto row = app_.world().table(QStringLiteral("tickets")).find(kTicket);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(QStringLiteral("statut")).toString(), QStringLiteral("resolu"));

    // The deposit receipt, saved and opened.
    await(page->generateReceipt());
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(QFileInfo(opened_[0]).fileName(), QStringLiteral("recu_ticket_16.pdf"));
    EXPECT_TRUE(QFileInfo::exists(opened_[0]));
    shot(QStringLiteral("ticket-walk-resolved"));

    // A change of theme restyles the open page without losing it.
    auto themes = app_.container().read(themeModeProvider);
    await(themes->setMode(ThemeMode::dark));
    // Gives queued restyling and deletions time to run, so a page about to be replaced would be
    // noticed.
    QTest::qWait(50);
    // The same pointer is expected: rebuilding the page would lose what it had loaded.
    ASSERT_EQ(app_.app().findChild<TicketDetailPage*>(), page);
    EXPECT_EQ(page->screen()->frame()->body(), DetailFrame::Body::content);
    ASSERT_NE(page->receiptButton(), nullptr);
    EXPECT_TRUE(page->receiptButton()->isEnabled());
    await(themes->setMode(ThemeMode::light));
    // No dialogs this time, as the ticket is resolved.
    shootEveryLook(QStringLiteral("resolved"), false);
}

// Each action of the ticket pages once, through the pages the routes build, the desktop's
// answers given through the container.
class TicketPagesWalkthroughTest : public AppWalkthrough {
  protected:
    // Returns the detail page once its content is shown, so its buttons can be used at once. Null
    // when no detail page is shown; a timeout records a failure but still returns the page.
    TicketDetailPage* shownTicketDetail() {
        auto* detail = shown<TicketDetailPage>();
        if (detail) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return detail->screen()->frame()->body() == DetailFrame::Body::content; },
                5000));
        }
        return detail;
    }
};

TEST_F(TicketPagesWalkthroughTest, AnAdministratorOpensEditsPrintsTheReceiptDeletesAndExports) {
    start();
    auto* list = go<TicketListPage>(QStringLiteral("/tickets"));
    ASSERT_NE(list, nullptr);
    // The first load has to finish before the list is left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));

    // A new ticket: subject, category, description.
    Walk::click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/tickets/nouveau")));
    auto* form = shown<TicketFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->subjectEdit(), QStringLiteral("Imprimante du hall muette"));
    // A category is chosen only when the form has not already selected one, so the test holds in
    // both cases.
    if (form->categoryBox()->currentIndex() < 0) {
        Walk::choose(form->categoryBox(), form->categoryBox()->itemText(0));
    }
    Walk::type(form->descriptionEdit(), QStringLiteral("Elle n'imprime plus depuis lundi matin."));
    Walk::click(form->submitButton());
    // Waiting for the request keeps last() below from reading an empty record.
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/tickets"), 1, 15000));
    EXPECT_EQ(server()
                  .requestsTo("POST", QStringLiteral("/tickets"))
                  .last()
                  .json[QStringLiteral("sujet")]
                  .toString(),
              QStringLiteral("Imprimante du hall muette"));
    ASSERT_TRUE(reached(QStringLiteral("/tickets"), 15000));

    // Its detail, from its row (searched by its subject).
    list = shown<TicketListPage>();
    ASSERT_NE(list, nullptr);
    Walk::type(list->filterBar()->searchBar()->field(), QStringLiteral("hall"));
    int row = -1;
    // The search answers after a delay and each load can move the rows, so the position is looked
    // up at each poll. It stays negative until the new ticket appears.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            row = Walk::rowOf<Ticket>(list->model(), [](const Ticket& t) {
                return t.sujet == QStringLiteral("Imprimante du hall muette");
            });
            return row >= 0;
        },
        5000));
    // The server gives the id, so it is read from the row. A ticket without one becomes 0 and
    // fails the check below.
    const int id = list->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    ASSERT_GT(id, 0);
    Walk::openRow(list->content()->table(), row);
    // This one string serves as the route to reach and as the path of the PUT and DELETE requests.
    const QString location = TicketPaths::detail(id);
    ASSERT_TRUE(reached(location));
    TicketDetailPage* detail = shownTicketDetail();
    ASSERT_NE(detail, nullptr);

    // Its edit: a sharper subject.
    Walk::click(detail->editButton());
    ASSERT_TRUE(reached(location + QStringLiteral("/modifier")));
    form = shown<TicketFormPage>();
    ASSERT_NE(form, nullptr);
    // The same form page serves creation and editing; only this flag tells them apart.
    EXPECT_TRUE(form->isEditing());
    Walk::type(form->subjectEdit(), QStringLiteral("Imprimante du hall hors service"));
    Walk::click(form->submitButton());
    ASSERT_TRUE(waitSent("PUT", location, 1, 15000));
    EXPECT_EQ(server().requestsTo("PUT", location).last().json[QStringLiteral("sujet")].toString(),
              QStringLiteral("Imprimante du hall hors service"));
    ASSERT_TRUE(reached(location, 15000));

    // The deposit receipt: saved and opened through the desktop's seams.
    detail = shownTicketDetail();
    ASSERT_NE(detail, nullptr);
    Walk::click(detail->receiptButton());
    // Opening follows saving, so once a file has been opened the saved one can be checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop().openedFiles.isEmpty(); }, 10000));
    ASSERT_EQ(desktop().saved.size(), 1);
    EXPECT_EQ(desktop().saved[0].name, QStringLiteral("recu_ticket_%1.pdf").arg(id));
    // A PDF file begins with this signature, so an error body saved under the right name would
    // fail here.
    EXPECT_TRUE(desktop().saved[0].bytes.startsWith("%PDF"));

    // Its deletion, the question answered yes.
    Walk::click(detail->deleteButton());
    ASSERT_TRUE(waitSent("DELETE", location, 1, 15000));
    // Exactly one question: deleting must ask, and must not ask twice.
    ASSERT_EQ(desktop().questions.size(), 1);
    ASSERT_TRUE(reached(QStringLiteral("/tickets"), 15000));

    // The export, from the list's menu.
    list = shown<TicketListPage>();
    ASSERT_NE(list, nullptr);
    Walk::chooseFromMenu(list->exportButton(), QStringLiteral("csv"));
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/tickets/export")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Only the start and the end of the name are checked, leaving the middle free to vary.
            return desktop().wasSaved([](const QString& n) {
                return n.startsWith(QStringLiteral("tickets")) &&
                       n.endsWith(QStringLiteral(".csv"));
            });
        },
        5000));
}

}  // namespace
