/*
 * Checks the catalogue's list page and form page as real widgets, with the grouping, search and
 * order-reading functions called directly. Pages get a notifier from the fixture, which talks to a
 * fake server, and recorders in place of the navigator and the snack bars. A test scripts the
 * replies, opens a page, acts on its widgets, then reads the requests sent, the notifier's state
 * and what the recorders kept. Replies are registered before a page opens or a form saves, and
 * results of network calls are waited for with qWaitFor.
 */
#include "core/router/navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/color_scheme.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/software/presentation/software_card.h"
#include "features/software/presentation/software_form_page.h"
#include "features/software/presentation/software_list_page.h"
#include "shared/components/clamped_text.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/filter_bar.h"
#include "shared/components/form_field.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/premium/premium_empty_state.h"
#include "software_fixture.h"
#include "support/recording_snack_bars.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Keeps what a page asks for and moves nowhere, so the page under test stays open after a pop and
// can still be inspected. The items of extras match those of pushed by index; the extra given to
// go() is dropped.
class RecordingNavigator final : public Navigator {
  public:
    void go(const QString& location, std::any) override { gone.append(location); }
    void push(const QString& location, std::any extra) override {
        pushed.append(location);
        extras.append(extra);
    }
    void pop() override { ++pops; }
    bool canPop() const override { return true; }
    QString currentLocation() const override { return {}; }

    QStringList gone, pushed;
    QList<std::any> extras;
    int pops = 0;
};

// A session whose permissions are fixed at construction. Listeners are discarded, so a page is
// never told of a change: a test that wants other rights opens a new page.
class SoftwareTestSession final : public SessionSource {
  public:
    explicit SoftwareTestSession(QStringList permissions) {
        UserSession s;
        s.id = 1;
        s.permissions = std::move(permissions);
        session_ = s;
    }
    std::optional<UserSession> currentSession() const override { return session_; }
    void listenSession(QObject*, Listener) override {}
    QCoro::Task<void> refreshSession() override { co_return; }

  private:
    std::optional<UserSession> session_;
};

Software entry(int id, const QString& nom, SoftwareCategory category, bool pinned = false,
               const QString& description = {}) {
    Software s;
    s.id = id;
    s.nom = nom;
    s.categorie = category;
    s.enTete = pinned;
    s.url = QStringLiteral("https://example.org/%1").arg(id);
    if (!description.isEmpty()) {
        s.description = description;
    }
    return s;
}

QStringList namesOf(const QList<Software>& list) {
    QStringList out;
    for (const Software& s : list) {
        out.append(s.nom);
    }
    return out;
}

using Section = SoftwareListPage::Section;
using C = SoftwareCategory;

TEST(SoftwareSections, PinnedEntriesShowOnlyInTheirOwnSectionThenCategoriesInOrder) {
    const QList<Software> all = {
        entry(1, "PuTTY", C::reseaux),         entry(2, "KeePass", C::securite, true),
        entry(3, "7-Zip", C::systeme),         entry(4, "Nmap", C::securite),
        entry(5, "KORVANE", C::korvane, true),
    };
    // An empty query filters nothing out. The five entries give four sections: the pinned one,
    // then systeme, reseaux and securite. The korvane category gets none of its own, since its one
    // entry is pinned.
    const QList<Section> sections = SoftwareListPage::sectionsOf(all, QString());
    ASSERT_EQ(sections.size(), 4);
    // A section without a category is the pinned one.
    EXPECT_FALSE(sections[0].category);
    // Pinned entries of different categories share one section and keep the order of the input.
    EXPECT_EQ(namesOf(sections[0].entries), (QStringList{"KeePass", "KORVANE"}));
    // PuTTY comes before 7-Zip in the input, yet systeme leads reseaux: sections follow the
    // categories' own order, not that of the entries.
    EXPECT_EQ(sections[1].category, C::systeme);
    EXPECT_EQ(sections[2].category, C::reseaux);
    EXPECT_EQ(sections[3].category, C::securite);
    // The pinned KeePass is not counted among the security tools.
    EXPECT_EQ(namesOf(sections[3].entries), (QStringList{"Nmap"}));

    const QList<Section> pinnedOnly =
        SoftwareListPage::sectionsOf({entry(2, "KeePass", C::securite, true)}, QString());
    // Categories left without entries make no empty section.
    ASSERT_EQ(pinnedOnly.size(), 1);
    EXPECT_FALSE(pinnedOnly[0].category);
}

TEST(SoftwareSections, TheSearchIgnoresCaseAndLooksOnlyAtNameAndDescription) {
    const Software vlc = entry(1, "vlc", C::systeme, false, "Lecteur MULTIMÉDIA");
    struct Case {
        const char* query;  // as typed
        bool found;
    };
    const Case cases[] = {
        {"VLC", true},       {"multimédia", true},
        {"lecteur m", true}, {"example", false},  // only in the link
        {"systeme", false},                       // only the category
        {" vlc", false},                          // spaces count
    };
    for (const Case& c : cases) {
        // The query is passed already in lower case, while the stored description has capitals:
        // matches() has to fold the entry's text itself. "multimédia" against "MULTIMÉDIA" shows
        // that this covers accented letters too.
        EXPECT_EQ(SoftwareListPage::matches(vlc, QString::fromUtf8(c.query).toLower()), c.found)
            << c.query;
    }
}

class SoftwareListPageTest : public SoftwareFixture {
  protected:
    // Builds the page with the given rights and returns once its cards are shown. It needs a GET
    // reply holding at least one entry, or the wait runs out. The pointer returned belongs to
    // page_ and dies when page_ is reset or opened again.
    SoftwareListPage* open(QStringList permissions, int width = 1280) {
        softwares_ = notifier();
        session_ = std::make_shared<SoftwareTestSession>(std::move(permissions));
        page_ = std::make_unique<SoftwareListPage>(
            SoftwareListPage::Dependencies{softwares_, session_, &navigator_, &snackBars_});
        // Links are collected here instead of being handed to the desktop.
        page_->setOpenUrl([this](const QUrl& url) { opened_.append(url); });
        page_->resize(width, 900);
        page_->show();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // The cards and the request are both asked for, since a notifier that has not begun
            // its load is not loading either.
            return !server_.requestsTo("GET", "/logiciels").isEmpty() &&
                   !softwares_->state().isLoading && !page_->cards().isEmpty();
        }));
        return page_.get();
    }

    void SetUp() override {
        SoftwareFixture::SetUp();
        // The third entry's link has no scheme, which makes it the one that a download must
        // refuse.
        QJsonObject bare = softwareJson(3, "Outil", "maintenance");
        bare.insert("url", "www.outil.example/setup.exe");
        server_.on("GET", "/logiciels",
                   FakeReply::envelope(QJsonArray{softwareJson(1, "KORVANE", "korvane", true),
                                                  softwareJson(2, "KeePass", "securite", true),
                                                  bare, softwareJson(4, "Nmap", "securite")}));
    }

    std::shared_ptr<SoftwareNotifier> softwares_;
    std::shared_ptr<SoftwareTestSession> session_;
    RecordingNavigator navigator_;
    RecordingSnackBars snackBars_;
    QList<QUrl> opened_;
    // Declared last, so it is destroyed first: the page holds plain pointers to navigator_ and
    // snackBars_, which must outlive it.
    std::unique_ptr<SoftwareListPage> page_;
};

TEST_F(SoftwareListPageTest, EveryoneDownloadsOnlyManagersEditAndDelete) {
    SoftwareListPage* page = open({});
    EXPECT_FALSE(page->createButton()->isVisibleTo(page));
    for (SoftwareCard* card : page->cards()) {
        EXPECT_EQ(card->editButton(), nullptr);
        EXPECT_EQ(card->deleteButton(), nullptr);
        EXPECT_NE(card->downloadButton(), nullptr);
    }
    // Each pair is a section's title and its count. The pinned section shows no count; Sécurité
    // shows 1 because KeePass is pinned, leaving Nmap.
    EXPECT_EQ(page->sectionHeaders(),
              (QList<QPair<QString, QString>>{
                  {"KORVANE", ""}, {"Sécurité", "1"}, {"Maintenance & diagnostic", "1"}}));

    // This ends the first page and leaves the local pointer dangling until the next line sets it
    // again.
    page_.reset();
    page = open({QStringLiteral("logiciels.gerer")});
    EXPECT_TRUE(page->createButton()->isVisibleTo(page));
    for (SoftwareCard* card : page->cards()) {
        ASSERT_NE(card->editButton(), nullptr);
        EXPECT_TRUE(card->editButton()->isEnabled());
    }
    page->createButton()->click();
    EXPECT_EQ(navigator_.pushed, (QStringList{"/documents/logiciels/nouveau"}));
}

TEST_F(SoftwareListPageTest, CardsAreWhiteInBothThemes) {
    SoftwareListPage* page = open({});
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        // Lets the events caused by the theme change be handled before the cards are grabbed.
        QApplication::processEvents();
        // Cards keep the light look on the dark page too.
        const ColorScheme scheme = ColorScheme::light();
        for (SoftwareCard* card : page->cards()) {
            SCOPED_TRACE(card->software().nom.toStdString());
            const QImage shot = card->grab().toImage();
            // Inside the frame, below the icon's tile: the card's own surface.
            const QPoint inside(8, shot.height() - 8);
            EXPECT_EQ(shot.pixelColor(inside).rgb(), scheme.surface.rgb());
            // The tile is tinted apart from the surface.
            const QWidget* tile = card->findChild<QWidget*>(QStringLiteral("softwareIcon"));
            ASSERT_NE(tile, nullptr);
            // A widget's geometry is relative to its parent, so this point falls on the tile in
            // the picture as long as the tile is a direct child of the card.
            EXPECT_NE(shot.pixelColor(tile->geometry().topLeft() + QPoint(8, 8)).rgb(),
                      scheme.surface.rgb());
        }
    }
    // The theme belongs to the whole application, so the light one is put back for the tests that
    // follow.
    AppTheme::apply(AppTheme::lightTheme());
}

TEST_F(SoftwareListPageTest, ADownloadOpensOnlyAWebLink) {
    SoftwareListPage* page = open({});
    for (SoftwareCard* card : page->cards()) {
        card->download();
    }
    // Of the four cards, Outil is refused for its link without a scheme and says so in a snack
    // bar; the other three open.
    EXPECT_EQ(opened_.size(), 3);
    ASSERT_EQ(snackBars_.shown.size(), 1);
    EXPECT_EQ(snackBars_.shown[0].first, QStringLiteral("Lien invalide pour Outil"));
}

TEST_F(SoftwareListPageTest, ASearchThatFindsNothingQuotesWhatWasTyped) {
    SoftwareListPage* page = open({});
    QTest::keyClicks(page->filterBar()->searchBar()->field(), QStringLiteral("ZZtop"));
    // Read without waiting: the page filters the entries it already holds as the text changes. The
    // title below keeps the capitals typed, although the search ignores case.
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::empty);
    EXPECT_EQ(page->emptyState()->titleText()->text(),
              QStringLiteral("Aucun résultat pour « ZZtop »"));
    page->filterBar()->searchBar()->field()->clear();
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::content);
}

// A deletion kept for later is said as queued, not as a failure, and the entry stays listed.
TEST_F(SoftwareListPageTest, ADeletionQueuedOfflineIsSaidAsQueued) {
    // The page is built by hand here because open() waits for a request to the fake server, and
    // this repository never sends one.
    softwares_ = std::make_shared<SoftwareNotifier>(std::make_shared<SoftwareQueuingRepository>());
    session_ =
        std::make_shared<SoftwareTestSession>(QStringList{QStringLiteral("logiciels.gerer")});
    page_ = std::make_unique<SoftwareListPage>(
        SoftwareListPage::Dependencies{softwares_, session_, &navigator_, &snackBars_});
    // Answers yes at once, so no dialog has to be driven.
    page_->setConfirm([](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> { co_return true; });
    page_->resize(1280, 900);
    page_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->cards().size() == 1; }));
    ASSERT_NE(page_->cards()[0]->deleteButton(), nullptr);
    page_->cards()[0]->deleteButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_.shown.isEmpty(); }));
    EXPECT_EQ(snackBars_.shown[0].first,
              QStringLiteral("Suppression mise en file d'attente pour synchronisation"));
    EXPECT_EQ(snackBars_.shown[0].second, SnackBarKind::info);
    // The entry is still on the server until the queue is sent, so its card must not disappear.
    EXPECT_EQ(page_->cards().size(), 1);
}

class SoftwareFormPageTest : public SoftwareFixture {
  protected:
    // Opens the form for a new entry, or for the one given. The notifier is kept in softwares_ so
    // that a test can read its state after a save; reachable is passed on to the fixture's
    // notifier().
    std::unique_ptr<SoftwareFormPage> open(std::optional<Software> editing = {},
                                           bool reachable = true) {
        softwares_ = notifier(reachable);
        auto page = std::make_unique<SoftwareFormPage>(
            SoftwareFormPage::Dependencies{softwares_, &navigator_, &snackBars_},
            std::move(editing));
        page->resize(800, 900);
        page->show();
        return page;
    }
    std::shared_ptr<SoftwareNotifier> softwares_;
    RecordingNavigator navigator_;
    RecordingSnackBars snackBars_;
};

TEST_F(SoftwareFormPageTest, TheRulesRefuseBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        QString nom, url;
        QString nomError, urlError;
    };
    const Case cases[] = {
        {"a name of spaces", "   ", "https://x.org", "Le nom est requis", ""},
        {"no link", "7-Zip", "  ", "", "Le lien est requis"},
        {"a link without a scheme", "7-Zip", "www.7-zip.org/a/7z.exe", "", "URL invalide"},
        {"a scheme the catalogue does not open", "7-Zip", "file:///C:/outil.exe", "",
         "URL invalide"},
    };
    // A new page for each case keeps the errors of one from showing in the next. The field that is
    // right must stay without an error, which the empty expected texts check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        page->nameEdit()->setText(c.nom);
        page->urlEdit()->setText(c.url);
        page->saveButton()->click();
        EXPECT_EQ(page->form().field("nom")->error(), c.nomError);
        EXPECT_EQ(page->form().field("url")->error(), c.urlError);
    }
    // Leaves a request sent by mistake the time to reach the server, as the check below could
    // otherwise pass too early.
    QTest::qWait(20);
    EXPECT_TRUE(server_.requestsTo("POST", "/logiciels").isEmpty());
}

TEST(SoftwareFormOrder, TheOrderTypedOrTen) {
    struct Case {
        const char* text;
        int expected;
    };
    // Text that is not a whole number gives 10, and "3.5" is not cut to 3. Spaces around the
    // digits are dropped, and a negative order is kept as typed.
    const Case cases[] = {{"", 10}, {"abc", 10}, {"3.5", 10}, {"-5", -5}, {" 7 ", 7}, {"12", 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(SoftwareFormPage::orderOf(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST_F(SoftwareFormPageTest, TwoQuickSavesSendOneTrimmedRequestAndClose) {
    // The reply is held for 150 ms so that the second save() runs while the first is still in
    // flight, which is when a double request could happen.
    server_.on("POST", "/logiciels",
               FakeReply::envelope(softwareJson(9, "7-Zip", "systeme"), 201)
                   .after(std::chrono::milliseconds(150)));
    auto page = open();
    page->nameEdit()->setText(QStringLiteral("  7-Zip "));
    page->urlEdit()->setText(QStringLiteral(" https://www.7-zip.org/a/7z.exe "));
    page->descriptionEdit()->setPlainText(QStringLiteral("   "));
    page->orderEdit()->setText(QStringLiteral("x"));
    page->save();
    page->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator_.pops == 1; }, 3000));
    const QList<RecordedRequest> sent = server_.requestsTo("POST", "/logiciels");
    ASSERT_EQ(sent.size(), 1);
    // The body shows each rule at work: name and link trimmed, a description of spaces left out,
    // and the unreadable order "x" sent as 10. The category, pin and active flag are the form's
    // starting values.
    EXPECT_EQ(sent[0].json.toObject(), (QJsonObject{{"nom", "7-Zip"},
                                                    {"url", "https://www.7-zip.org/a/7z.exe"},
                                                    {"categorie", "systeme"},
                                                    {"en_tete", false},
                                                    {"ordre", 10},
                                                    {"actif", true}}));
    ASSERT_EQ(snackBars_.shown.size(), 1);
    EXPECT_EQ(snackBars_.shown[0].first, QStringLiteral("Logiciel ajouté avec succès"));
    // The list was never loaded, so its single entry is the one that the creation's reply added.
    EXPECT_EQ(softwares_->state().softwares.size(), 1);
}

TEST_F(SoftwareFormPageTest, AnEditKeepsItsIdAndIconAndARefusalKeepsThePageOpen) {
    server_.on("PUT", "/logiciels/4",
               FakeReply::failure(422, QStringLiteral("Lien refusé"),
                                  QJsonObject{{"url", QJsonArray{"Lien refusé"}},
                                              {"categorie", QJsonArray{"Catégorie inconnue"}}}));
    Software stored = entry(4, "VLC", C::systeme);
    // The test changes nothing but the name in the form, so the icon in the PUT body has to come
    // from the stored entry.
    stored.icone = QStringLiteral("play");
    auto page = open(stored);
    page->nameEdit()->setText(QStringLiteral("VLC 3"));
    page->save();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The request is recorded before its reply is handled, so the end of the save is
            // waited for as well; otherwise the errors below might not be set yet.
            return !server_.requestsTo("PUT", "/logiciels/4").isEmpty() &&
                   !softwares_->state().isSaving;
        },
        3000));
    const QJsonObject body = server_.requestsTo("PUT", "/logiciels/4").at(0).json.toObject();
    EXPECT_EQ(body.value("id"), 4);
    EXPECT_EQ(body.value("icone"), QStringLiteral("play"));
    EXPECT_EQ(navigator_.pops, 0);
    EXPECT_EQ(page->nameEdit()->text(), QStringLiteral("VLC 3"));
    EXPECT_EQ(softwares_->state().errorMessage, QStringLiteral("Lien refusé"));
    // The server's messages show under their fields, the drop-down's too; the refusal is said on
    // the page, not by the shell.
    EXPECT_EQ(page->form().field("url")->error(), QStringLiteral("Lien refusé"));
    ASSERT_NE(page->form().field("categorie"), nullptr);
    EXPECT_EQ(page->form().field("categorie")->error(), QStringLiteral("Catégorie inconnue"));
    EXPECT_TRUE(page->form().field("categorie")->isVisibleTo(page.get()));
    EXPECT_TRUE(snackBars_.shown.isEmpty());
}

TEST_F(SoftwareFormPageTest, AWriteQueuedOfflineClosesTheFormAndSaysSo) {
    // The queue is told that the device is offline and the notifier is built over an unreachable
    // server, so the write ends as a row in the queue.
    queue_->online = false;
    auto page = open(std::nullopt, false);
    page->nameEdit()->setText(QStringLiteral("PuTTY"));
    page->urlEdit()->setText(QStringLiteral("https://putty.org"));
    page->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator_.pops == 1; }, 5000));
    ASSERT_EQ(queue_->rows.size(), 1);
    ASSERT_EQ(snackBars_.shown.size(), 1);
    EXPECT_EQ(snackBars_.shown[0].first,
              QStringLiteral("Logiciel mis en file d'attente pour synchronisation"));
    // A queued creation has no id from the server yet, and it is not added to the list.
    EXPECT_TRUE(softwares_->state().softwares.isEmpty());
}

}  // namespace
