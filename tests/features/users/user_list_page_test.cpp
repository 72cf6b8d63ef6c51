/*
 * Drives the users list page as a person would, clicking real widgets on top of the app's
 * notifiers and a fake server, then checks what is shown and which requests went out. The fixture
 * signs an account in, builds the page and waits for its first rows; the tests turn an account id
 * into a row, find the clickable zone in that row and click it. Results arrive through the event
 * loop, so the tests poll for a state instead of reading it right after a click. The closing tests
 * cover the role labels, the status switch and the avatar without the page.
 */
#include "features/users/presentation/user_list_page.h"
#include "shared/components/theme_colors.h"

#include "core/theme/app_fonts.h"
#include "core/utils/file_saver.h"
#include "features/users/domain/user_access.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "features/users/presentation/widgets/user_status_toggle.h"
#include "shared/components/app_icons.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_content.h"
#include "shared/components/list_header.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_painter.h"
#include "shared/components/list_table_view.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "support/list_screen_checks.h"
#include "users_app_fixture.h"
#include "users_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Clicks the button reading `answer` in the next question once it shows, noting what it asked.
void answerNextQuestion(const QString& answer, QString* text, Qt::TextFormat* format) {
    // The question opens only after the caller has gone on to click, so a timer looks for it from
    // the event loop. Both output pointers must stay valid until the question has been answered.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, text, format] {
        // The cast gives null both when nothing modal is open and when the modal widget is of
        // another type; either way the next tick tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        // Stopped before the click below, which can run further events: another tick would
        // otherwise answer a second time.
        poll->stop();
        // Deferred because this lambda belongs to a connection of the timer itself; deleting it at
        // once would destroy the captures still in use.
        poll->deleteLater();
        *text = box->text();
        *format = box->textFormat();
        // The text must match exactly. With no such button nothing is clicked and the question
        // stays open.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answer) {
                button->click();
            }
        }
    });
    poll->start();
}

// Holds one page at a time over the signed-in app, and records the paths of exported files instead
// of opening them.
class UserListPageTest : public UsersAppFixture {
  protected:
    void SetUp() override {
        UsersAppFixture::SetUp();
        // The setter hands back the opener it replaces, kept for TearDown. Returning true reports
        // the file as opened, so an export can finish as a success.
        previousOpener_ = setFileOpener([this](const QString& path) {
            opened_.append(path);
            return true;
        });
    }
    void TearDown() override {
        // The page goes first, while the notifiers it was given still exist. The opener is then
        // put back because the replacement captures this fixture and must not outlive it.
        page_.reset();
        setFileOpener(std::move(previousOpener_));
    }

    // Signs in, then shows a page of the given width, which decides between table and cards. The
    // pointer returned is owned by page_: it dangles after the next open, a reset of page_ or
    // TearDown.
    UserListPage* open(const QString& email, int width = 1280,
                       ListAvatars::Fetch fetchAvatar = {}) {
        signIn(email);
        page_ = std::make_unique<UserListPage>(UserListPage::Dependencies{
            userNotifier(), filterNotifier(), container_.read(authProvider),
            container_.read(clockProvider), nullptr, std::move(fetchAvatar)});
        page_->setProgressTimings(quickProgress());
        page_->resize(width, 800);
        page_->show();
        // A fatal assertion leaves only the function it stands in, so a timeout here is recorded
        // as a failure but the page is still returned.
        waitForRows();
        return page_.get();
    }

    // Asks for rows as well as for the end of loading, since before the first load starts nothing
    // is loading either. It therefore cannot serve a list expected to be empty, and once rows are
    // shown it may pass before a new load begins.
    void waitForRows() {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !userNotifier()->state().isLoading && page_->model()->size() > 0; }));
    }

    // Ids in the model's order, so comparing the list checks the sorting as well as the content.
    QList<int> shownIds() const {
        QList<int> ids;
        for (const User& user : page_->model()->items()) {
            ids.append(user.id);
        }
        return ids;
    }

    // Gives -1 when the account is not on the shown page, which lets a test wait for a page change
    // with rowOf(id) >= 0.
    int rowOf(int id) const { return static_cast<int>(shownIds().indexOf(id)); }

    ListTableView* table() const { return page_->content()->table(); }

    // Where the table shows a clickable part of a row (a check box, a switch, a button).
    QPoint zoneOf(int row, ListZone::Kind kind, int part = -1) const {
        // Walks along the row's middle in steps of two pixels, asking the table what lies under
        // each point. A negative part accepts the first zone of that kind.
        const QRect rowRect = table()->rowRect(row);
        for (int x = rowRect.left(); x < rowRect.right(); x += 2) {
            const ListZone zone = table()->zoneAt(QPoint(x, rowRect.center().y()));
            if (zone.kind == kind && (part < 0 || zone.part == part)) {
                // The centre of the zone, not the point that hit it, so the click lands well away
                // from the edge.
                return zone.rect.center();
            }
        }
        return {-1, -1};
    }

    void clickZone(int row, ListZone::Kind kind, int part = -1) {
        // The click goes to the viewport because the zones are found in its coordinates. A part
        // that is not drawn comes back as -1, and the test fails here instead of clicking outside
        // the table.
        const QPoint at = zoneOf(row, kind, part);
        ASSERT_GE(at.x(), 0) << "no such part on row " << row;
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    }

    bool showsAction(int row, UserListPage::Action action) const {
        // The cell packs its actions in a bit mask, one bit for each action's number: action 1 is
        // tested with 1u << 1, that is 2.
        return (page_->model()->cell(row, UserListPage::actionsColumn).actions & (1u << action)) !=
               0;
    }

    // Sole owner of the page under test; null before open and after a reset.
    std::unique_ptr<UserListPage> page_;
    FileOpener previousOpener_;
    // Paths handed to the file opener, oldest first.
    QStringList opened_;
};

// Notes the address asked for and answers with a null pixmap, meaning no picture. The address is
// taken by value so that the coroutine's frame keeps its own copy; the list behind the pointer
// must outlive the task.
QCoro::Task<QPixmap> recordFetch(QStringList* asked, QString value) {
    asked->append(value);
    co_return QPixmap();
}

// Starts at 600 pixels, where the page shows cards, then widens the same page to get the table.
TEST_F(UserListPageTest, CardsAndTableRowsBothAskForTheAccountsPhoto) {
    QJsonObject withPhoto = userJson(9);
    withPhoto.insert(QStringLiteral("avatar"), QStringLiteral("/uploads/avatars/9.jpg"));
    // Registered before open, because opening the page is what loads the list.
    server_.on("GET", QStringLiteral("/users"), FakeReply::page(QJsonArray{withPhoto}, 1, 1, 5));
    QStringList asked;
    UserListPage* page = open(QStringLiteral("admin@korvane.example"), 600,
                              [&asked](QString value) { return recordFetch(&asked, value); });
    EXPECT_FALSE(page->content()->isDesktop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("/uploads/avatars/9.jpg")});

    // The table asks again only if the first answer gave no picture; either way it shows the row.
    page->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->content()->isDesktop(); }));
    // Leaves the table time to paint and perhaps ask again. Only the first request is checked
    // afterwards, as their number may vary.
    QTest::qWait(50);
    EXPECT_EQ(asked.first(), QStringLiteral("/uploads/avatars/9.jpg"));
    EXPECT_EQ(page->model()->cell(0, UserListPage::nameColumn).avatar->key,
              QStringLiteral("/uploads/avatars/9.jpg"));
}

// Twelve seeded accounts at five a page make three pages: 1 to 5, 6 to 10, then 11 and 12.
TEST_F(UserListPageTest, ListsFiltersAndPagesTheSeededUsers) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    EXPECT_EQ(shownIds(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(page->pagination()->summary(), QStringLiteral("12 utilisateur(s) — Page 1/3"));
    EXPECT_FALSE(page->filterBar()->resetButton()->isVisible());

    // Role CSI sends admin_regional.
    QComboBox* roles = page->roleChoice()->box();
    const int csi = roles->findData(QStringLiteral("admin_regional"));
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is emitted by hand.
    roles->setCurrentIndex(csi);
    roles->activated(csi);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds() == QList<int>{4, 9}; }));
    EXPECT_EQ(server_.requestsTo("GET", "/users").last().queryValue("role_code"),
              QStringLiteral("admin_regional"));
    EXPECT_TRUE(page->filterBar()->resetButton()->isVisible());
    EXPECT_TRUE(page->roleChoice()->clearButton()->isVisible());

    // A search reaches the server only after the pause.
    server_.clearRequests();
    QTest::keyClicks(page->filterBar()->searchBar()->field(), QStringLiteral("bamba"));
    // Shorter than the search pause: a request seen by now would mean that typing is not held
    // back.
    QTest::qWait(100);
    EXPECT_TRUE(server_.requestsTo("GET", "/users").isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds() == QList<int>{4}; }));

    // Reset clears the three filters and the field, and loads the list once.
    server_.clearRequests();
    // Emptying the field could start a delayed search of its own and load the list a second time.
    // That is why the test later waits past the pause before counting a single request.
    page->filterBar()->resetButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds().size() == 5; }));
    EXPECT_TRUE(page->filterBar()->searchBar()->text().isEmpty());
    EXPECT_EQ(filterNotifier()->state(), UserFilterState{});
    // The first entry is the one that filters nothing.
    EXPECT_EQ(roles->currentIndex(), 0);
    QTest::qWait(600);  // past the search field's pause
    EXPECT_EQ(server_.requestsTo("GET", "/users").size(), 1);

    // Puts the bar on page 1 by hand, so the 3/3 read below can only come from the load that
    // follows.
    page->pagination()->setPage(1, 3, 12);
    await(userNotifier()->goToPage(3));
    waitForRows();
    EXPECT_EQ(shownIds(), (QList<int>{11, 12}));
    EXPECT_EQ(page->pagination()->summary(), QStringLiteral("12 utilisateur(s) — Page 3/3"));
}

// Measures the column against the chip first, then squeezes a badge on its own to see how its
// label is cut.
TEST_F(UserListPageTest, TheLongestRoleChipFitsItsColumnAndASqueezedChipEndsWithAnEllipsis) {
    // The application's own font, in which the widths were chosen.
    const QFont font = QApplication::font();
    ASSERT_GT(AppFonts::load(), 0);
    // 1020 pixels: the shell's content beside its sidebar in a 1280-pixel window.
    open(QStringLiteral("admin@korvane.example"), 1020);
    const int row = rowOf(5);  // the seeded supervisor
    ASSERT_GE(row, 0);
    // Column 4 is the role, counting from 0 and including the check box column.
    const ListCell chip = page_->model()->cell(row, 4);
    EXPECT_EQ(chip.text, QStringLiteral("Superviseur ZOLT"));
    const int columns = page_->model()->columnCount();
    // Only the width comes from the table. The comparison uses what is left inside the cell's
    // margins, since that is the room the chip gets.
    const QRect cell(0, 0, table()->columnWidth(4), ListTableView::kRowHeight);
    EXPECT_GE(ListCellDelegate::contentRect(cell, 4, columns).width(),
              ListPainter::chipWidth(chip.text));

    UserRoleBadge squeezed(UserRole::superviseurZolt);
    // Wide enough for a few letters beyond the minimum yet narrower than the full label needs. The
    // next check confirms it is, without which no ellipsis would be due.
    squeezed.resize(squeezed.minimumSizeHint().width() + 30, squeezed.sizeHint().height());
    EXPECT_LT(squeezed.width(), squeezed.sizeHint().width());
    EXPECT_TRUE(squeezed.shownLabel().endsWith(QStringLiteral("…")));
    EXPECT_TRUE(squeezed.shownLabel().startsWith(QStringLiteral("Sup")));
    QApplication::setFont(font);
}

// Beside the sidebar of a 1280-pixel window the table keeps the phone numbers, e-mails and
// badges whole and drops the places; a narrower one drops the e-mail before it cuts a number.
TEST_F(UserListPageTest, ANarrowerTableDropsThePlacesBeforeCuttingANumberOrABadge) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    // Titles in column order; the empty one heads the check boxes. One page is resized through the
    // three widths: 1020 loses DREN and STRUCTURE, 920 loses EMAIL as well.
    expectTableAt(page, 1280,
                  {"", "NOM ET PRÉNOMS", "CONTACT", "EMAIL", "RÔLE", "DREN", "STRUCTURE", "STATUT",
                   "ACTIONS"});
    expectTableAt(page, 1020,
                  {"", "NOM ET PRÉNOMS", "CONTACT", "EMAIL", "RÔLE", "STATUT", "ACTIONS"});
    expectTableAt(page, 920, {"", "NOM ET PRÉNOMS", "CONTACT", "RÔLE", "STATUT", "ACTIONS"});
}

// Compares an account that manages users with one that only reads them, row by row. A manager may
// edit their own row but not select, switch or delete it.
TEST_F(UserListPageTest, RightsFollowTheRoleCodeAndTheOwnRow) {
    struct Case {
        const char* email;
        int ownId;
        bool manages;
    };
    // Both accounts are among the first five, so each finds its own row on page 1.
    const Case cases[] = {{"regional@korvane.example", 4, true},
                          {"superviseur@korvane.example", 5, false}};
    for (const Case& c : cases) {
        open(QString::fromLatin1(c.email));
        EXPECT_EQ(page_->createButton()->isVisible(), c.manages) << c.email;
        EXPECT_EQ(page_->shownColumnTitles().contains(QStringLiteral("ACTIONS")), c.manages);
        for (int row = 0; row < 5; ++row) {
            const int id = shownIds().at(row);
            const bool own = id == c.ownId;
            EXPECT_EQ(page_->model()->cell(row, UserListPage::checkColumn).enabled,
                      c.manages && !own)
                << id;
            EXPECT_EQ(page_->model()->cell(row, UserListPage::statusColumn).toggle.enabled,
                      c.manages && !own);
            EXPECT_EQ(showsAction(row, UserListPage::editAction), c.manages);
            EXPECT_EQ(showsAction(row, UserListPage::deleteAction), c.manages && !own);
        }
        // The page's box sits in the table's header.
        ListHeader* header = table()->header();
        // The header box is there even for an account that may select nothing; clicking it then
        // selects no row.
        ASSERT_FALSE(header->checkRect().isEmpty());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkRect().center());
        // Five rows less the manager's own make 4.
        EXPECT_EQ(page_->selection().count(), c.manages ? 4 : 0) << c.email;
        // The page closes before the sign-out, so it does not see its session end, and the next
        // case starts signed out.
        page_.reset();
        await(container_.read(authProvider)->logout());
    }
    // This code shares its label with admin_national, yet it does not give the right to manage
    // users: rights come from the code, not from the label.
    UserSession superAdmin;
    superAdmin.role = QStringLiteral("super_admin");
    EXPECT_FALSE(AccessPolicy(superAdmin).can(manageUsers));
}

TEST_F(UserListPageTest, TheEditButtonOpensTheFormWithItsIconAndThePdfAndCsvEntriesDiffer) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    const QList<ListAction> looks =
        page->model()->columns().at(UserListPage::actionsColumn).actions;
    ASSERT_EQ(looks.size(), 2);
    EXPECT_EQ(looks[UserListPage::editAction].tooltip, QStringLiteral("Modifier"));
    // Pixmaps have no equality of their own, so the icons are compared as images, pixel by pixel.
    // Size and colour must be the same on both sides.
    EXPECT_EQ(looks[UserListPage::editAction].icon.pixmap(24).toImage(),
              AppIcons::icon(AppIcon::edit, Qt::black).pixmap(24).toImage());
    const QList<QAction*> entries = page->exportButton()->choiceActions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Télécharger PDF (paysage)"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Télécharger CSV"));
    EXPECT_NE(entries[0]->icon().pixmap(24).toImage(), entries[1]->icon().pixmap(24).toImage());
}

TEST_F(UserListPageTest, TogglingAStatusSendsTheOppositeAndShowsTheSavedUser) {
    open(QStringLiteral("admin@korvane.example"));
    // Account 3 starts active, so the switch has to send 0.
    clickZone(rowOf(3), ListZone::Kind::toggle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.requestsTo("PUT", "/users/3").isEmpty(); }));
    // Compares the whole body: the request carries the status and no other field.
    EXPECT_EQ(server_.requestsTo("PUT", "/users/3").first().json.toObject(),
              (QJsonObject{{"actif", 0}}));
    // The row is looked up again on each try, as the list may be refreshed when the saved user
    // comes back.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !page_->model()->cell(rowOf(3), UserListPage::statusColumn).toggle.on; }));
}

// Selects accounts on two pages, has one deletion refused, and follows the result through the
// dialog, the selection and the total.
TEST_F(UserListPageTest, BulkDeletionReportsRefusalsAndEmptiesTheSelection) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    clickZone(rowOf(2), ListZone::Kind::check);
    clickZone(rowOf(3), ListZone::Kind::check);
    await(userNotifier()->goToPage(2));
    // Account 7 is on page 2, which holds 6 to 10. Accounts 2 and 3 stay selected though no longer
    // shown, because the selection keeps keys and not rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(7) >= 0; }));
    clickZone(rowOf(7), ListZone::Kind::check);
    EXPECT_EQ(page->selection().keys(), (QList<ListKey>{2, 3, 7}));
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("3 sélectionné(s)"));
    EXPECT_TRUE(page->selectionBar()->isVisible());

    // Refuses this one deletion; those of 2 and 7 get the server's usual answer.
    server_.enqueue("DELETE", "/users/3", FakeReply::failure(403, "Refusé"));
    QString failureText;
    // No question: the bar's button is the decision.
    QToolButton* remove = page->selectionBar()->actions().last();
    EXPECT_EQ(remove->text(), QStringLiteral("Supprimer"));
    remove->click();
    // The message is copied as soon as the dialog reaches the failure phase, because the dialog
    // may be gone by the time it is compared.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* dialog : page->findChildren<SaveProgressDialog*>()) {
            if (dialog->phase() == SaveProgressDialog::Phase::failure) {
                failureText = dialog->message();
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(failureText, QStringLiteral("2 suppression(s) réussie(s), 1 échec(s)"));
    // The refused account goes from the selection too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->selection().isEmpty(); }));
    EXPECT_FALSE(page->selectionBar()->isVisible());
    EXPECT_EQ(server_.requestsTo("DELETE", "/users/2").size(), 1);
    EXPECT_EQ(server_.requestsTo("DELETE", "/users/7").size(), 1);
    // Twelve accounts less the two really deleted; the refused one still counts.
    EXPECT_EQ(userNotifier()->state().total, 10);
}

// Offline, a bulk deletion is kept in the offline queue: the dialog counts the queued accounts
// apart, in the info tone, not as failures, and the selection empties.
TEST_F(UserListPageTest, AQueuedBulkDeletionIsSaidAsQueued) {
    // Set before anything is deleted, so both deletions go to the queue.
    queueEveryWrite();
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    clickZone(rowOf(2), ListZone::Kind::check);
    clickZone(rowOf(3), ListZone::Kind::check);
    QString queuedText;
    page->deleteSelection();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* dialog : page->findChildren<SaveProgressDialog*>()) {
            if (dialog->phase() == SaveProgressDialog::Phase::queued) {
                queuedText = dialog->message();
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(queuedText, QStringLiteral("2 suppression(s) mise(s) en file d'attente"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->selection().isEmpty(); }));
    // Queued means kept back: the server must not have seen the request.
    EXPECT_TRUE(server_.requestsTo("DELETE", "/users/2").isEmpty());
}

// Gives an account a first name that looks like markup, then answers the question with no and with
// yes.
TEST_F(UserListPageTest, TheDeletionQuestionShowsTheNameAsTypedAndOnlyItsYesDeletes) {
    signIn(QStringLiteral("admin@korvane.example"));
    // The name is saved before the page opens, so the first load already shows it. The update
    // needs a session, hence the sign-in ahead of the one in open.
    ASSERT_TRUE(await(userNotifier()->updateUser(
                          3, QJsonObject{{QStringLiteral("prenom"), QStringLiteral("<b>Awa</b>")}}))
                    .has_value());
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    const QString name = page->model()->items().at(rowOf(3)).fullName();
    ASSERT_TRUE(name.contains(QStringLiteral("<b>Awa</b>")));
    const struct {
        const char* answer;
        qsizetype deletions;
    } cases[] = {{"Annuler", 0}, {"Supprimer", 1}};
    // The refusal comes first, while the account still exists for the second case. The server's
    // count runs across both cases: 0, then 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        QString text;
        // Starts as the message box's own default, so the plain format checked below must have
        // been set on the box.
        Qt::TextFormat format = Qt::AutoText;
        // Armed before the click, as the question may hold up the code that opens it.
        answerNextQuestion(QString::fromUtf8(c.answer), &text, &format);
        clickZone(rowOf(3), ListZone::Kind::action, UserListPage::deleteAction);
        // The text is filled in only when the question is found, so it also tells that the
        // question has been answered.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }));
        // The name is markup-free text to the user, whatever it holds.
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_TRUE(text.contains(QLatin1Char('"') + name + QLatin1Char('"')))
            << text.toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server_.requestsTo("DELETE", "/users/3").size() == c.deletions; }));
        // One deletion at a time: the next waits until this one has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->busyKey(); }));
    }
}

// Destroys the page and only then says yes. The owner comes in as a parameter, which lives in the
// coroutine's frame and not in the callback given to the page.
QCoro::Task<bool> closeAndSayYes(std::unique_ptr<UserListPage>* page) {
    page->reset();
    co_return true;
}

TEST_F(UserListPageTest, ClosingThePageWhileItAsksDeletesNothing) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    // The question outlives its page: the yes must not reach the server.
    page->setConfirm([this](QWidget*, ConfirmQuestion) { return closeAndSayYes(&page_); });
    // A copy, because the model and its items go away with the page. The raw page pointer must not
    // be used either once the question has been answered.
    const User user = page->model()->items().at(rowOf(3));
    page->removeItem(user);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_ == nullptr; }));
    // Nothing signals a deletion that does not happen, so the test leaves time for a stray request
    // to show.
    QTest::qWait(100);
    EXPECT_TRUE(server_.requestsTo("DELETE", "/users/3").isEmpty());
}

// Follows an export from the request's headers to the file on disk, then repeats it a day later
// and ends with a server error.
TEST_F(UserListPageTest, ExportWritesTheDatedFileAndOpensIt) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    ASSERT_TRUE(await(page->exportButton()->run(ExportFormat::csv)));
    const RecordedRequest request = server_.requestsTo("GET", "/users/export").last();
    EXPECT_EQ(request.queryValue("format"), QStringLiteral("csv"));
    EXPECT_EQ(request.header("Accept"), QByteArray("text/csv"));
    EXPECT_TRUE(request.header("Authorization").has_value());
    ASSERT_EQ(opened_.size(), 1);
    // The date is read from the test clock, which starts on 7 March 2025; a day's advance gives
    // the 8th in the second name.
    EXPECT_TRUE(opened_.first().endsWith(u"/liste_utilisateurs_2025-03-07.csv"))
        << opened_.first().toStdString();
    QFile file(opened_.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("id;nom;prenom"));

    // The date is the day of the export, not of the page's opening; the menu's entry runs it.
    clock_->advance(std::chrono::hours(24));
    // The first entry is the PDF one, as the Accept header and the file's extension confirm.
    page->exportButton()->choiceActions().at(0)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened_.size() == 2; }));
    EXPECT_EQ(server_.requestsTo("GET", "/users/export").last().header("Accept"),
              QByteArray("application/pdf"));
    EXPECT_TRUE(opened_.last().endsWith(u"/liste_utilisateurs_2025-03-08.pdf"))
        << opened_.last().toStdString();

    // The file can be opened while the exporter is still finishing, so the next run waits until it
    // is free.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->exportButton()->exporter()->isBusy(); }));
    // Serves the next export only; the failed answer must make the run return false.
    server_.enqueue("GET", "/users/export", FakeReply::failure(500, "panne"));
    EXPECT_FALSE(await(page->exportButton()->run(ExportFormat::pdf)));
}

TEST_F(UserListPageTest, NarrowWindowsShowCardsWithoutEditOrToggleAndAnIconNewUserButton) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"), 600);
    EXPECT_FALSE(page->content()->isDesktop());
    EXPECT_TRUE(page->content()->cards()->isVisible());
    ASSERT_EQ(page->model()->size(), 5);
    int withoutDelete = 0;
    for (int row = 0; row < page->model()->size(); ++row) {
        const ListCard card = page->model()->card(row);
        EXPECT_FALSE(card.toggle.has_value());
        // An empty mask on the own card also shows that cards have no edit action: in the table
        // the manager's own row keeps edit and loses only delete.
        withoutDelete += card.actions == 0 ? 1 : 0;
    }
    EXPECT_EQ(withoutDelete, 1);  // the administrator's own card
    // In a narrow window the page's button is a tool button showing its icon alone, so the wording
    // has to be found in the tooltip.
    auto* create = qobject_cast<QToolButton*>(page->createButton());
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isVisible());
    EXPECT_EQ(create->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(create->toolTip(), QStringLiteral("Nouvel utilisateur"));
}

// Several codes may share a label, and one that is not known is shown as it stands. Case counts:
// AGENT is not turned into Agent.
TEST(UserLabels, RoleCodesCompareExactly) {
    const AppLocalizations& l10n = AppLocalizations::current();
    struct Case {
        const char* code;
        const char* label;
    };
    const Case cases[] = {{"admin_national", "Super Admin"},
                          {"super_admin", "Super Admin"},
                          {"superviseur_zolt", "Superviseur ZOLT"},
                          {"admin", "CSI"},
                          {"admin_regional", "CSI"},
                          {"chef_service", "CSIA"},
                          {"viewer", "Agent"},
                          {"Agent", "Agent"},
                          {"AGENT", "AGENT"},
                          {"inconnu", "inconnu"}};
    for (const Case& c : cases) {
        EXPECT_EQ(UserL10n::userRoleLabelForCode(l10n, QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.label))
            << c.code;
    }
    // A role that is not known still gets a badge, with the label passed in and a fallback colour.
    const UserRoleBadge unknown(UserRole::fromValue(u"inconnu"), QStringLiteral("inconnu"));
    EXPECT_EQ(unknown.label(), "inconnu");
    EXPECT_EQ(unknown.colour(), QColor::fromRgba(0xFF1E8E5A));
}

TEST(UserStatusToggleWidget, ATapAsksForTheOppositeOnlyWithAnAction) {
    // Optional, so that never having been asked differs from being asked for false.
    std::optional<bool> asked;
    UserStatusToggle toggle(true, [&](bool requested) { asked = requested; });
    toggle.resize(toggle.sizeHint());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(asked, std::optional<bool>(false));
    // The switch does not flip itself: it reports the wish and keeps its state, here still on
    // after the click asked for off.
    EXPECT_TRUE(toggle.isActive());
    // Built without an action, it only displays the status.
    UserStatusToggle readOnly(false);
    readOnly.resize(readOnly.sizeHint());
    QTest::mouseClick(&readOnly, Qt::LeftButton);
    EXPECT_FALSE(readOnly.isInteractive());
}

}  // namespace

namespace {

// Takes the pixmap by value so the coroutine's frame holds it, whatever happens to the caller's.
QCoro::Task<QPixmap> pixmapOf(QPixmap pixmap) {
    co_return pixmap;
}

TEST(UserAvatarWidget, ShowsThePhotoWhenItLoadsAndTheInitialsOtherwise) {
    User user;
    user.id = 9;
    user.prenom = QStringLiteral("Awa");
    user.nom = QStringLiteral("Kouassi");
    user.avatar = QStringLiteral("/uploads/awa.jpg");
    QStringList asked;
    QPixmap photo(64, 64);
    photo.fill(Qt::red);
    // The fetch receives the account's avatar value unchanged, and the photo appears once the
    // task's result is in.
    UserAvatar loaded(user, 36, [&](QString value) {
        asked.append(value);
        return pixmapOf(photo);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.showsPhoto(); }));
    EXPECT_EQ(asked, QStringList{"/uploads/awa.jpg"});

    // A null pixmap counts as a photo that did not load, so the initials stay.
    UserAvatar failed(user, 36, [](QString) { return pixmapOf(QPixmap()); });
    QTest::qWait(20);
    EXPECT_FALSE(failed.showsPhoto());
    // The account's hue among the theme's series (id 9: the second), slightly see-through.
    EXPECT_EQ(UserAvatar::initialsFill(user),
              ThemeColors::withAlpha(ColorScheme::light().series(1), 200));
}

}  // namespace
