// User administration as a new administrator goes through it, from the sign-in page to the
// sign-out, in the real application against the seeded fake server. With KORVANE_SCREENSHOTS naming
// a folder, the window is written there as a PNG after each step, for people to look at.
#include "app/korvane_app.h"
#include "core/notifications/notification_providers.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_mode.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "features/auth/presentation/widgets/sign_in_entrance.h"
#include "features/users/presentation/profile_page.h"
#include "features/users/presentation/settings_page.h"
#include "features/users/presentation/user_detail_page.h"
#include "features/users/presentation/user_form_page.h"
#include "features/users/presentation/user_list_page.h"
#include "features/users/presentation/widgets/settings_tile.h"
#include "features/users/presentation/widgets/theme_mode_selector.h"
#include "features/users/presentation/widgets/user_detail_section.h"
#include "main/startup.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/deferred_page.h"
#include "shared/components/filter_bar.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/image_picker.h"
#include "shared/components/image_picker_provider.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_table_view.h"
#include "shared/components/picker_field.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/shell/app_header.h"
#include "shared/shell/app_shell.h"
#include "shared/shell/profile_badge.h"
#include "shared/shell/sidebar.h"
#include "shared/shell/sidebar_entry.h"
#include "support/qt_printers.h"
#include "support/shown_page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Reports success without making a sound, so notifications raised during the walk need no audio
// device. The error strings are left untouched.
class SilentPlayer : public SoundPlayer {
  public:
    bool configure(QString*) override { return true; }
    bool replay(QString*) override { return true; }
};

// A portrait as a camera would give it: a coloured disc on white, 256 pixels square, as PNG.
QByteArray portraitPng() {
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block because it must be finished with the image before the
        // image is saved below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2E, 0x7D, 0x32));
        painter.drawEllipse(QRectF(28, 28, 200, 200));
        painter.setBrush(QColor(0xF7, 0x7F, 0x00));
        painter.drawEllipse(QRectF(88, 60, 80, 80));
    }
    QByteArray png;
    // The buffer writes straight into the byte array, so the PNG is encoded in memory and no file
    // is needed.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Answers every pick with the portrait, as the user choosing ~/Images/portrait.png would.
class PortraitPicker final : public ImagePicker {
  public:
    explicit PortraitPicker(QByteArray png) : png_(std::move(png)) {}

    // Opens no dialog and ignores both the parent and the size limit. The answer is ready as soon
    // as the coroutine is awaited.
    QCoro::Task<ImagePick> pickImage(QWidget*, qint64) override {
        ++asked;
        // The path need not exist, since the bytes travel with it. Its last part, portrait.png, is
        // the file name expected in the upload later.
        ImagePick answer = std::optional<PickedImage>(
            PickedImage{QStringLiteral("/home/awa/Images/portrait.png"), png_});
        co_return answer;
    }

    // Counts the picks, so the test can tell that one click on the button asked once.
    int asked = 0;

  private:
    QByteArray png_;
};

// Scrolls every scroll area around `widget` until it is in view, as a user scrolls to it.
void reveal(QWidget* widget) {
    // Goes on to the top after the first match, since a scroll area may sit inside another and the
    // inner one alone could leave the widget out of view.
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            area->ensureWidgetVisible(widget, 16, 16);
        }
    }
    // Lets the scrolled layout settle before a caller works out where to click.
    QTest::qWait(20);
}

void click(QWidget* widget) {
    reveal(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Types as a keyboard does; QTest spells ASCII keys only, so other letters come as key texts.
void type(QLineEdit* edit, const QString& text) {
    // The click gives the field the focus; selecting and deleting then clears what it held, so the
    // text replaces the old value instead of being added to it. On an empty field the deletion
    // does nothing.
    click(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        // In "Yéo", Y and o go through QTest, while é is sent as a press and a release that carry
        // the letter as their text.
        if (ch.unicode() < 128) {
            QTest::keyClick(edit, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &release);
    }
}

// Opens the choice's list by clicking it, then clicks the line that reads `text`.
void choose(QComboBox* box, const QString& text) {
    // findText gives -1 when no line has this text. The assertions in here leave this helper but
    // not the test that called it, so callers check HasFatalFailure afterwards.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    click(box);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    // A release right after the opening press is taken as the end of that press, as on a desktop.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The list's rows are numbered as the box's entries are, so the index found above serves for
    // both. The rectangle is in the viewport's coordinates, which is why the click goes to the
    // viewport and not to the view.
    const QRect line = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    EXPECT_EQ(box->currentText(), text);
}

// Keeps the order and any repeated name, so a comparison with a fixed list also checks the order
// in which the parts were sent.
QStringList partNames(const RecordedRequest& request) {
    QStringList names;
    for (const RecordedPart& part : request.parts) {
        names.append(part.name);
    }
    return names;
}

// The address identifies the new account during the walk: the list is searched for it, and the
// detail and the update are checked against it.
const QString kEmail = QStringLiteral("adjoua.yeo@korvane.example");
const QString kPassword = QStringLiteral("Bienvenue2025");
const QString kPosition = QStringLiteral("Ingénieure réseaux");
const QString kNewPosition = QStringLiteral("Cheffe de projet");

class UsersWalkthroughTest : public AuthFixture {
  protected:
    void SetUp() override {
        AuthFixture::SetUp();
        ASSERT_TRUE(Startup::prepareProcess());
        FakeSeedData::install(server());
        // Replaced before the application is built on this container, so the real player is not
        // created for it. The clock is still read from the container, which keeps the sound on the
        // same time as the rest.
        container().overrideProvider(notificationSoundProvider, [](ProviderContainer& c) {
            return std::make_shared<NotificationSound>(std::make_unique<SilentPlayer>(),
                                                       c.read(clockProvider));
        });
        // The container and the fixture share the same picker, so the test can read its count
        // after the page has used it.
        container().overrideWithValue<ImagePicker>(imagePickerProvider, picker_);
        // An unset variable reads as an empty string, which turns the pictures off.
        shots_ = qEnvironmentVariable("KORVANE_SCREENSHOTS");
        if (!shots_.isEmpty()) {
            QDir().mkpath(shots_);
        }
    }

    void TearDown() override {
        // The application was built on the container, so it goes first, before the base fixture
        // takes its own things down.
        app_.reset();
        AuthFixture::TearDown();
    }

    Router& router() { return app_->router(); }
    std::shared_ptr<AuthNotifier> auth() { return container().read(authProvider); }
    // Looked up afresh at each call and null when there is no shell, as can be the case before
    // sign-in; callers check it where that matters.
    AppShell* shell() { return app_->findChild<AppShell*>(); }

    // Runs the event loop until the location matches exactly, and gives false when the time runs
    // out. It tells where the router is, not that the page has loaded its data.
    bool reached(const QString& location, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return router().currentLocation() == location; }, timeoutMs);
    }

    // Writes the window, or anything shown over it, once what it shows has settled.
    void shot(const QString& name, QWidget* window = nullptr) {
        // Without a folder this returns at once, without the wait below. The steps of the test
        // must therefore do their own waiting and not lean on a picture to give them time.
        if (shots_.isEmpty()) {
            return;
        }
        QTest::qWait(400);
        QWidget* grabbed = window ? window : app_.get();
        EXPECT_TRUE(grabbed->grab().save(shots_ + QLatin1Char('/') + name)) << name.toStdString();
    }

    // A failed assertion ends this helper but not the test; the check of the location that follows
    // each call then stops the walk.
    void clickSidebarEntry(const QString& label) {
        ASSERT_NE(shell(), nullptr);
        ASSERT_NE(shell()->sidebar(), nullptr);
        SidebarEntry* entry = shell()->sidebar()->entry(label);
        ASSERT_NE(entry, nullptr) << label.toStdString();
        click(entry);
    }

    std::unique_ptr<KorvaneApp> app_;
    std::shared_ptr<PortraitPicker> picker_ = std::make_shared<PortraitPicker>(portraitPng());
    QString shots_;
};

TEST_F(UsersWalkthroughTest, AnAdministratorCreatesEditsThenSwitchesToDarkAndSignsOut) {
    app_ = std::make_unique<KorvaneApp>(container());
    app_->resize(1280, 800);
    // Without transitions a page is in place as soon as the router has moved, so the clicks that
    // follow do not land on a moving page.
    app_->router().setTransitionDurations(0, 0);
    app_->show();
    QApplication::setActiveWindow(app_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app_.get()));
    ASSERT_TRUE(settled(*auth()));

    // Sign-in page: e-mail, password, the button.
    ASSERT_TRUE(reached(QStringLiteral("/login")));
    auto* login = qobject_cast<LoginPage*>(router().currentPage());
    ASSERT_NE(login, nullptr);
    type(login->form()->email(), QStringLiteral("admin@korvane.example"));
    type(login->form()->password(), QStringLiteral("Korvane2025!"));
    click(login->form()->signIn());
    ASSERT_TRUE(reached(QStringLiteral("/dashboard")));
    // The shell and its polling may come a little after the location changes, and the sidebar is
    // needed from here on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell() && shell()->polling(); }, 5000));

    // The list, then a new account.
    clickSidebarEntry(QStringLiteral("Utilisateurs"));
    ASSERT_TRUE(reached(QStringLiteral("/utilisateurs")));
    UserListPage* list = shownPage<UserListPage>(router());
    ASSERT_NE(list, nullptr);
    // The page is there before its rows are, so an empty model means the reply has not come yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));
    click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/utilisateurs/nouveau")));
    UserFormPage* form = shownPage<UserFormPage>(router());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    // The role, region and structure lines are picked by their text below, and would not be found
    // while the lists are still loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->state().listsLoading; }, 5000));

    type(form->firstNameEdit(), QStringLiteral("Adjoua"));
    type(form->lastNameEdit(), QStringLiteral("Yéo"));
    type(form->emailEdit(), kEmail);
    type(form->phoneEdit(), QStringLiteral("+225 07 08 09 10 11"));
    type(form->positionEdit(), kPosition);
    click(form->photoField()->pickButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->photoField()->picked().has_value(); }));
    EXPECT_EQ(picker_->asked, 1);
    EXPECT_EQ(form->photoField()->shown(), PhotoField::Shown::picked);
    choose(form->roleBox(), QStringLiteral("Agent"));
    // Stops here if the role could not be chosen, since the steps below would then fail for a
    // reason that hides the first one.
    ASSERT_FALSE(HasFatalFailure());
    // The picker has other states than its choices, and its box can be driven only once these are
    // shown.
    ASSERT_EQ(form->regionPicker()->shown(), PickerField::Shown::choices);
    choose(form->regionPicker()->box(), QStringLiteral("Bouaké"));
    ASSERT_FALSE(HasFatalFailure());
    choose(form->structurePicker()->box(), QStringLiteral("CHR-BKE — Centre hospitalier régional"));
    ASSERT_FALSE(HasFatalFailure());
    type(form->passwordEdit(), kPassword);
    type(form->confirmationEdit(), kPassword);
    // Filling the form has scrolled it down, so it goes back to the top for the first picture and
    // to the submit button for the second.
    reveal(form->hero());
    shot(QStringLiteral("01-user-form-filled.png"));
    reveal(form->submitButton());
    shot(QStringLiteral("01b-user-form-bottom.png"));

    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Créer l'utilisateur"));
    click(form->submitButton());
    SaveProgressDialog* progress = nullptr;
    // The dialog is looked up again at each turn because it does not exist until the save starts.
    // The last one found stays in `progress` for the picture.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        progress = app_->findChild<SaveProgressDialog*>();
        return progress && progress->isVisible();
    }));
    shot(QStringLiteral("01c-save-progress.png"), progress);
    // The dialog shows the outcome for a moment, closes, and the form closes after it.
    ASSERT_TRUE(reached(QStringLiteral("/utilisateurs"), 15000));
    // A closed dialog may still exist as a hidden child until it is deleted, so both cases are
    // accepted.
    EXPECT_TRUE(app_->findChildren<SaveProgressDialog*>().isEmpty() ||
                !app_->findChild<SaveProgressDialog*>()->isVisible());

    const QList<RecordedRequest> posts = server().requestsTo("POST", QStringLiteral("/users"));
    // A second request would mean that one click had created the account twice.
    ASSERT_EQ(posts.size(), 1);
    const RecordedRequest& post = posts.first();
    EXPECT_TRUE(
        post.header("Content-Type").value_or(QByteArray()).startsWith("multipart/form-data"));
    // The order counts as well as the names. The password goes once, as mot_de_passe; the
    // confirmation typed in the form has no part of its own.
    EXPECT_EQ(partNames(post),
              (QStringList{"nom", "prenom", "email", "telephone", "role_code", "actif", "region_id",
                           "structure_id", "fonction", "mot_de_passe", "avatar"}));
    EXPECT_EQ(post.part("prenom")->text(), QStringLiteral("Adjoua"));
    EXPECT_EQ(post.part("nom")->text(), QStringLiteral("Yéo"));
    EXPECT_EQ(post.part("email")->text(), kEmail);
    EXPECT_EQ(post.part("telephone")->text(), QStringLiteral("+225 07 08 09 10 11"));
    EXPECT_EQ(post.part("fonction")->text(), kPosition);
    EXPECT_EQ(post.part("actif")->text(), QStringLiteral("1"));
    EXPECT_EQ(post.part("role_code")->text(), QStringLiteral("agent"));
    // The form shows names but sends identifiers: Bouaké becomes 2, and the CHR-BKE line becomes 7
    // below.
    EXPECT_EQ(post.part("region_id")->text(), QStringLiteral("2"));
    EXPECT_EQ(post.part("structure_id")->text(), QStringLiteral("7"));
    EXPECT_EQ(post.part("mot_de_passe")->text(), kPassword);
    ASSERT_TRUE(post.part("avatar").has_value());
    EXPECT_EQ(post.part("avatar")->fileName, QStringLiteral("portrait.png"));
    EXPECT_EQ(post.part("avatar")->contentType, QByteArray("image/jpeg"));
    EXPECT_EQ(post.part("avatar")->bytes, portraitPng());

    // Back on the list: the new account, looked up by name when not on the first page.
    list = shownPage<UserListPage>(router());
    ASSERT_NE(list, nullptr);
    // Gives -1 when the account is not among the loaded rows. It searches again at each call
    // because a reload or a search changes the rows and their positions.
    const auto rowOf = [&]() -> int {
        const std::vector<User>& items = list->model()->items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].email == kEmail) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Gives the list time to reload before deciding that the account is not on this page and must
    // be searched for.
    QTest::qWait(300);
    if (rowOf() < 0) {
        type(list->filterBar()->searchBar()->field(), QStringLiteral("Yéo"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf() >= 0; }, 5000));
    // A copy, not a reference: its id is needed for the detail address and the update long after
    // the list has changed.
    const User created = list->model()->items()[static_cast<std::size_t>(rowOf())];
    EXPECT_EQ(created.fullName(), QStringLiteral("Adjoua Yéo"));
    shot(QStringLiteral("02-user-created.png"));

    // Its detail.
    // A click on the row away from its check box, switch and buttons.
    ListTableView* table = list->content()->table();
    ASSERT_TRUE(table->isVisible());
    const QRect row = table->rowRect(rowOf());
    QPoint away(-1, -1);
    // Starts at the middle of the row and moves right by 4 pixels until it meets a spot that
    // belongs to no control. If there is none, the point stays at -1 and the assertion below stops
    // the test before a stray click.
    for (int x = row.center().x(); x < row.right() && away.x() < 0; x += 4) {
        if (table->zoneAt(QPoint(x, row.center().y())).kind == ListZone::Kind::none) {
            away = QPoint(x, row.center().y());
        }
    }
    ASSERT_GE(away.x(), 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, away);
    const QString detailLocation = QStringLiteral("/utilisateurs/%1").arg(created.id);
    ASSERT_TRUE(reached(detailLocation));
    UserDetailPage* detail = shownPage<UserDetailPage>(router());
    ASSERT_NE(detail, nullptr);
    // The location changes before the account has loaded, and the sheet's rows are read only once
    // the content is shown.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail->screen()->frame()->body() == DetailFrame::Body::content; }, 5000));
    DetailSheet* sheet = detail->screen()->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rowValue(QStringLiteral("Email")), kEmail);
    EXPECT_EQ(sheet->rowValue(QStringLiteral("Fonction")), kPosition);
    EXPECT_EQ(sheet->rowValue(QStringLiteral("Rôle")), QStringLiteral("Agent"));
    shot(QStringLiteral("03-user-detail.png"));

    // Its edit: a new position.
    QPushButton* edit = sheet->button(QStringLiteral("editUser"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Modifier"));
    click(edit);
    ASSERT_TRUE(reached(detailLocation + QStringLiteral("/modifier")));
    form = shownPage<UserFormPage>(router());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->state().listsLoading; }, 5000));
    // The form must start from the saved values, since the update checked below sends the e-mail
    // too although it is not typed again.
    EXPECT_EQ(form->positionEdit()->text(), kPosition);
    type(form->positionEdit(), kNewPosition);
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Mettre à jour"));
    click(form->submitButton());
    // An edit goes back to the account's detail, where a creation went back to the list.
    ASSERT_TRUE(reached(detailLocation, 15000));
    const QList<RecordedRequest> puts =
        server().requestsTo("PUT", QStringLiteral("/users/%1").arg(created.id));
    ASSERT_EQ(puts.size(), 1);
    const QJsonObject put = puts.first().json.toObject();
    EXPECT_EQ(put.value(QStringLiteral("fonction")).toString(), kNewPosition);
    EXPECT_EQ(put.value(QStringLiteral("email")).toString(), kEmail);
    // The password was left alone, so it must be absent from the update, not sent as an empty
    // value.
    EXPECT_FALSE(put.contains(QStringLiteral("mot_de_passe")));
    detail = shownPage<UserDetailPage>(router());
    ASSERT_NE(detail, nullptr);
    // The detail may first show the old position or no sheet at all, so the sheet is fetched again
    // at each turn instead of being kept.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            DetailSheet* shown = detail->screen()->sheet();
            return shown && shown->rowValue(QStringLiteral("Fonction")) == kNewPosition;
        },
        5000));
    shot(QStringLiteral("04-user-edited.png"));

    // Settings, the profile by the header's badge, settings again.
    clickSidebarEntry(QStringLiteral("Paramètres"));
    ASSERT_TRUE(reached(QStringLiteral("/parametres")));
    SettingsPage* settings = shownPage<SettingsPage>(router());
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->themeSelector(), nullptr);
    // The walk must begin in light, or the switch to dark below would prove nothing.
    EXPECT_FALSE(app_->themeController()->isDark());
    shot(QStringLiteral("05-settings-light.png"));
    click(shell()->header()->profileBadge());
    ASSERT_TRUE(reached(QStringLiteral("/profile")));
    ASSERT_NE(shownPage<ProfilePage>(router()), nullptr);
    shot(QStringLiteral("05b-profile.png"));
    clickSidebarEntry(QStringLiteral("Paramètres"));
    ASSERT_TRUE(reached(QStringLiteral("/parametres")));
    settings = shownPage<SettingsPage>(router());
    ASSERT_NE(settings, nullptr);

    // Dark: the whole application follows at once, the page stays, the choice is kept.
    QAbstractButton* dark = settings->themeSelector()->button(ThemeMode::dark);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->text(), QStringLiteral("Sombre"));
    click(dark);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app_->themeController()->isDark(); }));
    const QColor darkWindow = AppTheme::darkTheme().palette.color(QPalette::Window);
    // If both themes had the same window colour, the palette checks below would pass without a
    // switch.
    EXPECT_NE(darkWindow, AppTheme::lightTheme().palette.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkWindow);
    EXPECT_EQ(app_->palette().color(QPalette::Window), darkWindow);
    EXPECT_EQ(shell()->palette().color(QPalette::Window), darkWindow);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/parametres"));
    // The same pointer as before the click: the page was restyled in place and not built again.
    EXPECT_EQ(shownPage<SettingsPage>(router()), settings);
    EXPECT_EQ(settings->themeSelector()->mode(), ThemeMode::dark);
    // Storing the choice may end after the colours have changed, so the preference is polled until
    // it reads dark.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return await(container()
                         .read(preferencesProvider)
                         ->getString(QString::fromLatin1(kThemeModePreferenceKey))) ==
               std::optional<QString>(QStringLiteral("dark"));
    }));
    shot(QStringLiteral("06-settings-dark.png"));

    // The pages of the walk once more, dark, for people to look at.
    if (!shots_.isEmpty()) {
        clickSidebarEntry(QStringLiteral("Utilisateurs"));
        ASSERT_TRUE(reached(QStringLiteral("/utilisateurs")));
        shot(QStringLiteral("06b-users-dark.png"));
        // Pushed straight from the router, as the row and button clicks have been tested above and
        // these pages are visited only for their pictures.
        router().push(detailLocation);
        shot(QStringLiteral("06c-user-detail-dark.png"));
        router().push(QStringLiteral("/utilisateurs/nouveau"));
        UserFormPage* darkForm = shownPage<UserFormPage>(router());
        ASSERT_NE(darkForm, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !darkForm->state().listsLoading; }, 5000));
        reveal(darkForm->roleBox());
        shot(QStringLiteral("06e-user-form-dark.png"));
        click(shell()->header()->profileBadge());
        ASSERT_TRUE(reached(QStringLiteral("/profile")));
        shot(QStringLiteral("06d-profile-dark.png"));
        clickSidebarEntry(QStringLiteral("Paramètres"));
        ASSERT_TRUE(reached(QStringLiteral("/parametres")));
        // The walk left the settings page and came back, so the earlier pointer may no longer be
        // valid; the sign-out below uses this one.
        settings = shownPage<SettingsPage>(router());
        ASSERT_NE(settings, nullptr);
    }

    // Sign-out: the tile, then the question, answered in its own dialog.
    SettingsTile* signOut = settings->tile(QStringLiteral("Se déconnecter"));
    ASSERT_NE(signOut, nullptr);
    QString question;
    bool answered = false;
    // The click on the tile may not return while the question is open. A timer keeps firing inside
    // the dialog's own event loop, so it can find the question and answer it from there.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible() || answered) {
                continue;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Se déconnecter")) {
                    // Set before the picture is taken: its wait runs the event loop, so the timer
                    // can fire again in the meantime, and without this mark the question would be
                    // answered twice.
                    answered = true;
                    // Title and text are joined by a bar so that one comparison covers both. They
                    // are copied now because the box may be gone once the button is clicked.
                    question = box->windowTitle() + QLatin1Char('|') + box->text();
                    shot(QStringLiteral("07a-sign-out-question.png"), box);
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        }
    });
    answer.start();
    click(signOut);
    // Covers both cases: the click returned after the answer, or it returned at once and the timer
    // has yet to find the question.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    answer.stop();
    EXPECT_EQ(question, QStringLiteral("Déconnexion|Voulez-vous vraiment vous déconnecter ?"));
    ASSERT_TRUE(reached(QStringLiteral("/login")));
    EXPECT_NE(qobject_cast<LoginPage*>(router().currentPage()), nullptr);
    EXPECT_FALSE(router().isShellShown());
    EXPECT_FALSE(auth()->state().isAuthenticated);
    EXPECT_FALSE(auth()->state().user.has_value());
    // The stored session may be cleared a little after the sign-in page appears, so this is
    // polled, not read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return storageEmpty(); }));
    // The server must be told of the sign-out exactly once, besides the session being cleared on
    // this side.
    EXPECT_EQ(server().requestsTo("POST", QStringLiteral("/auth/logout")).size(), 1);
    if (!shots_.isEmpty()) {
        // The window manager hands the focus back once the question is gone; the sign-in page's
        // entrance plays only in an active window.
        QApplication::setActiveWindow(app_.get());
        auto* signIn = qobject_cast<LoginPage*>(router().currentPage());
        ASSERT_NE(signIn, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return signIn->entrance()->isFinished(); }, 5000));
    }
    shot(QStringLiteral("07-signed-out.png"));
}

}  // namespace
