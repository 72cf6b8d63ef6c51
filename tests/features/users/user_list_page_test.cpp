#include "features/users/presentation/user_list_page.h"
#include "core/theme/app_fonts.h"
#include "core/utils/file_saver.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/widgets/user_card.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "features/users/presentation/widgets/user_status_toggle.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "users_app_fixture.h"
#include "users_fixture.h"

#include <QApplication>
#include <QCheckBox>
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

SaveProgressTimings quick() {
    using std::chrono::milliseconds;
    return {milliseconds(10), milliseconds(10), milliseconds(10), milliseconds(5), milliseconds(5)};
}

// Clicks the button reading `answer` in the next question once it shows, noting what it asked.
void answerNextQuestion(const QString& answer, QString* text, Qt::TextFormat* format) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, text, format] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        *text = box->text();
        *format = box->textFormat();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answer) {
                button->click();
            }
        }
    });
    poll->start();
}

class UserListPageTest : public UsersAppFixture {
  protected:
    void SetUp() override {
        UsersAppFixture::SetUp();
        previousOpener_ = setFileOpener([this](const QString& path) {
            opened_.append(path);
            return true;
        });
    }
    void TearDown() override {
        page_.reset();
        setFileOpener(std::move(previousOpener_));
    }

    UserListPage* open(const QString& email, int width = 1280,
                       UserAvatar::ImageFetch fetchAvatar = {}) {
        signIn(email);
        page_ = std::make_unique<UserListPage>(UserListPage::Dependencies{
            userNotifier(), filterNotifier(), container_.read(authProvider),
            container_.read(clockProvider), nullptr, std::move(fetchAvatar)});
        page_->setProgressTimings(quick());
        page_->resize(width, 800);
        page_->show();
        waitForRows();
        return page_.get();
    }

    void waitForRows() {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !userNotifier()->state().isLoading && !page_->list()->isBuilding() &&
                   !page_->list()->itemWidgets().isEmpty();
        }));
    }

    QList<int> shownIds() const {
        QList<int> ids;
        for (const User& user : page_->list()->items()) {
            ids.append(user.id);
        }
        return ids;
    }

    template <typename W>
    QList<W*> inRow(int index) const {
        return page_->list()->itemWidgets().at(index)->findChildren<W*>();
    }

    int rowOf(int id) const { return static_cast<int>(shownIds().indexOf(id)); }

    std::unique_ptr<UserListPage> page_;
    FileOpener previousOpener_;
    QStringList opened_;
};

QCoro::Task<QPixmap> recordFetch(QStringList* asked, QString value) {
    asked->append(value);
    co_return QPixmap();
}

TEST_F(UserListPageTest, CardsAndTableRowsBothAskForTheAccountsPhoto) {
    QJsonObject withPhoto = userJson(9);
    withPhoto.insert(QStringLiteral("avatar"), QStringLiteral("/uploads/avatars/9.jpg"));
    server_.on("GET", QStringLiteral("/users"), FakeReply::page(QJsonArray{withPhoto}, 1, 1, 5));
    QStringList asked;
    UserListPage* page = open(QStringLiteral("admin@korvane.example"), 600,
                              [&asked](QString value) { return recordFetch(&asked, value); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("/uploads/avatars/9.jpg")});

    asked.clear();
    page->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked.first(), QStringLiteral("/uploads/avatars/9.jpg"));
}

TEST_F(UserListPageTest, ListsFiltersAndPagesTheSeededUsers) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    EXPECT_EQ(shownIds(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(page->pagination()->summary(), QStringLiteral("12 utilisateur(s) — Page 1/3"));
    EXPECT_FALSE(page->resetButton()->isVisible());

    // Role CSI sends admin_regional.
    page->roleBox()->activated(page->roleBox()->findData(QStringLiteral("admin_regional")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds() == QList<int>{4, 9}; }));
    EXPECT_EQ(server_.requestsTo("GET", "/users").last().queryValue("role_code"),
              QStringLiteral("admin_regional"));
    EXPECT_TRUE(page->resetButton()->isVisible());

    // A search reaches the server only after the pause.
    server_.clearRequests();
    QTest::keyClicks(page->searchBar()->field(), QStringLiteral("bamba"));
    QTest::qWait(100);
    EXPECT_TRUE(server_.requestsTo("GET", "/users").isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds() == QList<int>{4}; }));

    // Reset clears the three filters and the field, and loads the list once.
    server_.clearRequests();
    page->resetButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds().size() == 5; }));
    EXPECT_TRUE(page->searchBar()->text().isEmpty());
    EXPECT_EQ(filterNotifier()->state(), UserFilterState{});
    QTest::qWait(600);  // past the search field's pause
    EXPECT_EQ(server_.requestsTo("GET", "/users").size(), 1);

    page->pagination()->setPage(1, 3, 12);
    await(userNotifier()->goToPage(3));
    waitForRows();
    EXPECT_EQ(shownIds(), (QList<int>{11, 12}));
    EXPECT_EQ(page->pagination()->summary(), QStringLiteral("12 utilisateur(s) — Page 3/3"));
}

TEST_F(UserListPageTest, TheLongestRoleChipFitsItsColumnAndASqueezedChipEndsWithAnEllipsis) {
    // The application's own font, in which the widths were chosen.
    const QFont font = QApplication::font();
    ASSERT_GT(AppFonts::load(), 0);
    // 1020 pixels: the shell's content beside its sidebar in a 1280-pixel window.
    open(QStringLiteral("admin@korvane.example"), 1020);
    const int row = rowOf(5);  // the seeded supervisor
    ASSERT_GE(row, 0);
    const QList<UserRoleBadge*> badges = inRow<UserRoleBadge>(row);
    ASSERT_EQ(badges.size(), 1);
    UserRoleBadge* badge = badges.first();
    QTest::qWait(50);  // rows are laid out on the next turns of the event loop
    EXPECT_EQ(badge->label(), QStringLiteral("Superviseur ZOLT"));
    EXPECT_EQ(badge->shownLabel(), badge->label());
    EXPECT_GE(badge->width(), badge->sizeHint().width());
    // Its column cell holds it whole: nothing runs past the cell's edge.
    EXPECT_LE(badge->geometry().right(), badge->parentWidget()->rect().right());

    UserRoleBadge squeezed(UserRole::superviseurZolt);
    squeezed.resize(squeezed.minimumSizeHint().width() + 30, squeezed.sizeHint().height());
    EXPECT_LT(squeezed.width(), squeezed.sizeHint().width());
    EXPECT_TRUE(squeezed.shownLabel().endsWith(QStringLiteral("…")));
    EXPECT_TRUE(squeezed.shownLabel().startsWith(QStringLiteral("Sup")));
    QApplication::setFont(font);
}

TEST_F(UserListPageTest, RightsFollowTheRoleCodeAndTheOwnRow) {
    struct Case {
        const char* email;
        int ownId;
        bool manages;
    };
    const Case cases[] = {{"regional@korvane.example", 4, true},
                          {"superviseur@korvane.example", 5, false}};
    for (const Case& c : cases) {
        open(QString::fromLatin1(c.email));
        EXPECT_EQ(page_->newUserButton()->isVisible(), c.manages) << c.email;
        for (int row = 0; row < 5; ++row) {
            const int id = shownIds().at(row);
            const bool own = id == c.ownId;
            EXPECT_EQ(inRow<QCheckBox>(row).first()->isEnabled(), c.manages && !own) << id;
            EXPECT_EQ(inRow<UserStatusToggle>(row).first()->isInteractive(), c.manages && !own);
            EXPECT_EQ(page_->list()->itemWidgets().at(row)->findChild<QToolButton*>("editUser") !=
                          nullptr,
                      c.manages);
            EXPECT_EQ(page_->list()->itemWidgets().at(row)->findChild<QToolButton*>("deleteUser") !=
                          nullptr,
                      c.manages && !own);
        }
        page_->pageCheckBox()->click();
        EXPECT_EQ(page_->selection().size(), c.manages ? 4 : 0) << c.email;
        page_.reset();
        await(container_.read(authProvider)->logout());
    }
    AuthState superAdmin;
    superAdmin.user = UserSession{};
    superAdmin.user->role = QStringLiteral("super_admin");
    EXPECT_FALSE(UserListPage::mayManageUsers(superAdmin));
}

TEST_F(UserListPageTest, TogglingAStatusSendsTheOppositeAndShowsTheSavedUser) {
    open(QStringLiteral("admin@korvane.example"));
    const int row = rowOf(3);
    QTest::mouseClick(inRow<UserStatusToggle>(row).first(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.requestsTo("PUT", "/users/3").isEmpty(); }));
    EXPECT_EQ(server_.requestsTo("PUT", "/users/3").first().json.toObject(),
              (QJsonObject{{"actif", 0}}));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !page_->list()->isBuilding() && !inRow<UserStatusToggle>(rowOf(3)).isEmpty() &&
               !inRow<UserStatusToggle>(rowOf(3)).first()->isActive();
    }));
}

TEST_F(UserListPageTest, BulkDeletionReportsRefusalsAndEmptiesTheSelection) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    inRow<QCheckBox>(rowOf(2)).first()->click();
    inRow<QCheckBox>(rowOf(3)).first()->click();
    await(userNotifier()->goToPage(2));
    waitForRows();
    inRow<QCheckBox>(rowOf(7)).first()->click();
    EXPECT_EQ(page->selection(), (QList<int>{2, 3, 7}));
    EXPECT_EQ(page->selectionLabel()->text(), QStringLiteral("3 sélectionné(s)"));

    server_.enqueue("DELETE", "/users/3", FakeReply::failure(403, "Refusé"));
    QString failureText;
    auto task = page->bulkDelete();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* dialog : page->findChildren<SaveProgressDialog*>()) {
            if (dialog->phase() == SaveProgressDialog::Phase::failure) {
                failureText = dialog->message();
                return true;
            }
        }
        return false;
    }));
    await(std::move(task));
    EXPECT_EQ(failureText, QStringLiteral("2 suppression(s) réussie(s), 1 échec(s)"));
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_EQ(server_.requestsTo("DELETE", "/users/2").size(), 1);
    EXPECT_EQ(server_.requestsTo("DELETE", "/users/7").size(), 1);
    EXPECT_EQ(userNotifier()->state().total, 10);
}

TEST_F(UserListPageTest, TheDeletionQuestionShowsTheNameAsTypedAndOnlyItsYesDeletes) {
    signIn(QStringLiteral("admin@korvane.example"));
    ASSERT_TRUE(await(userNotifier()->updateUser(
        3, QJsonObject{{QStringLiteral("prenom"), QStringLiteral("<b>Awa</b>")}})));
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    const QString name = page->list()->items().at(rowOf(3)).fullName();
    ASSERT_TRUE(name.contains(QStringLiteral("<b>Awa</b>")));
    const struct {
        const char* answer;
        qsizetype deletions;
    } cases[] = {{"Annuler", 0}, {"Supprimer", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        answerNextQuestion(QString::fromUtf8(c.answer), &text, &format);
        auto* remove = page->list()->itemWidgets().at(rowOf(3))->findChild<QToolButton*>(
            QStringLiteral("deleteUser"));
        ASSERT_NE(remove, nullptr);
        QTest::mouseClick(remove, Qt::LeftButton);
        // The name is markup-free text to the user, whatever it holds.
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_TRUE(text.contains(QLatin1Char('"') + name + QLatin1Char('"')))
            << text.toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server_.requestsTo("DELETE", "/users/3").size() == c.deletions; }));
    }
}

TEST_F(UserListPageTest, ClosingThePageWhileItAsksDeletesNothing) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    // The question outlives its page: the yes must not reach the server.
    page->setConfirm([this](QWidget*, const QString&, const QString&) {
        page_.reset();
        return true;
    });
    const User user = page->list()->items().at(rowOf(3));
    await(page->deleteOne(user));
    EXPECT_EQ(page_, nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(server_.requestsTo("DELETE", "/users/3").isEmpty());
}

TEST_F(UserListPageTest, ExportWritesTheDatedFileAndOpensIt) {
    UserListPage* page = open(QStringLiteral("admin@korvane.example"));
    EXPECT_EQ(UserListPage::exportFileName("pdf", QDate(2025, 3, 7)),
              QStringLiteral("liste_utilisateurs_2025-03-07.pdf"));
    EXPECT_EQ(UserListPage::exportFileName("csv", QDate(2025, 3, 7)),
              QStringLiteral("liste_utilisateurs_2025-03-07.csv"));

    ASSERT_TRUE(await(page->exportAs(QStringLiteral("csv"))));
    const RecordedRequest request = server_.requestsTo("GET", "/users/export").last();
    EXPECT_EQ(request.queryValue("format"), QStringLiteral("csv"));
    EXPECT_EQ(request.header("Accept"), QByteArray("text/csv"));
    EXPECT_TRUE(request.header("Authorization").has_value());
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_.first().endsWith(u"/liste_utilisateurs_2025-03-07.csv"))
        << opened_.first().toStdString();
    QFile file(opened_.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("id;nom;prenom"));

    // The date is the day of the export, not of the page's opening.
    clock_->advance(std::chrono::hours(24));
    ASSERT_TRUE(await(page->exportAs(QStringLiteral("pdf"))));
    EXPECT_EQ(server_.requestsTo("GET", "/users/export").last().header("Accept"),
              QByteArray("application/pdf"));
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_TRUE(opened_.last().endsWith(u"/liste_utilisateurs_2025-03-08.pdf"))
        << opened_.last().toStdString();

    server_.enqueue("GET", "/users/export", FakeReply::failure(500, "panne"));
    EXPECT_FALSE(await(page->exportAs(QStringLiteral("pdf"))));
}

TEST_F(UserListPageTest, NarrowWindowsShowCardsWithoutEditOrToggle) {
    open(QStringLiteral("admin@korvane.example"), 600);
    const QList<UserCard*> cards = page_->findChildren<UserCard*>();
    ASSERT_EQ(cards.size(), 5);
    for (UserCard* card : cards) {
        EXPECT_TRUE(card->findChildren<UserStatusToggle*>().isEmpty());
    }
    int withoutDelete = 0;
    for (UserCard* card : cards) {
        withoutDelete += card->deleteButton() == nullptr ? 1 : 0;
    }
    EXPECT_EQ(withoutDelete, 1);  // the administrator's own card
}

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
    const UserRoleBadge unknown(UserRole::fromValue(u"inconnu"), QStringLiteral("inconnu"));
    EXPECT_EQ(unknown.label(), "inconnu");
    EXPECT_EQ(unknown.colour(), QColor::fromRgba(0xFF1E8E5A));
}

TEST(UserStatusToggleWidget, ATapAsksForTheOppositeOnlyWithAnAction) {
    std::optional<bool> asked;
    UserStatusToggle toggle(true, [&](bool requested) { asked = requested; });
    toggle.resize(toggle.sizeHint());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(asked, std::optional<bool>(false));
    EXPECT_TRUE(toggle.isActive());
    UserStatusToggle readOnly(false);
    readOnly.resize(readOnly.sizeHint());
    QTest::mouseClick(&readOnly, Qt::LeftButton);
    EXPECT_FALSE(readOnly.isInteractive());
}

}  // namespace

namespace {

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
    UserAvatar loaded(user, 36, [&](QString value) {
        asked.append(value);
        return pixmapOf(photo);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.showsPhoto(); }));
    EXPECT_EQ(asked, QStringList{"/uploads/awa.jpg"});

    UserAvatar failed(user, 36, [](QString) { return pixmapOf(QPixmap()); });
    QTest::qWait(20);
    EXPECT_FALSE(failed.showsPhoto());
    EXPECT_EQ(UserAvatar::initialsFill(user), QColor(0x1E, 0x8E, 0x5A, 200));
}

}  // namespace
