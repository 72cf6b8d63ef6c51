#include "features/tickets/presentation/ticket_detail_page.h"
#include "core/router/navigator.h"
#include "core/utils/file_saver.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/presentation/ticket_detail.h"
#include "features/tickets/presentation/ticket_structure_agents.h"
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"
#include "features/tickets/presentation/widgets/ticket_category_chip.h"
#include "features/tickets/presentation/widgets/ticket_priority_badge.h"
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"
#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "features/tickets/presentation/widgets/ticket_status_badge.h"
#include "features/tickets/presentation/widgets/ticket_timeline.h"
#include "shared/components/detail_frame.h"
#include "shared/components/detail_sheet.h"
#include "shared/components/form_field.h"
#include "shared/components/modal_overlay.h"
#include "support/recording_snack_bars.h"
#include "tickets_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// The keys are inserted over those of ticketJson, so they win. A null technician means unassigned,
// structure 7 is the one the assign dialog is expected to ask technicians for, and a resolved or
// closed ticket also gets a resolution date, so that the status and the dates agree.
QJsonObject ticket42(const QString& statut = QStringLiteral("ouvert"),
                     QJsonValue technician = QJsonValue::Null) {
    QJsonObject t = ticketJson(42);
    t.insert(QStringLiteral("statut"), statut);
    t.insert(QStringLiteral("technicien_id"), technician);
    t.insert(QStringLiteral("createur_structure_id"), 7);
    if (statut == QStringLiteral("resolu") || statut == QStringLiteral("ferme")) {
        t.insert(QStringLiteral("date_resolution"), QStringLiteral("2026-03-03T17:00:00Z"));
    }
    return t;
}

// Where the page asked to go.
class TicketDetailNavigator final : public Navigator {
  public:
    // Only the location is kept. The std::any passed along is ignored, so these tests do not check
    // it.
    void go(const QString& location, std::any) override { gone.append(location); }
    void push(const QString& location, std::any) override { pushed.append(location); }
    void pop() override { ++pops; }
    // The page is told that there is nothing to go back to. The deletion test accordingly expects
    // a go to "/tickets".
    bool canPop() const override { return false; }
    QString currentLocation() const override { return QStringLiteral("/tickets/42"); }

    QStringList gone;
    QStringList pushed;
    int pops = 0;
};

// The sections of the sheet by their first words (a title, or the lead of an untitled one),
// each column from top to bottom: the first, then the second.
std::pair<QStringList, QStringList> ticketColumns(DetailSheet* sheet) {
    QList<QWidget*> sections = sheet->findChildren<QWidget*>(QStringLiteral("detailSection"));
    // Sorts by x first and by y within the same x, so (0, 300) comes before (640, 0). The
    // coordinates are relative to the parent, so the sections must share one parent and must
    // already be laid out; before that, the order means nothing.
    std::sort(sections.begin(), sections.end(), [](QWidget* a, QWidget* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    std::pair<QStringList, QStringList> columns;
    // After the sort the first section has the smallest x, which marks the left column; any other
    // x counts as the second. With no sections both lists come back empty.
    const int left = sections.isEmpty() ? 0 : sections.first()->x();
    for (QWidget* section : sections) {
        const QList<QLabel*> labels = section->findChildren<QLabel*>();
        // A section without labels gives an empty string rather than being skipped, so the lists
        // keep one entry per section.
        const QString words = labels.isEmpty() ? QString() : labels.first()->text();
        (section->x() == left ? columns.first : columns.second).append(words);
    }
    return columns;
}

// Joins the second column after the first. That suits a test for whether a section exists, but it
// is the reading order only when there is one column.
QStringList ticketSections(DetailSheet* sheet) {
    const auto [first, second] = ticketColumns(sheet);
    return first + second;
}

// The page holds a pointer to navigator_ and callbacks that capture this, so a page must not
// outlive the fixture. Pages are locals of the test bodies, which ends them in time.
class TicketDetailPageTest : public TicketsFixture {
  protected:
    void SetUp() override {
        TicketsFixture::SetUp();
        // Takes the place of the process-wide opener and keeps the previous one. It is the opener
        // that counts when a page is built without its own open callback.
        opener_ = setFileOpener([this](const QString& path) {
            opened_.append(path);
            return true;
        });
    }
    // Puts the previous opener back; otherwise the global one would go on capturing a fixture that
    // has been destroyed.
    void TearDown() override { setFileOpener(opener_); }

    // May be called several times in one test. Each call replaces the repository, the notifier and
    // the detail in the fixture, while an earlier page keeps its own through the shared pointers
    // in its dependencies. With withSave false, save and open stay empty, so that the page's own
    // way of storing and opening a file is tested.
    std::unique_ptr<TicketDetailPage> page(QJsonObject ticket = ticket42(),
                                           QStringList rights = allTicketRights(), int width = 1280,
                                           bool withSave = true) {
        // The reply and the rights come before the page exists, so its first load finds the ticket
        // and its first drawing already follows these rights.
        server_.on("GET", "/tickets/42", FakeReply::envelope(ticket));
        session_->signIn(1, std::move(rights));
        repository_ = repository();
        tickets_ = std::make_shared<TicketNotifier>(repository_, session_);
        detail_ = std::make_shared<TicketDetail>(42, tickets_);
        TicketDetailPage::Dependencies deps{tickets_,
                                            detail_,
                                            session_,
                                            snackBars_,
                                            &navigator_,
                                            [this](int structure) {
                                                // Makes a new object on every call, with no sharing
                                                // between dialogs. It reads repository_ when called,
                                                // so after a second page() an older page would get
                                                // the newer repository.
                                                return std::make_shared<TicketStructureAgents>(
                                                    repository_, structure);
                                            },
                                            {},
                                            {}};
        if (withSave) {
            // The callback itself is not a coroutine: it records, then returns the task of an
            // inner lambda without captures. The name and the flag are copied into that
            // coroutine's frame, so the task does not depend on this closure. saveFails_ is read
            // on each call.
            deps.save = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
                // Recorded before the outcome is decided, so a refused save still counts as one
                // attempt. The name goes first here, the reverse of the argument order.
                saved_.append({name, bytes});
                return [](QString n, bool fails) -> QCoro::Task<Result<QString>> {
                    if (fails) {
                        co_return fail(ServerFailure(QStringLiteral("Disque plein")));
                    }
                    co_return QStringLiteral("/tmp/recus/") + n;
                }(name, saveFails_);
            };
            // Built like save: the path is noted even when the opening is about to fail.
            deps.open = [this](QString path) -> QCoro::Task<bool> {
                opened_.append(path);
                return [](bool opens) -> QCoro::Task<bool> {
                    co_return opens;
                }(!openFails_);
            };
        }
        auto p = std::make_unique<TicketDetailPage>(std::move(deps));
        // Stands in for the question dialog: it keeps the question and answers with the value that
        // answer_ has when asked, so a test can decline first and accept later on the same page.
        p->setConfirm([this](QWidget*, ConfirmQuestion q) -> QCoro::Task<bool> {
            questions_.append(q);
            return [](bool yes) -> QCoro::Task<bool> {
                co_return yes;
            }(answer_);
        });
        // Shortens how long the save dialog stays up after a success or a failure, so that
        // awaiting a confirmed action takes milliseconds.
        SaveProgressTimings quick;
        quick.successHold = 10ms;
        quick.failureHold = 10ms;
        p->screen()->confirmed().setTimings(quick);
        p->resize(width, 800);
        p->show();
        // An EXPECT because ASSERT macros need a function returning void. On a timeout the failure
        // is recorded and the page is still returned, not yet showing its content.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return p->screen()->frame()->body() == DetailFrame::Body::content; }));
        return p;
    }

    std::shared_ptr<TicketTestSession> session_ = std::make_shared<TicketTestSession>();
    std::shared_ptr<TicketRepositoryImpl> repository_;
    std::shared_ptr<TicketNotifier> tickets_;
    std::shared_ptr<TicketDetail> detail_;
    std::shared_ptr<RecordingSnackBars> snackBars_ = std::make_shared<RecordingSnackBars>();
    QList<std::pair<QString, QByteArray>> saved_;
    // Questions accumulate over the whole test, as do the saved and opened files, so the counts
    // include earlier steps unless a test clears them.
    QList<ConfirmQuestion> questions_;
    QStringList opened_;
    TicketDetailNavigator navigator_;
    bool answer_ = true;
    bool saveFails_ = false;
    bool openFails_ = false;
    // The opener that was in place before SetUp, kept for TearDown.
    FileOpener opener_;
};

TEST_F(TicketDetailPageTest, TwoColumnsOnAWidePageTheFirstTwiceAsWide) {
    auto detail = page(ticket42(), allTicketRights(), 1000);
    DetailSheet* sheet = detail->screen()->sheet();
    ASSERT_NE(sheet, nullptr);
    // The column count follows the layout and not the resize call itself, so it is waited for
    // rather than read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->columnCount() == 2; }, 2000));
    QTest::qWait(50);  // the moved sections laid out
    const auto [first, second] = ticketColumns(sheet);
    EXPECT_EQ(first, (QStringList{"Imprimante hors ligne", "Description", "Historique"}));
    EXPECT_EQ(second, (QStringList{"Assignation", "Évaluation", "Actions"}));
    // findChildren follows the order of the children, not their place on screen, so this list can
    // be compared after the sections move. Entries 0 and 3 stand in different columns while the
    // page is wide.
    const QList<QWidget*> before = sheet->findChildren<QWidget*>(QStringLiteral("detailSection"));
    // The cast avoids integer division, which would turn 1.9 into 1. The tolerance accepts ratios
    // from 1.75 to 2.25, leaving room for margins and rounding.
    EXPECT_NEAR(double(before[0]->width()) / before[3]->width(), 2.0, 0.25);
    ASSERT_NE(detail->editButton(), nullptr);
    EXPECT_EQ(detail->editButton()->text(), QStringLiteral("Modifier"));
    QTest::mouseClick(detail->editButton(), Qt::LeftButton);
    // The edit page is pushed, not gone to, so the detail page stays beneath it.
    EXPECT_EQ(navigator_.pushed, QStringList{"/tickets/42/modifier"});

    // Narrower, one column in reading order: the same sections moved, not rebuilt.
    detail->resize(800, 800);
    QTest::qWait(50);
    EXPECT_EQ(sheet->columnCount(), 1);
    EXPECT_EQ(detail->screen()->sheet(), sheet);
    // Compares pointers, so a section rebuilt with the same text would not pass. With one column,
    // "Historique" moves from the foot of the first column to the very end.
    EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("detailSection")), before);
    EXPECT_EQ(ticketColumns(sheet).first,
              (QStringList{"Imprimante hors ligne", "Description", "Assignation", "Évaluation",
                           "Actions", "Historique"}));
}

// Each row lays its changes over the same open ticket and builds a new page, so nothing carries
// over between rows.
TEST_F(TicketDetailPageTest, TheInformationSaysWhatTheTicketHolds) {
    struct Case {
        const char* name;
        QJsonObject changes;
        // The two dates are prefixes: "02/03/2026 " checks the day and the space after it, and
        // leaves the time of day open. The agent's text is compared whole, so the bullet must
        // vanish when the contact is empty. An empty resolved means that the row must hold
        // nothing.
        QString created, agent, resolved;
    };
    const Case cases[] = {
        {"as filed", {}, "02/03/2026 ", "", ""},
        {"no creation date, an agent with a contact",
         {{"date_creation", QJsonValue::Null},
          {"agent_qelt_nom", "Brou Alain"},
          {"agent_qelt_contact", "07 00 00"}},
         "—",
         "Brou Alain • 07 00 00",
         ""},
        {"an agent without a contact, resolved",
         {{"agent_qelt_nom", "Brou Alain"},
          {"agent_qelt_contact", ""},
          {"statut", "resolu"},
          {"date_resolution", "2026-03-03T17:00:00Z"}},
         "02/03/2026 ",
         "Brou Alain",
         "03/03/2026 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject ticket = ticket42();
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it) {
            ticket.insert(it.key(), it.value());
        }
        auto detail = page(ticket);
        DetailSheet* sheet = detail->screen()->sheet();
        // Only the first three badges are compared, in the order status, priority, category; later
        // ones are not looked at.
        EXPECT_EQ(sheet->badgeTexts().mid(0, 3),
                  (QStringList{ticket.value("statut").toString() == "resolu" ? "Résolu" : "Ouvert",
                               "Haute", "Imprimante"}));
        EXPECT_EQ(sheet->rowValue(QStringLiteral("Créé par")).isEmpty(), false);
        EXPECT_TRUE(sheet->rowValue(QStringLiteral("Date de création")).startsWith(c.created));
        EXPECT_EQ(sheet->rowValue(QStringLiteral("Agent QELT")), c.agent);
        EXPECT_TRUE(
            c.resolved.isEmpty()
                ? sheet->rowValue(QStringLiteral("Date de résolution")).isEmpty()
                : sheet->rowValue(QStringLiteral("Date de résolution")).startsWith(c.resolved));
    }
}

TEST_F(TicketDetailPageTest, WhatIsOfferedFollowsStatusRightsAndTechnician) {
    const QStringList all = allTicketRights();
    struct Case {
        const char* name;
        QString statut;
        // A QJsonValue so that a row can give null for unassigned or a number for a technician.
        QJsonValue technician;
        QStringList rights;
        // The expected offers, each true when the button or card must exist. Assigning needs its
        // right, an unassigned ticket and a status still open to work; resolving needs its right
        // and such a status. Editing and deleting depend on rights alone and remain on resolved
        // and closed tickets.
        bool actionsCard, assignAction, assignCard, resolve, edit, remove;
    };
    // Read "only the resolve right" as an example: the ticket is open and unassigned, yet only the
    // Actions card and the resolve button appear. The row with only the assign right has no
    // Actions card, because a technician is already set and nothing is left to put in it.
    const Case cases[] = {
        {"open, every right", "ouvert", QJsonValue::Null, all, true, true, true, true, true, true},
        {"no right at all",
         "ouvert",
         QJsonValue::Null,
         {},
         false,
         false,
         false,
         false,
         false,
         false},
        {"assigned, only the assign right",
         "en_cours",
         3,
         {"tickets.assigner"},
         false,
         false,
         false,
         false,
         false,
         false},
        {"assigned, every right", "en_cours", 3, all, true, false, false, true, true, true},
        {"only the resolve right",
         "ouvert",
         QJsonValue::Null,
         {"tickets.resoudre"},
         true,
         false,
         false,
         true,
         false,
         false},
        {"resolved, every right", "resolu", 3, all, false, false, false, false, true, true},
        {"closed, unassigned, every right", "ferme", QJsonValue::Null, all, false, false, false,
         false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto detail = page(ticket42(c.statut, c.technician), c.rights);
        EXPECT_EQ(ticketSections(detail->screen()->sheet()).contains(QStringLiteral("Actions")),
                  c.actionsCard);
        // A button that is not offered must not exist at all: the accessor returns null, not a
        // disabled button.
        EXPECT_EQ(detail->assignActionButton() != nullptr, c.assignAction);
        EXPECT_EQ(detail->assignCardButton() != nullptr, c.assignCard);
        EXPECT_EQ(detail->resolveButton() != nullptr, c.resolve);
        EXPECT_EQ(detail->editButton() != nullptr, c.edit);
        EXPECT_EQ(detail->deleteButton() != nullptr, c.remove);
        // The receipt is everybody's.
        ASSERT_NE(detail->receiptButton(), nullptr);
        EXPECT_TRUE(detail->receiptButton()->isEnabled());
    }
}

TEST_F(TicketDetailPageTest, AnotherSessionRedrawsWhatIsOffered) {
    auto detail = page();
    ASSERT_NE(detail->deleteButton(), nullptr);
    // Changes the user while the page is open. The checks follow without any wait, so the redraw
    // has to happen within this call.
    session_->signIn(2, {QStringLiteral("tickets.resoudre")});
    EXPECT_EQ(detail->deleteButton(), nullptr);
    EXPECT_EQ(detail->editButton(), nullptr);
    EXPECT_EQ(detail->assignCardButton(), nullptr);
    EXPECT_NE(detail->resolveButton(), nullptr);
    EXPECT_NE(detail->receiptButton(), nullptr);
}

TEST_F(TicketDetailPageTest, TheReceiptIsGeneratedOnceSavedUnderItsNameAndOpened) {
    // The 50 ms delay keeps the generation running long enough for the busy state and the second
    // press to be checked.
    server_.on("POST", "/tickets/42/receipt",
               FakeReply::envelope(QJsonObject{{"file_url", "/uploads/recu.pdf"}}).after(50ms));
    server_.on("GET", "/tickets/42/receipt",
               FakeReply::raw(200, "%PDF-1.4 reçu", "application/pdf"));
    auto detail = page();
    // The returned task is dropped on purpose of the test's flow: a QCoro task has already started
    // and carries on without its handle, so the lines below see the page at work.
    detail->generateReceipt();
    EXPECT_TRUE(detail->isGeneratingReceipt());
    EXPECT_FALSE(detail->receiptButton()->isEnabled());
    EXPECT_EQ(detail->receiptButton()->text(), QStringLiteral("Génération du reçu…"));
    // A second press while it runs starts nothing.
    detail->generateReceipt();
    QTest::mouseClick(detail->receiptButton(), Qt::LeftButton);
    // The busy flag must cover the whole chain of generation, download, save and opening, since
    // all of their results are checked right after it clears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->isGeneratingReceipt(); }));
    EXPECT_EQ(server_.requestsTo("POST", "/tickets/42/receipt").size(), 1);
    EXPECT_EQ(server_.requestsTo("GET", "/tickets/42/receipt").size(), 1);
    ASSERT_EQ(saved_.size(), 1);
    EXPECT_EQ(saved_[0].first, QStringLiteral("recu_ticket_42.pdf"));
    EXPECT_EQ(saved_[0].second, QByteArray("%PDF-1.4 reçu"));
    // The file opened is the path that save returned, not the bare name that was passed to it.
    EXPECT_EQ(opened_, (QStringList{"/tmp/recus/recu_ticket_42.pdf"}));
    ASSERT_EQ(snackBars_->shown.size(), 1);
    EXPECT_EQ(snackBars_->shown[0].first,
              QStringLiteral("Reçu téléchargé : /tmp/recus/recu_ticket_42.pdf"));
    EXPECT_NE(snackBars_->shown[0].second, SnackBarKind::error);
    EXPECT_TRUE(detail->receiptButton()->isEnabled());
    EXPECT_EQ(detail->receiptButton()->text(), QStringLiteral("Reçu de dépôt"));
}

// Each row breaks the chain one step further on: generation, download, an empty file, the save,
// then the opening. Only the first has its own sentence; the others share the download one.
TEST_F(TicketDetailPageTest, AFailedReceiptSaysWhereItStopped) {
    const QString generate = QStringLiteral("Impossible de générer le reçu");
    const QString download = QStringLiteral("Erreur lors du téléchargement du reçu");
    struct Case {
        const char* name;
        FakeReply generated;
        FakeReply downloaded;
        bool saveFails;
        bool openFails;
        QString text;
        // How many times save was reached: 0 while generation or download fails or the file is
        // empty, and 1 once there are bytes, even if the disk or the opening then fails.
        int saves;
    };
    const FakeReply ok = FakeReply::envelope(QJsonObject{{"file_url", "/r.pdf"}});
    const FakeReply pdf = FakeReply::raw(200, "%PDF", "application/pdf");
    const Case cases[] = {
        {"generation refused", FakeReply::failure(500, "Boum"), pdf, false, false, generate, 0},
        {"download refused", ok, FakeReply::failure(404, "Absent"), false, false, download, 0},
        {"empty download", ok, FakeReply::raw(200, "", "application/pdf"), false, false, download,
         0},
        {"disk refuses", ok, pdf, true, false, download, 1},
        {"nothing opens it", ok, pdf, false, true, download, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row replaces the standing replies of the row before. The recorded saves and snack
        // bars are cleared below for the same reason, as the fixture lives through all the rows.
        server_.on("POST", "/tickets/42/receipt", c.generated);
        server_.on("GET", "/tickets/42/receipt", c.downloaded);
        saveFails_ = c.saveFails;
        openFails_ = c.openFails;
        saved_.clear();
        snackBars_->shown.clear();
        auto detail = page();
        // Awaited to the end here, so no polling is needed before the results are read.
        await(detail->generateReceipt());
        EXPECT_EQ(saved_.size(), c.saves);
        ASSERT_EQ(snackBars_->shown.size(), 1);
        EXPECT_EQ(snackBars_->shown[0].first, c.text);
        EXPECT_EQ(snackBars_->shown[0].second, SnackBarKind::error);
        // A failure must release the button too, or the user could not try again.
        EXPECT_TRUE(detail->receiptButton()->isEnabled());
    }
}

TEST_F(TicketDetailPageTest, AReceiptForAClosedPageIsNeverSaved) {
    server_.on("POST", "/tickets/42/receipt", FakeReply::envelope(QJsonObject{{"file_url", "/r"}}));
    server_.on("GET", "/tickets/42/receipt",
               FakeReply::raw(200, "%PDF", "application/pdf").after(150ms));
    auto detail = page();
    detail->generateReceipt();
    // Waits until the download request has arrived. Generation is then over and the reply is still
    // held back for 150 ms, so the page is destroyed in the middle of the download.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !server_.requestsTo("GET", "/tickets/42/receipt").isEmpty(); }));
    detail.reset();
    // Longer than the 150 ms delay, so the late reply has time to arrive; a shorter wait could
    // pass without proving anything.
    QTest::qWait(400);
    EXPECT_TRUE(saved_.isEmpty());
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(snackBars_->shown.isEmpty());
}

TEST_F(TicketDetailPageTest, WithoutASaveTheReceiptGoesToDownloadsOrThePrivateFolder) {
    server_.on("POST", "/tickets/42/receipt", FakeReply::envelope(QJsonObject{{"file_url", "/r"}}));
    server_.on("GET", "/tickets/42/receipt", FakeReply::raw(200, "%PDF-1.4", "application/pdf"));
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    ASSERT_FALSE(downloads.isEmpty());
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "Downloads present" : "Downloads missing");
        if (present) {
            QDir().mkpath(downloads);
        } else {
            QDir(downloads).removeRecursively();
        }
        opened_.clear();
        // The last argument leaves out save and open, so the page picks the folder itself and the
        // path reaches opened_ through the opener installed in SetUp.
        auto detail = page(ticket42(), allTicketRights(), 1280, false);
        await(detail->generateReceipt());
        // Without a Downloads folder the file is expected in the private temporary folder, under
        // the same name; the page is not expected to fail.
        const QString folder = present ? downloads : privateTemporaryFolder();
        const QString expected = QDir(folder).filePath(QStringLiteral("recu_ticket_42.pdf"));
        EXPECT_TRUE(QFileInfo::exists(expected));
        EXPECT_EQ(opened_, QStringList{expected});
        ASSERT_FALSE(snackBars_->shown.isEmpty());
        // Takes the last message because the list still holds the one from the first pass.
        EXPECT_EQ(snackBars_->shown.last().first, QStringLiteral("Reçu téléchargé : ") + expected);
        // Removed so that a file left behind cannot satisfy the existence check of a later run.
        QFile::remove(expected);
    }
}

TEST_F(TicketDetailPageTest, DeletionAsksFirstAndClosesThePageOnlyOnceDone) {
    server_.on("DELETE", "/tickets/42", FakeReply::json(200, QJsonObject{{"success", true}}));
    auto detail = page();
    // Set after the page was built, which works because the confirm callback reads answer_ each
    // time it is asked.
    answer_ = false;
    EXPECT_EQ(await(detail->confirmDelete()), ConfirmedOutcome::declined);
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_EQ(questions_[0].title, QStringLiteral("Supprimer ce ticket ?"));
    EXPECT_EQ(questions_[0].text,
              QStringLiteral("Le ticket #42 — Imprimante hors ligne sera supprimé."));
    EXPECT_EQ(questions_[0].confirmText, QStringLiteral("Supprimer"));
    EXPECT_TRUE(questions_[0].destructive);
    EXPECT_TRUE(server_.requestsTo("DELETE", "/tickets/42").isEmpty());

    // Refused: said in the save dialog, the page stays.
    answer_ = true;
    // A queued reply is used once, ahead of the standing one. The first confirmed deletion
    // therefore meets the 403, and the next one gets the success set at the top.
    server_.enqueue("DELETE", "/tickets/42", FakeReply::failure(403, "Accès refusé"));
    EXPECT_EQ(await(detail->confirmDelete()), ConfirmedOutcome::failed);
    EXPECT_TRUE(navigator_.gone.isEmpty());

    // The delete button asks the same question and the page closes once the ticket is gone.
    QTest::mouseClick(detail->deleteButton(), Qt::LeftButton);
    // A click gives no task to await, so the navigation itself is the sign that the deletion has
    // finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator_.gone.isEmpty(); }, 5000));
    EXPECT_EQ(navigator_.gone, QStringList{"/tickets"});
    // Three questions were asked, declined, refused by the server and done, but only two requests
    // were sent, because the declined one must not reach the server.
    EXPECT_EQ(questions_.size(), 3);
    EXPECT_EQ(server_.requestsTo("DELETE", "/tickets/42").size(), 2);
}

TEST_F(TicketDetailPageTest, AResolutionRedrawsThePageWithItsOutcome) {
    // Answers with the solution and rating it received, so what the page shows afterwards comes
    // from what the dialog really sent.
    server_.on("PUT", "/tickets/42/resolve", [](const RecordedRequest& r) {
        QJsonObject t = ticket42(QStringLiteral("resolu"), 3);
        t.insert(QStringLiteral("solution"), r.json.toObject().value(QStringLiteral("solution")));
        t.insert(QStringLiteral("satisfaction"),
                 r.json.toObject().value(QStringLiteral("satisfaction")));
        return FakeReply::envelope(QJsonObject{{QStringLiteral("ticket"), t}});
    });
    auto detail = page();
    ASSERT_NE(detail->resolveButton(), nullptr);
    QTest::mouseClick(detail->resolveButton(), Qt::LeftButton);
    // The click returns while the dialog is still open, as a child of the page's window, which is
    // why it can be looked up and driven from here.
    auto* dialog = detail->window()->findChild<TicketResolveDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->solutionEdit()->setPlainText(QStringLiteral("  Câble changé  "));
    // The second click replaces the first rating, so 5 is sent, not 3.
    QTest::mouseClick(dialog->rating(), Qt::LeftButton, {}, dialog->rating()->starRect(3).center());
    QTest::mouseClick(dialog->rating(), Qt::LeftButton, {}, dialog->rating()->starRect(5).center());
    QTest::mouseClick(dialog->resolveButton(), Qt::LeftButton);
    // The resolve button disappears once the page is redrawn with the resolved ticket, which makes
    // it the sign that the reply has been applied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->resolveButton() == nullptr; }));
    const QList<RecordedRequest> sent = server_.requestsTo("PUT", "/tickets/42/resolve");
    ASSERT_EQ(sent.size(), 1);
    // The blanks around the typed solution are trimmed before sending.
    EXPECT_EQ(sent[0].json.toObject(),
              (QJsonObject{{"solution", "Câble changé"}, {"satisfaction", 5}}));
    EXPECT_FALSE(ticketSections(detail->screen()->sheet()).contains(QStringLiteral("Actions")));
    EXPECT_TRUE(
        ticketSections(detail->screen()->sheet()).contains(QStringLiteral("Solution apportée")));
    auto* timeline = detail->findChild<TicketTimeline*>();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->shown().last().title, QStringLiteral("Ticket résolu"));
    EXPECT_TRUE(snackBars_->shown.isEmpty());

    // A refused resolution says why; the ticket stays as it was.
    auto again = page();
    // Set after the page has loaded and before the dialog is used; it replaces the echoing handler
    // for this path.
    server_.on("PUT", "/tickets/42/resolve", FakeReply::failure(500, "Serveur indisponible"));
    QTest::mouseClick(again->resolveButton(), Qt::LeftButton);
    QList<TicketResolveDialog*> dialogs = again->window()->findChildren<TicketResolveDialog*>();
    ASSERT_FALSE(dialogs.isEmpty());
    dialogs.last()->solutionEdit()->setPlainText(QStringLiteral("Redémarrage"));
    QTest::mouseClick(dialogs.last()->resolveButton(), Qt::LeftButton);
    // Any message will do as a signal, because the successful resolution before it was checked to
    // show none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_->shown.isEmpty(); }));
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    EXPECT_NE(again->resolveButton(), nullptr);
}

TEST_F(TicketDetailPageTest, AnAssignmentNamesTheTechnicianAndTakesTheButtonsAway) {
    server_.on("GET", "/users/technicians",
               FakeReply::envelope(QJsonArray{QJsonObject{
                   {"id", 3}, {"nom_complet", "Yao Koffi"}, {"telephone", "+225 01"}}}));
    // The reply carries the technician's first and last names, from which the page is expected to
    // build "Yao Koffi" in the assignment section.
    server_.on("PUT", "/tickets/42/assign", [](const RecordedRequest&) {
        QJsonObject t = ticket42(QStringLiteral("en_cours"), 3);
        t.insert(QStringLiteral("technicien_prenom"), QStringLiteral("Yao"));
        t.insert(QStringLiteral("technicien_nom"), QStringLiteral("Koffi"));
        return FakeReply::envelope(t);
    });
    auto detail = page();
    ASSERT_NE(detail->assignCardButton(), nullptr);
    QTest::mouseClick(detail->assignCardButton(), Qt::LeftButton);
    auto* dialog = detail->window()->findChild<TicketAssignDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The technicians arrive from the server, so the box can be used only once the dialog has
    // moved on to its choice body.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dialog->body() == TicketAssignDialog::Body::choice; }));
    EXPECT_EQ(server_.requestsTo("GET", "/users/technicians").last().query,
              (QList<QPair<QString, QString>>{{"structure_id", "7"}}));
    dialog->technicianBox()->setCurrentIndex(0);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the test
    // emits it by hand to have the choice noticed.
    emit dialog->technicianBox()->activated(0);
    QTest::mouseClick(dialog->assignButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->assignCardButton() == nullptr; }));
    EXPECT_EQ(server_.requestsTo("PUT", "/tickets/42/assign")[0].json.toObject(),
              (QJsonObject{{"technicien_id", 3}}));
    EXPECT_EQ(detail->assignActionButton(), nullptr);
    QStringList leads;
    for (QLabel* lead : detail->findChildren<QLabel*>(QStringLiteral("sectionLead"))) {
        leads << lead->text();
    }
    EXPECT_TRUE(leads.contains(QStringLiteral("Yao Koffi")));

    // A refused assignment closes the dialog, says why and leaves the ticket unassigned.
    server_.on("PUT", "/tickets/42/assign",
               FakeReply::failure(422, "Ce technicien n'appartient pas à la structure du ticket"));
    auto refused = page();
    // Opens the dialog from the Actions card this time; the first half used the button in the
    // assignment section, and both lead to the same dialog.
    QTest::mouseClick(refused->assignActionButton(), Qt::LeftButton);
    auto* second = refused->window()->findChild<TicketAssignDialog*>();
    ASSERT_NE(second, nullptr);
    // Gets one entry when the dialog finishes, true if accepted. It therefore tells a dialog still
    // open (empty) from one closed after a refusal (false).
    QList<bool> outcome;
    QObject::connect(second, &QDialog::finished,
                     [&](int result) { outcome.append(result == QDialog::Accepted); });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return second->body() == TicketAssignDialog::Body::choice; }));
    second->technicianBox()->setCurrentIndex(0);
    emit second->technicianBox()->activated(0);
    QTest::mouseClick(second->assignButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcome.isEmpty(); }));
    EXPECT_EQ(outcome, QList<bool>{false});
    ASSERT_FALSE(snackBars_->shown.isEmpty());
    // The repository words the refusal as the operation's failure.
    EXPECT_EQ(snackBars_->shown.last(),
              std::make_pair(QStringLiteral("Erreur lors de l'assignation du ticket"),
                             SnackBarKind::error));
    EXPECT_NE(refused->assignCardButton(), nullptr);
}

// A refusal that names a field leaves the dialog open with the message under that field, to be
// corrected; the second try goes through and closes it.
TEST_F(TicketDetailPageTest, TheDialogsShowTheServersFieldMessagesUnderTheirFields) {
    // Two technicians, so that the choice can be corrected: index 0 sends id 3 and index 1 sends
    // id 5.
    server_.on("GET", "/users/technicians",
               FakeReply::envelope(QJsonArray{
                   QJsonObject{{"id", 3}, {"nom_complet", "Yao Koffi"}, {"telephone", ""}},
                   QJsonObject{{"id", 5}, {"nom_complet", "Awa Diallo"}, {"telephone", ""}}}));
    const QString outside = QStringLiteral("Ce technicien n'appartient pas à la structure");
    // The errors object names technicien_id, and that keeps the dialog open; a 422 without one
    // closes it, as the test above shows. This reply is used once, and the standing one below
    // accepts the second try.
    server_.enqueue("PUT", "/tickets/42/assign",
                    FakeReply::failure(422, QStringLiteral("Données invalides"),
                                       QJsonObject{{"technicien_id", QJsonArray{outside}}}));
    server_.on("PUT", "/tickets/42/assign", FakeReply::envelope(ticket42("en_cours", 5)));
    auto detail = page();
    QTest::mouseClick(detail->assignCardButton(), Qt::LeftButton);
    auto* assign = detail->window()->findChild<TicketAssignDialog*>();
    ASSERT_NE(assign, nullptr);
    QList<bool> outcome;
    QObject::connect(assign, &QDialog::finished,
                     [&](int result) { outcome.append(result == QDialog::Accepted); });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return assign->body() == TicketAssignDialog::Body::choice; }));
    assign->technicianBox()->setCurrentIndex(0);
    emit assign->technicianBox()->activated(0);
    QTest::mouseClick(assign->assignButton(), Qt::LeftButton);
    // The message is found under the field with the same name as the key in the server's errors,
    // so the form's field names must match the request's keys.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !assign->form().field(QStringLiteral("technicien_id"))->error().isEmpty(); }));
    EXPECT_EQ(assign->form().field(QStringLiteral("technicien_id"))->error(), outside);
    // No entry yet means that the dialog has not finished, neither accepted nor rejected.
    EXPECT_TRUE(outcome.isEmpty());
    EXPECT_TRUE(assign->isVisibleTo(detail->window()));
    EXPECT_TRUE(assign->assignButton()->isEnabled());
    assign->technicianBox()->setCurrentIndex(1);
    emit assign->technicianBox()->activated(1);
    QTest::mouseClick(assign->assignButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcome.isEmpty(); }));
    EXPECT_EQ(outcome, QList<bool>{true});
    // The last request must carry the corrected choice and not the refused one.
    EXPECT_EQ(server_.requestsTo("PUT", "/tickets/42/assign").last().json.toObject(),
              (QJsonObject{{"technicien_id", 5}}));

    const QString tooShort = QStringLiteral("La solution est trop courte.");
    server_.enqueue("PUT", "/tickets/42/resolve",
                    FakeReply::failure(422, QStringLiteral("Données invalides"),
                                       QJsonObject{{"solution", QJsonArray{tooShort}}}));
    auto again = page(ticket42("en_cours", 3));
    QTest::mouseClick(again->resolveButton(), Qt::LeftButton);
    QList<TicketResolveDialog*> dialogs = again->window()->findChildren<TicketResolveDialog*>();
    ASSERT_FALSE(dialogs.isEmpty());
    // The last child found is taken as the dialog just opened.
    TicketResolveDialog* resolve = dialogs.last();
    int closed = 0;
    // Counts every way of finishing, whatever the result, so 0 below proves that the dialog was
    // not closed at all.
    QObject::connect(resolve, &QDialog::finished, [&] { ++closed; });
    resolve->solutionEdit()->setPlainText(QStringLiteral("Fait"));
    QTest::mouseClick(resolve->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !resolve->form().field(QStringLiteral("solution"))->error().isEmpty(); }));
    EXPECT_EQ(resolve->form().field(QStringLiteral("solution"))->error(), tooShort);
    EXPECT_EQ(closed, 0);
    // The typed text must survive the refusal and the button must work again, so that the user can
    // correct the solution instead of retyping it.
    EXPECT_EQ(resolve->solutionEdit()->toPlainText(), QStringLiteral("Fait"));
    EXPECT_TRUE(resolve->resolveButton()->isEnabled());
    EXPECT_NE(again->resolveButton(), nullptr);
}

}  // namespace
