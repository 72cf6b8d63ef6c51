#include "features/users/presentation/profile_page.h"
#include "core/theme/tone_colours.h"

#include "account_pages_fixture.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "l10n/app_localizations.h"
#include "shared/components/clamped_text.h"
#include "shared/components/detail_frame.h"
#include "shared/components/detail_screen.h"
#include "shared/components/detail_sheet.h"
#include "support/coro.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;

QCoro::Task<QPixmap> pixmapFromServer(std::shared_ptr<ApiClient> client, QString path) {
    const ApiResult<QByteArray> bytes = co_await client->getBytes(path);
    if (!bytes) {
        co_return QPixmap();
    }
    QPixmap pixmap;
    pixmap.loadFromData(*bytes);
    co_return pixmap;
}

QByteArray pngBytes() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QStringList labelsOf(const QList<QPair<QString, QString>>& rows) {
    QStringList labels;
    for (const auto& row : rows) {
        labels << row.first;
    }
    return labels;
}

QString valueOf(const QList<QPair<QString, QString>>& rows, const QString& label) {
    for (const auto& row : rows) {
        if (row.first == label) {
            return row.second;
        }
    }
    return QStringLiteral("<none>");
}

// Every text the widget draws: its labels' and clamped texts'.
QStringList textsOf(const QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const ClampedText* text : widget->findChildren<ClampedText*>()) {
        texts << text->text();
    }
    return texts;
}

QColor roleBadgeColour(const ProfilePage* page) {
    const QList<ListChip>& badges = page->sheet()->description().hero.badges;
    return badges.isEmpty() ? QColor() : badges.first().colour;
}

class ProfilePageTest : public AccountPagesFixture {
  protected:
    void TearDown() override { page_.reset(); }

    ProfilePage* open(const UserSession& session, bool withPhotos = false) {
        page_.reset();
        auto auth = signInAs(session);
        ProfilePage::Dependencies deps{auth, &navigator_, {}};
        if (withPhotos) {
            std::shared_ptr<ApiClient> client = container().read(apiClientProvider);
            deps.fetchAvatar = [client](QString value) {
                return pixmapFromServer(client, std::move(value));
            };
        }
        page_ = std::make_unique<ProfilePage>(std::move(deps));
        page_->resize(1100, 900);
        page_->show();
        return page_.get();
    }

    std::unique_ptr<ProfilePage> page_;
};

TEST_F(ProfilePageTest, OptionalRowsShowOnlyWithAValue) {
    struct Case {
        const char* name;
        std::optional<QString> telephone;
        std::optional<QString> fonction;
        std::optional<QString> matricule;
        QStringList labels;
    };
    const QString phone = QStringLiteral("+225 07 00 00 07");
    const QString job = QStringLiteral("Technicienne");
    const QString number = QStringLiteral("KV-0007");
    const Case cases[] = {
        {"all present",
         phone,
         job,
         number,
         {"Email", "Téléphone", "Fonction", "Matricule", "Rôle"}},
        {"empty telephone", QString(), job, number, {"Email", "Fonction", "Matricule", "Rôle"}},
        {"no telephone", std::nullopt, job, number, {"Email", "Fonction", "Matricule", "Rôle"}},
        {"empty job title", phone, QString(), number, {"Email", "Téléphone", "Matricule", "Rôle"}},
        {"empty staff number", phone, job, QString(), {"Email", "Téléphone", "Fonction", "Rôle"}},
        {"none of the three", QString(), std::nullopt, QString(), {"Email", "Rôle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSession s = session(QStringLiteral("chef_service"));
        s.telephone = c.telephone;
        s.fonction = c.fonction;
        s.matricule = c.matricule;
        ProfilePage* page = open(s);
        EXPECT_EQ(labelsOf(page->rows()), c.labels);
        EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Email")), s.email);
        EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Rôle")), QStringLiteral("CSIA"));
        // The rows on screen are the same ones; the others are not drawn at all.
        for (const char* label : {"Email", "Téléphone", "Fonction", "Matricule", "Rôle"}) {
            const QString shown = page->sheet()->rowValue(QString::fromUtf8(label));
            EXPECT_EQ(shown.isEmpty(), !c.labels.contains(QString::fromUtf8(label))) << label;
        }
    }
    const auto& rows = page_->rows();
    EXPECT_EQ(valueOf(rows, QStringLiteral("Email")),
              QStringLiteral("awa.kouassi@korvane.example"));
}

TEST_F(ProfilePageTest, TheBannerShowsTheNameTheEmailAndTheRole) {
    UserSession s = session(QStringLiteral("admin_regional"));
    s.prenom = QStringLiteral(" Awa");
    ProfilePage* page = open(s);
    const QStringList heroTexts = textsOf(page->sheet()->hero());
    EXPECT_TRUE(heroTexts.contains(QStringLiteral("Awa Kouassi")))
        << heroTexts.join(u'|').toStdString();
    EXPECT_TRUE(heroTexts.contains(QStringLiteral("awa.kouassi@korvane.example")));
    EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Téléphone")),
              QStringLiteral("+225 07 00 00 07"));
    EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Fonction")),
              QStringLiteral("Directrice des systèmes d'information"));
    EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Matricule")), QStringLiteral("KV-0007"));
    EXPECT_EQ(page->sheet()->badgeTexts(), QStringList{QStringLiteral("CSI")});
    EXPECT_EQ(roleBadgeColour(page), ToneColours::of(Tone::accent));
}

TEST_F(ProfilePageTest, AnUnknownRoleCodeShowsTheCodeItselfInGreen) {
    ProfilePage* page = open(session(QStringLiteral("technicien_reseau")));
    EXPECT_EQ(page->sheet()->badgeTexts(), QStringList{QStringLiteral("technicien_reseau")});
    EXPECT_EQ(roleBadgeColour(page), ToneColours::of(Tone::success));
    EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Rôle")), QStringLiteral("technicien_reseau"));
}

TEST_F(ProfilePageTest, BadgeColoursAreTheProfilesOwn) {
    struct Case {
        const char* code;
        Tone tone;
    };
    const Case cases[] = {
        {"admin_national", Tone::danger},
        {"super_admin", Tone::danger},
        {"superviseur_zolt", Tone::danger},
        {"admin_regional", Tone::accent},
        {"admin", Tone::accent},
        {"chef_service", Tone::info},
        {"agent", Tone::success},
        {"viewer", Tone::success},
        {"", Tone::success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ProfilePage::roleColour(QString::fromLatin1(c.code)), ToneColours::of(c.tone));
    }
    // The supervisor is in the national administrators' tone on the profile while the user list
    // shows its own.
    ProfilePage* page = open(session(QStringLiteral("superviseur_zolt")));
    EXPECT_EQ(roleBadgeColour(page), ToneColours::of(Tone::danger));
    EXPECT_EQ(page->sheet()->badgeTexts(), QStringList{QStringLiteral("Superviseur ZOLT")});
    EXPECT_NE(roleBadgeColour(page), UserRoleBadge::colourOf(UserRole::superviseurZolt));
}

TEST_F(ProfilePageTest, TheProfileFormOpensWithAUserBuiltFromTheSession) {
    struct Case {
        const char* name;
        std::optional<QString> structureId;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"numeric", QStringLiteral("7"), 7},
        {"not a number", QStringLiteral("DREN-7"), std::nullopt},
        {"empty", QString(), std::nullopt},
        {"missing", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSession s = session(QStringLiteral("agent"));
        s.structureId = c.structureId;
        s.avatar = QStringLiteral("/storage/avatars/7.png");
        ProfilePage* page = open(s);
        navigator_.moves.clear();
        QTest::mouseClick(page->editButton(), Qt::LeftButton);
        ASSERT_EQ(navigator_.summary(), QStringList{QStringLiteral("push /profile/modifier")});
        const User* user = std::any_cast<User>(&navigator_.moves.first().extra);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->structureId, c.expected);
        User expected;
        expected.id = 7;
        expected.nom = QStringLiteral("Kouassi");
        expected.prenom = QStringLiteral("Awa");
        expected.email = QStringLiteral("awa.kouassi@korvane.example");
        expected.telephone = QStringLiteral("+225 07 00 00 07");
        expected.roleId = 1;
        expected.roleCode = QStringLiteral("agent");
        expected.regionId = 2;
        expected.structureId = c.expected;
        expected.matricule = QStringLiteral("KV-0007");
        expected.fonction = QStringLiteral("Directrice des systèmes d'information");
        expected.avatar = QStringLiteral("/storage/avatars/7.png");
        expected.actif = true;
        expected.mfaActif = false;
        EXPECT_EQ(*user, expected);
    }
}

TEST_F(ProfilePageTest, ThePasswordButtonReplacesTheLocation) {
    ProfilePage* page = open(session());
    QTest::mouseClick(page->passwordButton(), Qt::LeftButton);
    EXPECT_EQ(navigator_.summary(), QStringList{QStringLiteral("go /password")});
}

TEST_F(ProfilePageTest, ThePhotoComesFromTheServerAndAFailureShowsTheInitials) {
    server_->on("GET", QStringLiteral("/storage/avatars/7.png"),
                FakeReply::raw(200, pngBytes(), "image/png").after(300ms));
    server_->on("GET", QStringLiteral("/storage/avatars/broken.png"),
                FakeReply::raw(200, QByteArrayLiteral("not an image"), "image/png"));
    struct Case {
        const char* name;
        std::optional<QString> avatar;
        bool photo;
        bool asked;
    };
    const Case cases[] = {
        {"loaded", QStringLiteral("/storage/avatars/7.png"), true, true},
        {"missing on the server", QStringLiteral("/storage/avatars/none.png"), false, true},
        {"not an image", QStringLiteral("/storage/avatars/broken.png"), false, true},
        {"empty", QString(), false, false},
        {"none", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server_->requests().size();
        UserSession s = session();
        s.avatar = c.avatar;
        ProfilePage* page = open(s, true);
        const QPointer<UserAvatar> avatar = page->avatar();
        ASSERT_TRUE(avatar);
        // The initials while the photo is on its way, and when it does not come.
        EXPECT_FALSE(avatar->showsPhoto());
        if (c.photo) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return avatar && avatar->showsPhoto(); }, 3000));
        } else {
            QTest::qWait(400);
            EXPECT_FALSE(avatar->showsPhoto());
        }
        EXPECT_EQ(server_->requests().size() > before, c.asked);
    }
    EXPECT_FALSE(server_->requestsTo("GET", QStringLiteral("/storage/avatars/none.png")).isEmpty());
}

TEST_F(ProfilePageTest, APageClosedWhileThePhotoLoadsIsLeftAlone) {
    server_->on("GET", QStringLiteral("/storage/avatars/7.png"),
                FakeReply::raw(200, pngBytes(), "image/png").after(200ms));
    UserSession s = session();
    s.avatar = QStringLiteral("/storage/avatars/7.png");
    open(s, true);
    page_.reset();
    QTest::qWait(400);
    EXPECT_EQ(server_->requestsTo("GET", QStringLiteral("/storage/avatars/7.png")).size(), 1);
}

TEST_F(ProfilePageTest, WithoutASignedInUserOnlyTheNoticeShows) {
    ProfilePage* page = open(session());
    EXPECT_EQ(page->screen()->frame()->body(), DetailFrame::Body::content);
    auto auth = container().read(authProvider);
    await(auth->logout());
    EXPECT_EQ(page->screen()->frame()->body(), DetailFrame::Body::notFound);
    EXPECT_EQ(page->screen()->frame()->notFoundLabel()->text(),
              QStringLiteral("Utilisateur non connecté"));
    EXPECT_TRUE(page->rows().isEmpty());
    EXPECT_EQ(page->editButton(), nullptr);
    QTest::qWait(0);
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isVisibleTo(page)) << button->text().toStdString();
    }
}

TEST_F(ProfilePageTest, AnEditedSessionIsShownWithoutAStepOfThePage) {
    ProfilePage* page = open(session());
    QJsonObject user{{"id", 7},
                     {"email", "awa.kouassi@korvane.example"},
                     {"nom", "Kouassi"},
                     {"prenom", "Awa-Marie"},
                     {"role_code", "admin_national"},
                     {"telephone", "+225 01 02 03 04"},
                     {"fonction", ""}};
    server_->on("GET", QStringLiteral("/auth/verify"), FakeReply::envelope(user));
    await(container().read(authProvider)->refreshUser());
    EXPECT_TRUE(textsOf(page->sheet()->hero()).contains(QStringLiteral("Awa-Marie Kouassi")));
    EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Téléphone")),
              QStringLiteral("+225 01 02 03 04"));
    EXPECT_EQ(valueOf(page->rows(), QStringLiteral("Fonction")), QStringLiteral("<none>"));
}

TEST_F(ProfilePageTest, EnglishTextsComeFromTheTwins) {
    const auto english = lookupAppLocalizations(QStringLiteral("en"));
    ASSERT_TRUE(english.has_value());
    ScopedLocalizations scoped(**english);
    ProfilePage* page = open(session());
    EXPECT_EQ(labelsOf(page->rows()),
              (QStringList{"Email", "Phone", "Position", "Staff number", "Role"}));
    EXPECT_EQ(page->editButton()->text(), QStringLiteral("Edit profile"));
    EXPECT_EQ(page->passwordButton()->text(), QStringLiteral("Change password"));
    await(container().read(authProvider)->logout());
    EXPECT_EQ(page->screen()->frame()->notFoundLabel()->text(),
              QStringLiteral("User not signed in"));
}

}  // namespace
