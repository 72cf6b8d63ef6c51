/*
 * Checks the detail sheet and the screen around it. describeSheetSite turns a SheetSite into a
 * DetailDescription; the DetailSheet tests lay it out directly, while the fixture's tests load an
 * item through a scripted fetch and follow it into the frame, the sheet, the pinned bar and the
 * file and delete actions. Questions, notices, saving and opening go through seams that the
 * fixture records or a test answers, so an action can be held halfway. The hooks `files` and
 * `more` must be set before the item arrives, because the builder reads them at each description.
 */
#include "shared/components/detail_screen.h"

#include "core/errors/failure_message.h"
#include "core/time/fixed_clock.h"
#include "l10n/app_localizations.h"
#include "scripted_call.h"
#include "shared/components/badge_view.h"
#include "shared/components/save_progress_dialog.h"
#include "support/coro.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Equality covers the three fields, so a new name alone makes a different item and leads to a new
// description.
struct SheetSite {
    int id = 0;
    QString name;
    std::optional<QString> phone;
    bool operator==(const SheetSite&) const = default;
};

using SheetSiteDetail = DetailController<SheetSite>;

QCoro::Task<bool> sheetAnswer(bool yes) {
    co_return yes;
}

// Counts its runs, so that a question answered "no" can be seen to leave the action untouched.
QCoro::Task<bool> sheetAction(int* runs, bool result) {
    ++*runs;
    co_return result;
}

// A site as a feature would describe it: a hero action refused by ability, rows (one blank, one
// a link), badges, a timeline, an empty section.
DetailDescription describeSheetSite(const SheetSite& s, bool mayDelete, int* calls) {
    DetailDescription d;
    // Stands in for a row value with nothing to read: the address below is two spaces and is shown
    // as this text.
    d.blank = QStringLiteral("Non renseigné");
    d.hero.title = s.name;
    d.hero.badges = {ListChip{QStringLiteral("Actif"), Qt::darkGreen, QIcon()}};
    d.hero.code = QStringLiteral("S-1");
    // "edit" is always allowed, while "delete" follows `mayDelete`. Both have an empty callback,
    // as these tests check only whether their buttons are there.
    d.hero.actions = {
        {QStringLiteral("edit"),
         QStringLiteral("Modifier"),
         QIcon(),
         DetailAction::Look::outlined,
         true,
         {}},
        {QStringLiteral("delete"),
         QStringLiteral("Supprimer"),
         QIcon(),
         DetailAction::Look::danger,
         mayDelete,
         {}},
    };
    DetailSection info;
    info.title = QStringLiteral("Informations");
    // The third field of a row is its link. Only the phone has one, and it counts through `calls`,
    // which must therefore outlive the sheet.
    info.rows = {{QStringLiteral("Nom"), s.name, {}},
                 {QStringLiteral("Téléphone"), s.phone,
                  [calls] {
                      ++*calls;
                  }},
                 {QStringLiteral("Adresse"), QStringLiteral("  "), {}}};
    DetailSection history;
    history.title = QStringLiteral("Historique");
    history.timeline = {
        {QStringLiteral("Créé"), QString(), QStringLiteral("02/03/2026"), Tone::info}};
    DetailSection notes;
    notes.title = QStringLiteral("Notes");
    // This section has no rows, timeline or badges, so its empty text is what appears.
    notes.empty = QStringLiteral("Aucune note");
    DetailSection more;
    more.title = QStringLiteral("Autres");
    more.badges = {ListChip{QStringLiteral("Urgent"), Qt::red, QIcon()}};
    // The order matters to the badge check: "Urgent" belongs to the last section and is listed
    // after the hero's badges.
    d.sections = {info, history, notes, more};
    return d;
}

TEST(DetailSheet, ShowsWhatTheDescriptionSaysAndOnlyTheActionsAllowed) {
    int calls = 0;
    SheetSite site{3, QStringLiteral("Lycée"), QStringLiteral("07 00")};
    DetailSheet sheet(describeSheetSite(site, false, &calls), {});
    sheet.resize(700, 800);
    sheet.show();
    EXPECT_NE(sheet.button(QStringLiteral("edit")), nullptr);
    EXPECT_EQ(sheet.button(QStringLiteral("delete")), nullptr);  // refused: not shown
    EXPECT_EQ(sheet.rowValue(QStringLiteral("Nom")), QStringLiteral("Lycée"));
    EXPECT_EQ(sheet.rowValue(QStringLiteral("Adresse")), QStringLiteral("Non renseigné"));
    // A label that no row has gives an empty string, unlike a row with a blank value, which gives
    // the description's blank text.
    EXPECT_EQ(sheet.rowValue(QStringLiteral("Inconnu")), QString());
    // The hero's badge comes first, then the hero's code, then the badges of the sections.
    EXPECT_EQ(sheet.badgeTexts(), (QStringList{QStringLiteral("Actif"), QStringLiteral("S-1"),
                                               QStringLiteral("Urgent")}));
    QStringList texts;
    for (const QLabel* label : sheet.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Aucune note")));
    EXPECT_TRUE(texts.contains(QStringLiteral("02/03/2026")));

    // A row with a link opens it; a plain row takes no click.
    for (QPushButton* row : sheet.findChildren<QPushButton*>(QStringLiteral("detailRow"))) {
        // Whichever rows are buttons get a click; only the phone row has a callback, so the count
        // ends at 1.
        QTest::mouseClick(row, Qt::LeftButton);
    }
    EXPECT_EQ(calls, 1);
}

TEST(DetailSheet, TwoColumnsFromItsWidthMovingTheSameSections) {
    int calls = 0;
    DetailSheet::Options options;
    // The widths used below stand on both sides of this limit: 700 gives one column and 1200 gives
    // two.
    options.twoColumnsFrom = 900;
    DetailSheet sheet(describeSheetSite({3, QStringLiteral("Lycée"), {}}, true, &calls), options);
    // Searches again at each call, so comparing two results compares widget pointers and would
    // reveal a section that had been rebuilt.
    const auto sections = [&sheet] {
        return sheet.findChildren<QWidget*>(QStringLiteral("detailSection"));
    };
    sheet.resize(700, 800);
    sheet.show();
    // Lets the pending layout work run, so that the positions read next are settled.
    QCoreApplication::processEvents();
    const QList<QWidget*> before = sections();
    EXPECT_EQ(sheet.columnCount(), 1);
    const int x = before.front()->x();
    // In one column the sections share the same left edge.
    for (QWidget* section : before) {
        EXPECT_EQ(section->x(), x);
    }
    sheet.resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.columnCount(), 2);
    EXPECT_EQ(sections(), before);  // moved, not rebuilt
    // A set keeps distinct left edges only, so a size of 2 means that both columns hold at least
    // one section.
    QSet<int> lefts;
    for (QWidget* section : before) {
        lefts.insert(section->x());
    }
    EXPECT_EQ(lefts.size(), 2);
    // Narrowing the sheet again brings back the single column, so the change works in both
    // directions.
    sheet.resize(700, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.columnCount(), 1);
}

class DetailScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { page.resize(900, 700); }

    // Wires a controller, the seams and a screen, then shows the page, which leads to the first
    // fetch a moment later. Call it once per test: Qt does not install a second layout on a widget
    // that already has one.
    DetailScreen* open(int id, bool mayDelete = true) {
        detail = std::make_shared<SheetSiteDetail>(
            id, [this](int i) { return fetches.call({i}); },
            [](const SheetSite& s) { return s.id; });
        DetailScreen::Options options;
        options.notFoundText = QStringLiteral("Site introuvable");
        options.close = [this] {
            ++closes;
        };
        // The flag marks an error notice; it is kept beside the text so that a test can check both
        // together.
        options.notice = [this](const QString& text, bool error) {
            notices.append({text, error});
        };
        // A clock that stands still, so what the screen reads from it does not depend on when the
        // tests run.
        options.clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        // `yes` is read when the question is asked, not when the screen is made, so a test can
        // change the answer between two actions.
        options.confirm = [this](QWidget*, ConfirmQuestion q) {
            asked.append(q.text);
            return sheetAnswer(yes);
        };
        // The arguments are recorded as bytes, then name, which is why the tests read the file
        // name at position 1.
        options.save = [this](QByteArray bytes, QString name) {
            return saves.call({bytes, name});
        };
        options.open = [this](QString path) {
            return opens.call({path});
        };
        auto* screen = new DetailScreen(options, &page);
        SaveProgressTimings quick;
        quick.successHold = std::chrono::milliseconds(10);
        quick.failureHold = std::chrono::milliseconds(10);
        screen->confirmed().setTimings(quick);
        // Runs for each description. The file actions join the hero first and `more` comes last,
        // so it sees the whole description and can change any part of it.
        screen->bind<SheetSite>(detail, [this, screen, mayDelete](const SheetSite& s) {
            ++builds;
            DetailDescription d = describeSheetSite(s, mayDelete, &calls);
            if (files) {
                d.hero.actions.append(files(screen, s));
            }
            if (more) {
                more(d);
            }
            return d;
        });
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(screen);
        page.show();
        return screen;
    }

    QWidget page;
    // The file actions a test adds to the hero.
    std::function<QList<DetailAction>(DetailScreen*, const SheetSite&)> files;
    // Kept by the fixture so that a test can change or reload the item behind the screen's back.
    std::shared_ptr<SheetSiteDetail> detail;
    ScriptedCall<Result<SheetSite>> fetches;
    ScriptedCall<Result<QString>> saves;
    ScriptedCall<bool> opens;
    QList<QPair<QString, bool>> notices;
    QStringList asked;
    std::function<void(DetailDescription&)> more;  // what a test adds to the description
    bool yes = true;
    int builds = 0;
    int closes = 0;
    int calls = 0;
};

TEST_F(DetailScreenTest, LoadsThenShowsTheSheetAndRebuildsOnlyWhenTheItemChanges) {
    DetailScreen* screen = open(3);
    EXPECT_EQ(screen->frame()->body(), DetailFrame::Body::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 2000));
    fetches.answer(0, SheetSite{3, QStringLiteral("Lycée"), {}});
    EXPECT_EQ(screen->frame()->body(), DetailFrame::Body::content);
    ASSERT_NE(screen->sheet(), nullptr);
    EXPECT_EQ(screen->sheet()->rowValue(QStringLiteral("Nom")), QStringLiteral("Lycée"));
    // Equal to the item on show, so the count of builds stays at 1; the new name just after raises
    // it to 2.
    detail->setItem(SheetSite{3, QStringLiteral("Lycée"), {}});
    EXPECT_EQ(builds, 1);
    detail->setItem(SheetSite{3, QStringLiteral("Lycée moderne"), {}});
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(screen->sheet()->rowValue(QStringLiteral("Nom")), QStringLiteral("Lycée moderne"));
}

TEST_F(DetailScreenTest, NotFoundAndErrorsShowTheFramesStates) {
    DetailScreen* screen = open(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 2000));
    fetches.answer(0, fail(ServerFailure(QStringLiteral("Serveur indisponible"))));
    EXPECT_EQ(screen->frame()->body(), DetailFrame::Body::error);
    // Retrying fetches again at once, so the second call can be answered without waiting.
    screen->frame()->retryButton()->click();
    ASSERT_EQ(fetches.count(), 2u);
    // The kind is still a server failure; the notFound code is what leads to the not found body
    // instead of the error one.
    fetches.answer(1, fail(Failure(FailureKind::server, FailureCode::notFound,
                                   QStringLiteral("Introuvable"))));
    EXPECT_EQ(screen->frame()->body(), DetailFrame::Body::notFound);
    EXPECT_EQ(screen->frame()->notFoundLabel()->text(), QStringLiteral("Site introuvable"));
    EXPECT_EQ(screen->sheet(), nullptr);
}

// A deletion asks first and closes the page only once it succeeded.
TEST_F(DetailScreenTest, ADeletionAsksThenClosesThePageOnlyWhenItSucceeded) {
    // In the declined row `result` is true, so its 0 runs and 0 closes can only come from the
    // answer "no".
    struct Case {
        const char* name;
        bool yes;
        bool result;
        int runs;
        int closes;
    };
    const Case cases[] = {
        {"declined", false, true, 0, 0},
        {"refused", true, false, 1, 0},
        {"deleted", true, true, 1, 1},
    };
    // The fetch is not answered in this test: this form of remove receives its question and action
    // directly, so it needs no item on show.
    DetailScreen* screen = open(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        yes = c.yes;
        // The counter belongs to the fixture and the screen serves the three cases, so it starts
        // again from 0 for each.
        closes = 0;
        int runs = 0;
        const bool result = c.result;
        const ConfirmedOutcome outcome = await(screen->remove(
            {QStringLiteral("Supprimer ?"), QStringLiteral("Le site sera supprimé."),
             QStringLiteral("Supprimer")},
            [&runs, result] { return sheetAction(&runs, result); },
            QStringLiteral("Site supprimé")));
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(closes, c.closes);
        // A "no" decides before the action's result is looked at: declined first, then succeeded
        // or failed according to `result`.
        EXPECT_EQ(outcome, !c.yes     ? ConfirmedOutcome::declined
                           : c.result ? ConfirmedOutcome::succeeded
                                      : ConfirmedOutcome::failed);
        // The removing state must end with each outcome, a refusal included, or the next deletion
        // could not be told from one still running.
        EXPECT_FALSE(screen->isRemoving());
    }
    // One question per case, the declined one included.
    EXPECT_EQ(asked.size(), 3);
}

// A file is downloaded, saved under its own name and opened; one that does not open is said as
// a failure in the feature's words.
TEST_F(DetailScreenTest, AFileIsSavedUnderItsNameAndOpened) {
    DetailScreen* screen = open(3);
    FileExport::Texts texts;
    texts.success = [](ExportFormat, const QString& path) {
        return QStringLiteral("Reçu téléchargé : ") + path;
    };
    // Only `success` and `failure` are set here, so a file that will not open is reported with the
    // general failure text.
    texts.failure = [](ExportFormat, const Failure&) {
        return QStringLiteral("Erreur lors du téléchargement du reçu");
    };
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened" : "not opened");
        // Fresh scripts for each pass, so that counts start at 0 and args(0) is this pass's own
        // call.
        saves = {};
        opens = {};
        notices.clear();
        // Left running on purpose: the save stays unanswered, which keeps the first file on its
        // way while the second is tried.
        auto run = screen->saveFile(
            ExportFormat::pdf,
            [](ExportFormat) -> QCoro::Task<Result<QByteArray>> { co_return QByteArray("%PDF"); },
            QStringLiteral("recu_ticket_3.pdf"), texts);
        ASSERT_TRUE(QTest::qWaitFor([&] { return saves.count() == 1; }, 2000));
        EXPECT_EQ(saves.args(0).at(1).toString(), QStringLiteral("recu_ticket_3.pdf"));
        // A second file while one runs is refused at once.
        EXPECT_FALSE(await(screen->saveFile(
            ExportFormat::pdf,
            [](ExportFormat) -> QCoro::Task<Result<QByteArray>> { co_return QByteArray("x"); },
            QStringLiteral("autre.pdf"), texts)));
        saves.answer(0, QStringLiteral("/home/a/recu_ticket_3.pdf"));
        // Answering the save resumes the run directly, so the opening has already been asked for
        // when answer() returns.
        ASSERT_EQ(opens.count(), 1u);
        EXPECT_EQ(opens.args(0).front().toString(), QStringLiteral("/home/a/recu_ticket_3.pdf"));
        opens.answer(0, opened);
        const Result<QString> saved = await(std::move(run));
        // The result holds a path only when the file opened; with `opened` false it is a failure,
        // although the save itself went through.
        EXPECT_EQ(saved.has_value(), opened);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0].first,
                  opened ? QStringLiteral("Reçu téléchargé : /home/a/recu_ticket_3.pdf")
                         : QStringLiteral("Erreur lors du téléchargement du reçu"));
        EXPECT_EQ(notices[0].second, !opened);
    }
}

// Takes the answer by value, so the coroutine's frame owns it whatever becomes of the caller's
// copy.
QCoro::Task<Result<QByteArray>> sheetReceipt(Result<QByteArray> answer) {
    co_return answer;
}

// What a receipt's texts say at each step, named apart when the feature words them apart.
FileExport::Texts sheetReceiptTexts() {
    FileExport::Texts texts;
    texts.success = [](ExportFormat, const QString& path) {
        return QStringLiteral("Reçu : ") + path;
    };
    texts.failure = [](ExportFormat, const Failure& failure) {
        return QStringLiteral("Téléchargement : ") + failure.message();
    };
    // With this text and `notOpened` set, each of the three failing steps starts with its own
    // word, which lets a test tell from the notice where the run stopped.
    texts.notSaved = [](ExportFormat, const Failure& failure) {
        return QStringLiteral("Enregistrement : ") + failure.message();
    };
    texts.notOpened = [](ExportFormat, const QString& path) {
        return QStringLiteral("Ouverture : ") + path;
    };
    return texts;
}

// The site's files: its receipt (saying so while on its way), its sheet, and one out of reach.
QList<DetailAction> sheetFileActions(DetailScreen* screen, const SheetSite& s) {
    // Captures nothing, so the same callback can serve the three actions.
    const auto receipt = [](ExportFormat) {
        return sheetReceipt(QByteArray("%PDF"));
    };
    // Three variants: the receipt has its own texts and a busy text, the sheet has neither, and
    // the offline one gives a reason that disables its button. The receipt's name comes from the
    // id, so site 3 gives recu_3.pdf.
    return {screen->fileAction({.name = QStringLiteral("receipt"),
                                .text = QStringLiteral("Reçu"),
                                .download = receipt,
                                .fileName = QStringLiteral("recu_%1.pdf").arg(s.id),
                                .texts = sheetReceiptTexts(),
                                .busyText = QStringLiteral("Génération…")}),
            screen->fileAction({.name = QStringLiteral("sheet"),
                                .text = QStringLiteral("Fiche"),
                                .download = receipt,
                                .fileName = QStringLiteral("fiche.pdf")}),
            screen->fileAction({.name = QStringLiteral("offline"),
                                .text = QStringLiteral("Hors ligne"),
                                .unavailable = QStringLiteral("Serveur hors d'atteinte"),
                                .download = receipt,
                                .fileName = QStringLiteral("x.pdf")})};
}

// A file action is a button of the description: it saves under its name and opens the file,
// waits while a file is on its way, and one the person cannot have now shows why, disabled.
TEST_F(DetailScreenTest, AFileActionSavesItsFileAndWaitsWhileOneIsOnItsWay) {
    // Set before the item arrives, or the first description would have no file buttons.
    files = sheetFileActions;
    DetailScreen* screen = open(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 2000));
    fetches.answer(0, SheetSite{3, QStringLiteral("Lycée"), {}});
    QPushButton* offline = screen->sheet()->button(QStringLiteral("offline"));
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(offline->isEnabled());
    EXPECT_EQ(offline->toolTip(), QStringLiteral("Serveur hors d'atteinte"));

    QPushButton* receipt = screen->sheet()->button(QStringLiteral("receipt"));
    ASSERT_NE(receipt, nullptr);
    QTest::mouseClick(receipt, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saves.count() == 1; }, 2000));
    EXPECT_EQ(saves.args(0).at(1).toString(), QStringLiteral("recu_3.pdf"));
    // The save is still unanswered, so the button waits.
    EXPECT_FALSE(receipt->isEnabled());
    // A sheet rebuilt meanwhile (the item changed) shows its button waiting too.
    detail->setItem(SheetSite{3, QStringLiteral("Lycée moderne"), {}});
    // Looked up again because the changed item brought a new sheet with its own buttons; the
    // earlier pointer must not be used any more.
    receipt = screen->sheet()->button(QStringLiteral("receipt"));
    EXPECT_FALSE(receipt->isEnabled());
    saves.answer(0, QStringLiteral("/home/a/recu_3.pdf"));
    ASSERT_EQ(opens.count(), 1u);
    opens.answer(0, true);
    // The same button that was built waiting becomes usable again when the run ends, without
    // another description.
    EXPECT_TRUE(receipt->isEnabled());
    // The end of a run frees only the buttons that were waiting for it; one that is unavailable
    // stays disabled.
    EXPECT_FALSE(screen->sheet()->button(QStringLiteral("offline"))->isEnabled());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0],
              (QPair<QString, bool>{QStringLiteral("Reçu : /home/a/recu_3.pdf"), false}));
}

// Each step that fails says so in its own words: the download's, the disk's, or the path of a
// file saved that would not open.
TEST_F(DetailScreenTest, AFileThatFailsSaysWhichStepFailed) {
    // Each row stops one step later than the row before, and an empty optional means that its step
    // is not reached.
    struct Case {
        const char* name;
        Result<QByteArray> download;
        std::optional<Result<QString>> saved;  // none: nothing reaches the disk
        std::optional<bool> opened;            // none: nothing to open
        QString said;
    };
    const Case cases[] = {
        {"download refused", fail(ServerFailure(QStringLiteral("Erreur PDF"))), std::nullopt,
         std::nullopt, QStringLiteral("Téléchargement : Erreur PDF")},
        {"disk full", QByteArray("%PDF"), fail(ServerFailure(QStringLiteral("Disque plein"))),
         std::nullopt, QStringLiteral("Enregistrement : Disque plein")},
        {"not opened", QByteArray("%PDF"), QStringLiteral("/home/a/r.pdf"), false,
         QStringLiteral("Ouverture : /home/a/r.pdf")},
    };
    DetailScreen* screen = open(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saves = {};
        opens = {};
        notices.clear();
        // Copied into the callback by value, so the download does not depend on the table row.
        const Result<QByteArray> answer = c.download;
        auto run = screen->saveFile(
            ExportFormat::pdf, [answer](ExportFormat) { return sheetReceipt(answer); },
            QStringLiteral("r.pdf"), sheetReceiptTexts());
        // For a refused download there is no save to wait for; waiting here would only run into
        // the time limit.
        if (c.saved) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return saves.count() == 1; }, 2000));
            saves.answer(0, *c.saved);
        }
        if (c.opened) {
            ASSERT_EQ(opens.count(), 1u);
            opens.answer(0, *c.opened);
        }
        // Each case ends without a value, even the last one, whose file was saved but did not
        // open.
        EXPECT_FALSE(await(std::move(run)));
        // Shows that a failed download or save does not go on to open anything.
        EXPECT_EQ(opens.count(), c.opened ? 1u : 0u);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], (QPair<QString, bool>{c.said, true}));
    }
}

// The next step of a workflow stays in sight under the scrolling sheet, only while the item shows;
// described again (the person's rights changed), it follows.
TEST_F(DetailScreenTest, PinnedActionsShowUnderTheSheetWhileTheItemShowsAndFollowARedescription) {
    int starts = 0;
    bool allowed = true;
    // Reads `allowed` by reference at each description, so changing it has no effect on the bar
    // until the screen describes the item again.
    more = [&](DetailDescription& d) {
        d.pinned = {{QStringLiteral("start"), QStringLiteral("Démarrer"), QIcon(),
                     DetailAction::Look::filled, allowed, [&] {
                         ++starts;
                     }}};
    };
    DetailScreen* screen = open(3);
    // Visibility is asked relative to the page, so the answer does not depend on the state of the
    // window itself.
    EXPECT_FALSE(screen->pinnedBar()->isVisibleTo(&page));  // loading
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 2000));
    fetches.answer(0, SheetSite{3, QStringLiteral("Lycée"), {}});
    ASSERT_TRUE(screen->pinnedBar()->isVisibleTo(&page));
    // The bar lies outside the content area, so scrolling the sheet cannot carry it away.
    EXPECT_FALSE(screen->frame()->contentArea()->isAncestorOf(screen->pinnedBar()));
    EXPECT_EQ(screen->sheet()->button(QStringLiteral("start")), nullptr);  // not in the sheet
    QPushButton* start = screen->pinnedButton(QStringLiteral("start"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("Démarrer"));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(starts, 1);

    allowed = false;
    screen->redescribe();
    // The item has not changed, yet redescribe() builds again, where setting an equal item would
    // not.
    EXPECT_EQ(builds, 2);
    // Its only action is now refused, so the bar has nothing to show and hides as a whole.
    EXPECT_FALSE(screen->pinnedBar()->isVisibleTo(&page));
    EXPECT_EQ(screen->pinnedButton(QStringLiteral("start")), nullptr);
    allowed = true;
    screen->redescribe();
    EXPECT_TRUE(screen->pinnedBar()->isVisibleTo(&page));

    // Loading again hides it until the item is back.
    detail->load();
    // Hidden as soon as the reload starts, before the fetch is answered.
    EXPECT_FALSE(screen->pinnedBar()->isVisibleTo(&page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 2; }, 2000));
    // An item equal to the one before is enough to bring the bar back.
    fetches.answer(1, SheetSite{3, QStringLiteral("Lycée"), {}});
    EXPECT_TRUE(screen->pinnedBar()->isVisibleTo(&page));
}

// A file action runs by its name as its button does; while its own file is on its way its button
// says so, and the name of an action the description does not offer, or one unavailable, saves
// nothing.
TEST_F(DetailScreenTest, AFileActionRunsByItsNameAndSaysItsWordsWhileOnItsWay) {
    files = sheetFileActions;
    DetailScreen* screen = open(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 2000));
    fetches.answer(0, SheetSite{3, QStringLiteral("Lycée"), {}});
    // Both names end in a failure that comes without any answer from the test, and the count below
    // confirms that no save was asked for.
    EXPECT_FALSE(await(screen->saveFile(QStringLiteral("offline"))));
    EXPECT_FALSE(await(screen->saveFile(QStringLiteral("unknown"))));
    EXPECT_EQ(saves.count(), 0u);

    // Kept unawaited so that the buttons can be read while the receipt's save is pending.
    auto run = screen->saveFile(QStringLiteral("receipt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return saves.count() == 1; }, 2000));
    EXPECT_EQ(saves.args(0).at(1).toString(), QStringLiteral("recu_3.pdf"));
    EXPECT_EQ(screen->button(QStringLiteral("receipt"))->text(), QStringLiteral("Génération…"));
    // The other file waits, in its own words.
    EXPECT_FALSE(screen->button(QStringLiteral("sheet"))->isEnabled());
    // This action has no busy text, so it is disabled under its usual label.
    EXPECT_EQ(screen->button(QStringLiteral("sheet"))->text(), QStringLiteral("Fiche"));
    EXPECT_FALSE(await(screen->saveFile(QStringLiteral("receipt"))));  // one at a time
    // A sheet rebuilt meanwhile says it too.
    detail->setItem(SheetSite{3, QStringLiteral("Lycée moderne"), {}});
    // The screen's button() searches the current sheet at each call, so this reads the rebuilt
    // button and not the old one.
    EXPECT_EQ(screen->button(QStringLiteral("receipt"))->text(), QStringLiteral("Génération…"));
    saves.answer(0, QStringLiteral("/home/a/recu_3.pdf"));
    ASSERT_EQ(opens.count(), 1u);
    opens.answer(0, true);
    EXPECT_TRUE(await(std::move(run)));
    // Once the run is over the action's own label replaces the busy text.
    EXPECT_EQ(screen->button(QStringLiteral("receipt"))->text(), QStringLiteral("Reçu"));
    EXPECT_TRUE(screen->button(QStringLiteral("sheet"))->isEnabled());
    // Of the four attempts in this test, only the first receipt reached the disk.
    EXPECT_EQ(saves.count(), 1u);
}

// Counts a deletion that was really started, then gives the scripted answer.
QCoro::Task<Result<void>> sheetDeletion(int* runs, Result<void> answer) {
    ++*runs;
    co_return answer;
}

// The page's deletion is a button of the description, shown to those who may: it asks, runs
// behind the save dialog, says a refusal in the usual words (the failure's, else its kind's) and
// closes the page once the item is gone.
TEST_F(DetailScreenTest, TheDeleteActionAsksSaysARefusalAndClosesOnceDeleted) {
    bool allowed = false;
    int runs = 0;
    Result<void> answer = ok();
    // `allowed` is copied into the action at each description, while `answer` is read by reference
    // when the deletion runs. A new right therefore needs a redescription, and a new answer does
    // not.
    files = [&](DetailScreen* screen, const SheetSite&) {
        return QList<DetailAction>{screen->deleteAction(
            {.name = QStringLiteral("remove"),
             .allowed = allowed,
             .question = {QStringLiteral("Supprimer ce site ?"),
                          QStringLiteral("Il sera supprimé."), QStringLiteral("Supprimer")},
             .action = [&runs, &answer] { return sheetDeletion(&runs, answer); },
             .done = QStringLiteral("Site supprimé")})};
    };
    DetailScreen* screen = open(3);
    // Longer than the fixture's 10 ms, so the finished dialog keeps its message long enough for
    // the polling wait below to read it.
    SaveProgressTimings held;
    held.successHold = std::chrono::milliseconds(300);
    held.failureHold = std::chrono::milliseconds(300);
    screen->confirmed().setTimings(held);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 2000));
    fetches.answer(0, SheetSite{3, QStringLiteral("Lycée"), {}});
    EXPECT_EQ(screen->button(QStringLiteral("remove")), nullptr);
    // Without an allowed delete action on the page, remove() ends as declined and does not even
    // ask.
    EXPECT_EQ(await(screen->remove()), ConfirmedOutcome::declined);
    EXPECT_TRUE(asked.isEmpty());

    allowed = true;
    screen->redescribe();
    QPushButton* remove = screen->button(QStringLiteral("remove"));
    ASSERT_NE(remove, nullptr);
    // The action is given no label of its own; its button shows the question's confirming word.
    EXPECT_EQ(remove->text(), QStringLiteral("Supprimer"));
    // The second row's failure has an empty message, so the dialog must fall back on the usual
    // words for a network failure.
    struct Case {
        const char* name;
        Result<void> answer;
        ConfirmedOutcome outcome;
        QString said;
        int closes;
    };
    const Case cases[] = {
        {"refused with words", fail(ServerFailure(QStringLiteral("Accès refusé"))),
         ConfirmedOutcome::failed, QStringLiteral("Échec de la suppression : Accès refusé"), 0},
        {"refused without words", fail(Failure(FailureKind::network, FailureCode::network, {})),
         ConfirmedOutcome::failed,
         QStringLiteral("Échec de la suppression : ") +
             failureMessage(AppLocalizations::current(),
                            Failure(FailureKind::network, FailureCode::network, {})),
         0},
        {"deleted", ok(), ConfirmedOutcome::succeeded, QStringLiteral("Site supprimé"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        closes = 0;
        // Dialogs from the cases before may still be children of the screen. They are noted here
        // and skipped below, or an old message could pass for the new one.
        const QList<SaveProgressDialog*> earlier = screen->findChildren<SaveProgressDialog*>();
        auto run = screen->remove();
        QString said;
        // Takes the message as soon as a new dialog has left its saving phase, because the dialog
        // need not still be there once the task has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (auto* dialog : screen->findChildren<SaveProgressDialog*>()) {
                if (!earlier.contains(dialog) &&
                    dialog->phase() != SaveProgressDialog::Phase::saving) {
                    said = dialog->message();
                    return true;
                }
            }
            return false;
        }));
        EXPECT_EQ(await(std::move(run)), c.outcome);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(closes, c.closes);
    }
    // One run for each confirmed case; the attempt made while deletion was not allowed added none.
    EXPECT_EQ(runs, 3);
    // Three identical questions, one per case, with none from the attempt that was not allowed.
    EXPECT_EQ(asked, (QStringList(3, QStringLiteral("Il sera supprimé."))));
}

// A page fills itself with its screen, which finds the buttons of its sheet and of its bar.
TEST(DetailScreenFill, ThePageHoldsItsScreenWhoseButtonsAreFoundByName) {
    QWidget page;
    // Empty options are enough here, since no item is bound and no action runs.
    DetailScreen* screen = DetailScreen::fill(&page, {});
    ASSERT_NE(page.layout(), nullptr);
    // The screen must be the layout's first item, and with zero margins around it, it reaches the
    // edges of the page.
    EXPECT_EQ(page.layout()->itemAt(0)->widget(), screen);
    EXPECT_EQ(page.layout()->contentsMargins(), QMargins());
    // With neither a sheet nor a pinned button yet, the search gives null, so callers must check
    // what they get.
    EXPECT_EQ(screen->button(QStringLiteral("edit")), nullptr);  // nothing shown yet
}

}  // namespace
