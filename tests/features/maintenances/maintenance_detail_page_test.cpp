/*
 * Drives the maintenance detail page and the receipt printer through what a user does: reading a
 * job, changing its status, making, saving and printing its receipt, and deleting it. The page
 * talks to a fake server through the application's providers, while saving, opening, printing and
 * confirming go to lambdas that record their input and answer as the test has set them. A test
 * first prepares the server's replies, then calls openJob(), acts on the page and waits for a
 * message or a request. The printer's own tests work without the page and write real PDF files.
 */
#include "features/maintenances/presentation/maintenance_detail_page.h"
#include "core/errors/failure_message.h"
#include "core/utils/file_saver.h"
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"
#include "l10n/app_localizations.h"
#include "maintenance_list_page_fixture.h"
#include "maintenance_queuing_repository.h"
#include "maintenances_fixture.h"
#include "shared/components/clamped_text.h"
#include "shared/components/detail_frame.h"
#include "shared/components/detail_sheet.h"
#include "shared/components/form_field.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/save_progress_dialog.h"
#include "support/coro.h"
#include "support/log_capture.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A job with what the detail page shows conditionally.
QJsonObject pricedJob(int id) {
    // The values are chosen to make rounding and gaps visible: a cost of 1500.6 shows as 1501, the
    // first part has a price and no reference, and the second a reference and no price.
    QJsonObject job = maintenanceJson(id, QStringLiteral("en_reparation"));
    job.insert(QStringLiteral("cout"), 1500.6);
    job.insert(QStringLiteral("diagnostic"), QStringLiteral("Carte mère"));
    job.insert(QStringLiteral("pieces"),
               QJsonArray{QJsonObject{{QStringLiteral("libelle"), QStringLiteral("Disque")},
                                      {QStringLiteral("quantite"), 3},
                                      {QStringLiteral("prix_unitaire"), 2000}},
                          QJsonObject{{QStringLiteral("libelle"), QStringLiteral("Vis")},
                                      {QStringLiteral("reference"), QStringLiteral("R1")},
                                      {QStringLiteral("quantite"), 1}}});
    return job;
}

// Draws a real PDF in memory with one line of text on each page, so that a test can count the
// pages that come out of a printer.
QByteArray receiptPdf(int pages, QPageSize::PageSizeId size = QPageSize::A4) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(size));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The painter starts on a page that already exists, so a new one is added from the second
        // on. Adding one for the first as well would give a document with one page too many.
        if (page > 1) {
            writer.newPage();
        }
        painter.drawText(100, 100, QStringLiteral("Reçu %1").arg(page));
    }
    // Ending the painter finishes the document. The bytes would be an incomplete PDF if they were
    // returned before that.
    painter.end();
    return bytes;
}

QByteArray twoPagePdf() {
    return receiptPdf(2);
}

// Adds the detail page and its recorded outcomes to the list page's fixture, whose server, account
// and navigator it goes on using. The flags below are read when a lambda runs, not when the page
// is built, so a test may change them between opening the page and clicking; realSave_ is the
// exception, being read while the page's dependencies are put together.
class MaintenanceDetailPageTest : public MaintenanceListPageFixture {
  protected:
    // Signs in unless that account already is.
    void signInOnce(const QString& email) {
        // The account is compared by its address: opening several pages in one test signs in once,
        // while another address causes a new login.
        const AuthState& state = container_.read(authProvider)->state();
        if (!state.isAuthenticated || !state.user || state.user->email != email) {
            signIn(email);
        }
    }

    void TearDown() override {
        // The page goes before the base class clears up, since it holds a pointer to the fixture's
        // navigator and works with its providers.
        detail_.reset();
        MaintenanceListPageFixture::TearDown();
    }

    MaintenanceDetailPage::Dependencies detailDependencies() {
        MaintenanceDetailPage::Dependencies deps{
            notifier(), container_.read(sessionProvider), snackBars_, &navigator_, {}, {}, {}};
        if (realSave_) {
            // An empty function leaves the saving to the page itself, which then writes a real
            // file.
            deps.save = {};
        } else {
            deps.save = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
                // The file is recorded before the failure is decided, so saved_ also counts an
                // attempt that fails. The receipt test relies on this: its failed save still
                // expects one file.
                saved_.append({name, bytes});
                if (saveFails_) {
                    co_return fail(Failure(FailureKind::server, FailureCode::unknown,
                                           QStringLiteral("Disque plein")));
                }
                co_return QStringLiteral("/home/awa/Téléchargements/") + name;
            };
        }
        deps.open = [this](QString path) -> QCoro::Task<bool> {
            opened_.append(path);
            co_return openWorks_;
        };
        deps.print = [this](QWidget*,
                            QByteArray pdf) -> QCoro::Task<MaintenanceReceiptPrinter::Outcome> {
            // The bytes are kept as received, whatever outcome is returned, so a test can check
            // that the printer was given a PDF.
            printed_.append(pdf);
            co_return printOutcome_;
        };
        return deps;
    }

    // Builds a new page for the job and returns once its load has ended, in success or failure.
    // The pointer belongs to detail_ and is valid until that is reset or the next call replaces
    // it.
    MaintenanceDetailPage* openJob(int id, const QString& email = "admin@korvane.example",
                                   int width = 1280) {
        signInOnce(email);
        detail_ = std::make_unique<MaintenanceDetailPage>(id, detailDependencies());
        // The question is answered at once from answer_ and kept in asked_, so no dialog blocks
        // the test and its wording can still be checked.
        detail_->setConfirm([this](QWidget*, ConfirmQuestion q) -> QCoro::Task<bool> {
            asked_.append(q);
            co_return answer_;
        });
        // The outcome stays on display for 10 ms. Tests that read the save dialog must catch it
        // within that time, which dialogOutcome() does by polling.
        SaveProgressTimings quick;
        quick.successHold = std::chrono::milliseconds(10);
        quick.failureHold = std::chrono::milliseconds(10);
        detail_->screen()->confirmed().setTimings(quick);
        detail_->resize(width, 900);
        detail_->show();
        // Not loading is also true before the load has begun, so the wait asks as well that the
        // frame has requested it. With one condition alone the test could look at a page that is
        // still empty.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return detail_->frame()->loadRequested() && !notifier()->state().isLoading; }));
        return detail_.get();
    }

    DetailSheet* sheet() const { return detail_->screen()->sheet(); }
    // The row of that label, "(absent)" when the sheet has none.
    QString valueOf(const QString& label) const {
        // An absent row and a row with an empty value both read as absent here. A row that shows a
        // dash for a missing value is present and returns the dash.
        const QString value = sheet()->rowValue(label);
        return value.isEmpty() ? QStringLiteral("(absent)") : value;
    }
    // Every text the sheet shows.
    QStringList shownTexts() const {
        QStringList out;
        for (const QLabel* label : sheet()->findChildren<QLabel*>()) {
            out.append(label->text());
        }
        return out;
    }
    // The outcome message of the save dialog, once it shows one.
    QString dialogOutcome(SaveProgressDialog::Phase phase) {
        // Looks for a save dialog that has reached the given phase and copies its message in the
        // same moment, because the dialog may be gone by the time the wait returns. If the phase
        // is never reached, the expectation fails and the text is empty.
        QString message;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (auto* dialog : detail_->findChildren<SaveProgressDialog*>()) {
                if (dialog->phase() == phase) {
                    message = dialog->message();
                    return true;
                }
            }
            return false;
        }));
        return message;
    }
    // Puts the kind before the text, so that one comparison checks wording, colour and order
    // together. Any kind other than error reads as info.
    QStringList messages() const {
        QStringList out;
        for (const auto& [text, kind] : snackBars_->shown) {
            out.append((kind == SnackBarKind::error ? QStringLiteral("error: ")
                                                    : QStringLiteral("info: ")) +
                       text);
        }
        return out;
    }
    // Waits for at least that many messages, so a surplus one does not make it hang; comparing
    // messages() afterwards is what finds it. On a timeout the ones received so far are printed.
    void waitForMessages(int count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return snackBars_->shown.size() >= count; }))
            << messages().join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<MaintenanceDetailPage> detail_;
    QList<QString> opened_;
    QList<QByteArray> printed_;
    bool saveFails_ = false;
    bool openWorks_ = true;
    bool realSave_ = false;  // the application's own save, into the test's private folders
    MaintenanceReceiptPrinter::Outcome printOutcome_ = MaintenanceReceiptPrinter::Outcome::printed;
};

}  // namespace

TEST_F(MaintenanceDetailPageTest, TwoColumnsOnWideWindowsOneOnNarrowOnes) {
    MaintenanceDetailPage* page = openJob(1, QStringLiteral("admin@korvane.example"), 800);
    ASSERT_NE(sheet(), nullptr);
    // The pointer is kept to compare it after the resize: the same sheet must still be there, with
    // its columns rearranged.
    DetailSheet* shown = sheet();
    EXPECT_EQ(shown->columnCount(), 1);
    // Growing the window moves the same sections into two columns; nothing is rebuilt.
    page->resize(1280, 900);
    // A resize takes effect through events, so they are given time to run before the columns are
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(sheet(), shown);
    EXPECT_EQ(shown->columnCount(), 2);
    page->resize(800, 900);
    QTest::qWait(50);
    EXPECT_EQ(shown->columnCount(), 1);
}

TEST_F(MaintenanceDetailPageTest, AmountsAndPartsAreWrittenInWholeFcfa) {
    // The handler answers for any id on this route, so the page shows this job in place of a
    // seeded one.
    server_.on("GET", "/maintenances/:id", FakeReply::envelope(pricedJob(31)));
    MaintenanceDetailPage* page = openJob(31);
    ASSERT_EQ(page->frame()->body(), DetailFrame::Body::content);
    EXPECT_TRUE(sheet()->badgeTexts().contains(QStringLiteral("1501 FCFA")));
    // Three disks at 2000 make 6000. The screws have no price and add nothing to the total; their
    // own row shows a dash for it.
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Total : 6000 FCFA")));
    EXPECT_EQ(valueOf(QStringLiteral("Disque")), QStringLiteral("x3 · 2000 FCFA"));
    EXPECT_EQ(valueOf(QStringLiteral("Vis · Réf : R1")), QStringLiteral("x1 · —"));
    // The receipt as it will read: each part's quantity times its price.
    EXPECT_EQ(valueOf(QStringLiteral("Disque x3")), QStringLiteral("6000 FCFA"));
}

TEST_F(MaintenanceDetailPageTest, TheGridShowsOnlyWhatTheJobHas) {
    QJsonObject bare = maintenanceJson(32);
    // Without its number the job must do with the page's general title, and the row for the
    // receipt number goes away altogether.
    bare.remove(QStringLiteral("numero_recu"));
    bare.insert(QStringLiteral("agent_qelt_nom"), QStringLiteral("Ouattara Serge"));
    server_.on("GET", "/maintenances/:id", FakeReply::envelope(bare));
    MaintenanceDetailPage* page = openJob(32);
    ASSERT_EQ(page->frame()->body(), DetailFrame::Body::content);
    EXPECT_EQ(sheet()->findChild<QLabel*>(QStringLiteral("detailTitle"))->text(),
              QStringLiteral("Maintenances"));
    EXPECT_EQ(valueOf(QStringLiteral("Numéro de reçu")), QStringLiteral("(absent)"));
    EXPECT_EQ(valueOf(QStringLiteral("Agent QELT")), QStringLiteral("Ouattara Serge"));
    // The agent has a name but no contact: the row stays with a dash. It differs from the receipt
    // number above, whose row is left out when there is nothing to show.
    EXPECT_EQ(valueOf(QStringLiteral("Contact Agent QELT")), QStringLiteral("—"));
    EXPECT_EQ(valueOf(QStringLiteral("Équipement")), QStringLiteral("N/R"));
    EXPECT_EQ(valueOf(QStringLiteral("Service")), QStringLiteral("—"));
    EXPECT_EQ(valueOf(QStringLiteral("Technicien")), QStringLiteral("Non assigné"));
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Pièces détachées")));
    // This job has no cost, and so must have no badge with an amount, not even one of zero.
    for (const QString& badge : sheet()->badgeTexts()) {
        EXPECT_FALSE(badge.endsWith(QStringLiteral("FCFA"))) << badge.toStdString();
    }

    // The delete question names the job by its number, "N/R" without one.
    answer_ = false;
    // Declining ends the flow before any request is sent, which the empty list of DELETE requests
    // confirms.
    EXPECT_EQ(await(page->confirmDelete()), ConfirmedOutcome::declined);
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_EQ(asked_[0].text, QStringLiteral("La maintenance N/R sera supprimée."));
    EXPECT_TRUE(server_.requestsTo("DELETE", "/maintenances/:id").isEmpty());
}

TEST_F(MaintenanceDetailPageTest, ControlsFollowThePermissions) {
    const struct {
        const char* email;
        bool selector, edit, remove;
    } cases[] = {
        {"admin@korvane.example", true, true, true},
        {"regional@korvane.example", false, false, true},
        {"superviseur@korvane.example", false, false, false},
    };
    // The three rights vary independently: the second account may delete but neither edit nor
    // change the status. Without the right, the edit and delete buttons do not exist at all,
    // whereas the selector stays and is disabled.
    for (const auto& c : cases) {
        MaintenanceDetailPage* page = openJob(1, QString::fromUtf8(c.email));
        EXPECT_EQ(page->statusSelector()->isEnabled(), c.selector) << c.email;
        EXPECT_EQ(page->editButton() != nullptr, c.edit) << c.email;
        EXPECT_EQ(page->deleteButton() != nullptr, c.remove) << c.email;
        // The page is taken down before the logout, so that it does not react to losing its
        // session. The next openJob() then finds nobody signed in and logs the next account in.
        detail_.reset();
        await(container_.read(authProvider)->logout());
    }
}

TEST_F(MaintenanceDetailPageTest, TheStatusDialogAsksWhatTheTargetRecords) {
    server_.on("GET", "/maintenances/:id", FakeReply::envelope(pricedJob(31)));
    MaintenanceDetailPage* page = openJob(31);

    // Choosing the status the job already has is no change, so no dialog opens.
    page->chooseStatus(MaintenanceStatus::enReparation);  // the job's own status
    EXPECT_EQ(page->statusDialog(), nullptr);

    const struct {
        MaintenanceStatus target;
        bool diagnostic, cost;
    } cases[] = {{MaintenanceStatus::repare, true, true},
                 {MaintenanceStatus::livre, false, true},
                 {MaintenanceStatus::enAttente, false, false},
                 {MaintenanceStatus::enDiagnostic, true, false}};
    // Which fields the dialog has depends on the target: repaired asks for both, delivered for the
    // cost alone, diagnosis for the diagnostic alone, and waiting for neither.
    for (const auto& c : cases) {
        page->chooseStatus(c.target);
        ASSERT_NE(page->statusDialog(), nullptr);
        MaintenanceStatusDialog* dialog = page->statusDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->diagnosticEdit() != nullptr, c.diagnostic);
        EXPECT_EQ(dialog->costEdit() != nullptr, c.cost);
        if (dialog->costEdit()) {
            // The field starts from the stored cost of 1500.6, rounded to whole francs as on the
            // sheet.
            EXPECT_EQ(dialog->costEdit()->text(), QStringLiteral("1501"));
        }
        if (dialog->diagnosticEdit()) {
            EXPECT_EQ(dialog->diagnosticEdit()->toPlainText(), QStringLiteral("Carte mère"));
        }
        EXPECT_EQ(dialog->prompt()->text(),
                  QStringLiteral("Confirmez le changement de statut pour REC-31"));
        // Cancelling must send nothing. The short wait lets the dialog close, so that the next
        // round gets one of its own.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTest::qWait(10);
    }
    EXPECT_TRUE(server_.requestsTo("PUT", "/maintenances/:id").isEmpty());
}

TEST_F(MaintenanceDetailPageTest, ConfirmingSendsTheStatusWithDiagnosticAndCost) {
    server_.on("GET", "/maintenances/:id", FakeReply::envelope(pricedJob(31)));
    // The server's reply always carries the waiting status, whichever was asked for. The page is
    // expected to take its job from the reply, so it shows waiting after each of the three
    // changes.
    QJsonObject answered = pricedJob(31);
    answered.insert(QStringLiteral("statut"), QStringLiteral("en_attente"));
    server_.on("PUT", "/maintenances/:id", FakeReply::envelope(answered));
    MaintenanceDetailPage* page = openJob(31);

    // Hidden fields still send the job's diagnostic and its cost, as stored (not the rounded
    // text); typed texts go as typed, an unreadable cost not at all.
    const struct {
        MaintenanceStatus target;
        const char* diagnostic;  // null: untouched
        const char* cost;        // null: untouched
        // An empty diagnostic is sent as an empty text, while "12,5" cannot be read as a cost and
        // leaves the key out of the body. An untouched diagnostic goes out as stored, and so does
        // a hidden cost, as 1500.6.
        QJsonObject body;
    } cases[] = {
        {MaintenanceStatus::enAttente,
         nullptr,
         nullptr,
         {{"statut", "en_attente"}, {"diagnostic", "Carte mère"}, {"cout", 1500.6}}},
        {MaintenanceStatus::repare, "", "12,5", {{"statut", "repare"}, {"diagnostic", ""}}},
        {MaintenanceStatus::livre,
         nullptr,
         "2000",
         {{"statut", "livre"}, {"diagnostic", "Carte mère"}, {"cout", 2000}}},
    };
    for (const auto& c : cases) {
        // Requests of the round before are dropped, so first() below is the one this change has
        // sent.
        server_.clearRequests();
        page->chooseStatus(c.target);
        MaintenanceStatusDialog* dialog = page->statusDialog();
        ASSERT_NE(dialog, nullptr);
        if (c.diagnostic) {
            dialog->diagnosticEdit()->setPlainText(QString::fromUtf8(c.diagnostic));
        }
        if (c.cost) {
            dialog->costEdit()->setText(QString::fromUtf8(c.cost));
        }
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !server_.requestsTo("PUT", "/maintenances/:id").isEmpty(); }));
        EXPECT_EQ(server_.requestsTo("PUT", "/maintenances/:id").first().json.toObject(), c.body)
            << MaintenanceStatuses::value(c.target).toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return page->shownMaintenance()->statut == MaintenanceStatus::enAttente; }));
    }
    waitForMessages(3);
    EXPECT_EQ(messages().first(), QStringLiteral("info: Maintenance mise à jour avec succès"));
}

TEST_F(MaintenanceDetailPageTest, AFailedStatusChangeSaysSo) {
    // An enqueued reply is used once and before the seeded server's own answer. Only this attempt
    // is refused.
    server_.enqueue("PUT", "/maintenances/:id", FakeReply::failure(422, "Transition refusée"));
    MaintenanceDetailPage* page = openJob(10);
    page->chooseStatus(MaintenanceStatus::enDiagnostic);
    MaintenanceStatusDialog* dialog = page->statusDialog();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    waitForMessages(1);
    // The server's own wording is not shown here; the user reads the page's general message, and
    // the job keeps the status it had.
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("error: Impossible de mettre à jour le statut")}));
    EXPECT_EQ(page->shownMaintenance()->statut, MaintenanceStatus::recu);
}

// A refusal of what the dialog asked (the diagnostic) keeps the dialog open with the server's
// message under the diagnostic and what was typed; a second try goes through and closes it.
TEST_F(MaintenanceDetailPageTest, AStatusChangeRefusedOnItsDiagnosticShowsWhyUnderIt) {
    // The third argument names the refused field with its list of messages. That is what ties the
    // refusal to the diagnostic, where the test above has a bare failure.
    server_.enqueue("PUT", "/maintenances/:id",
                    FakeReply::failure(422, QStringLiteral("Données invalides"),
                                       QJsonObject{{"diagnostic", QJsonArray{"Trop court."}}}));
    MaintenanceDetailPage* page = openJob(10);
    page->chooseStatus(MaintenanceStatus::enDiagnostic);
    MaintenanceStatusDialog* dialog = page->statusDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->diagnosticEdit()->setPlainText(QStringLiteral("HS"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    waitForMessages(1);
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("error: Impossible de mettre à jour le statut")}));
    // The confirm button becoming usable again marks the end of the attempt. Before that, the
    // field's error might not be in place yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->confirmButton()->isEnabled(); }));
    ASSERT_NE(page->statusDialog(), nullptr);
    EXPECT_EQ(dialog->form().field(QStringLiteral("diagnostic"))->error(),
              QStringLiteral("Trop court."));
    EXPECT_EQ(dialog->diagnosticEdit()->toPlainText(), QStringLiteral("HS"));
    EXPECT_EQ(page->shownMaintenance()->statut, MaintenanceStatus::recu);

    // The refusal has been used up, so the second attempt reaches the seeded server, which accepts
    // it. The same dialog serves both tries.
    dialog->diagnosticEdit()->setPlainText(QStringLiteral("Carte mère grillée"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->statusDialog() == nullptr; }));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->shownMaintenance()->statut == MaintenanceStatus::enDiagnostic; }));
}

TEST_F(MaintenanceDetailPageTest, TheReceiptIsMadeFetchedSavedAndOpened) {
    // Each case breaks the chain at one further step: make, fetch, save, open. The expected counts
    // tell how far it got. A refused generation fetches nothing, a refused or empty download saves
    // nothing, and a failed save opens nothing.
    const struct {
        const char* name;
        std::optional<FakeReply> generate;  // replaces the server's answer once
        std::optional<FakeReply> download;
        bool saveFails, openWorks;
        bool fetched;  // the PDF was asked for
        int saved;     // files handed to the save
        QStringList messages;
    } cases[] = {
        {"generation refused",
         FakeReply::failure(500, "Erreur PDF"),
         std::nullopt,
         false,
         true,
         false,
         0,
         {"error: Erreur lors de la génération du reçu"}},
        {"download refused",
         std::nullopt,
         FakeReply::failure(404, "Introuvable"),
         false,
         true,
         true,
         0,
         {"error: Erreur lors du téléchargement du reçu"}},
        {"empty download",
         std::nullopt,
         FakeReply::raw(200, {}, "application/pdf"),
         false,
         true,
         true,
         0,
         {"error: Erreur lors du téléchargement du reçu"}},
        {"save failed",
         std::nullopt,
         std::nullopt,
         true,
         true,
         true,
         1,
         {"error: Impossible d'enregistrer le reçu : Disque plein"}},
        {"open failed",
         std::nullopt,
         std::nullopt,
         false,
         false,
         true,
         1,
         {"error: Reçu enregistré, mais impossible de l'ouvrir : "
          "/home/awa/Téléchargements/recu_REC-2026-0003.pdf"}},
        {"all went well",
         std::nullopt,
         std::nullopt,
         false,
         true,
         true,
         1,
         {"info: Reçu téléchargé dans Téléchargements : "
          "/home/awa/Téléchargements/recu_REC-2026-0003.pdf"}},
    };
    for (const auto& c : cases) {
        // A new page for each case keeps the outcome of one from showing in the next. The records
        // are cleared after it has opened, so the requests made to load the job are not counted.
        MaintenanceDetailPage* page = openJob(3);
        server_.clearRequests();
        snackBars_->shown.clear();
        saved_.clear();
        opened_.clear();
        saveFails_ = c.saveFails;
        openWorks_ = c.openWorks;
        if (c.generate) {
            server_.enqueue("POST", "/maintenances/:id/receipt", *c.generate);
        }
        if (c.download) {
            server_.enqueue("GET", "/maintenances/:id/receipt", *c.download);
        }
        page->findChild<QPushButton*>(QStringLiteral("generateReceipt"))->click();
        waitForMessages(1);
        EXPECT_EQ(messages(), c.messages) << c.name;
        EXPECT_EQ(server_.requestsTo("GET", "/maintenances/:id/receipt").size(), c.fetched ? 1 : 0)
            << c.name;
        // Fatal on purpose of the index below: saved_[0] is read just when the count has been
        // confirmed.
        ASSERT_EQ(saved_.size(), c.saved) << c.name;
        if (c.saved) {
            EXPECT_EQ(saved_[0].first, QStringLiteral("recu_REC-2026-0003.pdf"));
            EXPECT_TRUE(saved_[0].second.startsWith("%PDF")) << c.name;
        }
        // Opening is tried when the save succeeded, even if it then fails: the case with the
        // failed opening still counts one path.
        EXPECT_EQ(opened_.size(), c.saved && !c.saveFails ? 1 : 0) << c.name;
        detail_.reset();
    }
}

TEST_F(MaintenanceDetailPageTest, PrintingSendsTheServersReceiptToThePrinter) {
    using Outcome = MaintenanceReceiptPrinter::Outcome;
    // Each outcome of the printer has its message, apart from a cancelled print, which passes
    // without a word since the user chose it.
    const struct {
        Outcome outcome;
        QStringList messages;
    } cases[] = {
        {Outcome::printed, {"info: Reçu envoyé à l'impression"}},
        {Outcome::noPrinter, {"error: Aucune imprimante n'est disponible"}},
        {Outcome::unreadable, {"error: Le reçu reçu du serveur est illisible"}},
        {Outcome::failed, {"error: L'impression a échoué"}},
        {Outcome::cancelled, {}},
    };
    for (const auto& c : cases) {
        MaintenanceDetailPage* page = openJob(3);
        snackBars_->shown.clear();
        printed_.clear();
        printOutcome_ = c.outcome;
        page->findChild<QPushButton*>(QStringLiteral("printReceipt"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return printed_.size() == 1; }));
        // The message follows after the printer has answered. The wait gives it time to arrive,
        // and for the cancelled case it gives an unwanted one the chance to show.
        QTest::qWait(20);
        EXPECT_TRUE(printed_[0].startsWith("%PDF"));
        EXPECT_EQ(messages(), c.messages);
        // Printing uses the fetched bytes directly, so no file may have been saved on the way.
        EXPECT_TRUE(saved_.isEmpty());
        detail_.reset();
    }
    // A receipt the server could not make is never printed.
    MaintenanceDetailPage* page = openJob(3);
    snackBars_->shown.clear();
    printed_.clear();
    // The receipt is made by the server before it is fetched, so a refusal here must stop the flow
    // ahead of the printer.
    server_.enqueue("POST", "/maintenances/:id/receipt", FakeReply::failure(500, "Erreur PDF"));
    page->findChild<QPushButton*>(QStringLiteral("printReceipt"))->click();
    waitForMessages(1);
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("error: Erreur lors de la génération du reçu")}));
    EXPECT_TRUE(printed_.isEmpty());
}

TEST(MaintenanceReceiptPrinter, EveryPageGoesToAPdfPrinter) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a file needs no real printer, and the result can be loaded again to count its
    // pages.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("imprime.pdf")));
    ASSERT_EQ(MaintenanceReceiptPrinter::printTo(twoPagePdf(), printer),
              MaintenanceReceiptPrinter::Outcome::printed);
    QPdfDocument printed;
    ASSERT_EQ(printed.load(dir.filePath(QStringLiteral("imprime.pdf"))), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 2);

    QPrinter other(QPrinter::HighResolution);
    other.setOutputFormat(QPrinter::PdfFormat);
    other.setOutputFileName(dir.filePath(QStringLiteral("rien.pdf")));
    EXPECT_EQ(MaintenanceReceiptPrinter::printTo("pas un PDF", other),
              MaintenanceReceiptPrinter::Outcome::unreadable);
    // The bytes are found unreadable before the printer starts, so not even an empty file may be
    // left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("rien.pdf"))));
}

TEST_F(MaintenanceDetailPageTest, DeletingAsksThenClosesThePageOnceDeleted) {
    MaintenanceDetailPage* page = openJob(10);
    answer_ = false;
    EXPECT_EQ(await(page->confirmDelete()), ConfirmedOutcome::declined);
    EXPECT_EQ(asked_.last().title, QStringLiteral("Supprimer cette maintenance ?"));
    EXPECT_EQ(asked_.last().text, QStringLiteral("La maintenance REC-2026-0010 sera supprimée."));
    EXPECT_TRUE(server_.requestsTo("DELETE", "/maintenances/:id").isEmpty());

    // A refusal says why in the save dialog and stays on the job.
    server_.enqueue("DELETE", "/maintenances/:id", FakeReply::failure(500, "Base indisponible"));
    answer_ = true;
    page->deleteButton()->click();
    const QString refused = dialogOutcome(SaveProgressDialog::Phase::failure);
    // Just the start is compared, since the reason from the server follows it.
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Échec de la suppression : ")))
        << refused.toStdString();
    // The next click counts once the page has finished with the failed removal; a click made while
    // it is still under way could go unheard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->screen()->isRemoving(); }));
    EXPECT_TRUE(navigator_.pushed.isEmpty());

    page->deleteButton()->click();
    EXPECT_EQ(dialogOutcome(SaveProgressDialog::Phase::success),
              QStringLiteral("Maintenance supprimée"));
    // The page leaves after the success has been on display, so the navigation comes later than
    // the message and has a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator_.pushed.isEmpty(); }, 4000));
    // The recorded "go" shows that the list replaces the page. The edit button's entry has no such
    // word, as it opens the form on top.
    EXPECT_EQ(navigator_.pushed, (QStringList{QStringLiteral("go /maintenances")}));
}

TEST_F(MaintenanceDetailPageTest, AJobTheServerDoesNotKnowShowsTheFailure) {
    server_.on("GET", "/maintenances/:id", FakeReply::failure(404, "Maintenance non trouvée"));
    MaintenanceDetailPage* page = openJob(0);
    EXPECT_EQ(page->frame()->body(), DetailFrame::Body::error);
    ASSERT_TRUE(notifier()->state().error);
    // The expected text is worked out from the notifier's error by the same function the page
    // uses, so the test does not depend on the wording.
    EXPECT_EQ(page->frame()->errorText()->text(),
              failureMessage(AppLocalizations::current(), *notifier()->state().error));
    // The id 0 is sent like any other and not taken for a missing one.
    EXPECT_EQ(server_.requestsTo("GET", "/maintenances/:id").first().path,
              QStringLiteral("/maintenances/0"));
}

TEST_F(MaintenanceDetailPageTest, EditOpensTheFormWithTheJob) {
    MaintenanceDetailPage* page = openJob(3);
    page->editButton()->click();
    EXPECT_EQ(navigator_.pushed, (QStringList{QStringLiteral("/maintenances/3/modifier")}));
    // The pointer form of any_cast gives null when the content has another type, where the other
    // form would throw. The check below therefore also covers the type that the form is handed.
    const Maintenance* handed = std::any_cast<Maintenance>(&navigator_.lastExtra);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->id, 3);
}

// A change queued for later is no failure: it says so in the usual colours, and the job shown
// keeps its status until the queue is sent.
TEST_F(MaintenanceDetailPageTest, AQueuedStatusChangeSaysItWasQueued) {
    // The override comes before openJob(), so that the page works with the queuing repository from
    // its first load on. It wraps the application's own repository, built from the same providers.
    container_.overrideProvider(maintenanceRepositoryProvider, [](ProviderContainer& c) {
        return std::make_shared<QueuingRepository>(std::make_shared<MaintenanceRepositoryImpl>(
            c.read(maintenanceRemoteDataSourceProvider), c.read(maintenanceLocalDataSourceProvider),
            c.read(syncServiceProvider), AppLogger::instance()));
    });
    MaintenanceDetailPage* page = openJob(10);
    page->chooseStatus(MaintenanceStatus::enDiagnostic);
    MaintenanceStatusDialog* dialog = page->statusDialog();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    waitForMessages(1);
    // The expected text is the one for an offline failure, but it carries the info prefix: the
    // queued change reaches the page as a failure and is shown as news.
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("info: ") +
                           failureMessage(AppLocalizations::current(), OfflineFailure())}));
    // The job still has its former status, because nothing has reached the server yet.
    EXPECT_EQ(page->shownMaintenance()->statut, MaintenanceStatus::recu);
}

// A deletion queued for later is no failure either: it says it was queued, in the usual colours,
// and the page stays on the job (its row stays cached until the queue is sent).
TEST_F(MaintenanceDetailPageTest, AQueuedDeletionSaysItWasQueued) {
    container_.overrideProvider(maintenanceRepositoryProvider, [](ProviderContainer& c) {
        return std::make_shared<QueuingRepository>(std::make_shared<MaintenanceRepositoryImpl>(
            c.read(maintenanceRemoteDataSourceProvider), c.read(maintenanceLocalDataSourceProvider),
            c.read(syncServiceProvider), AppLogger::instance()));
    });
    MaintenanceDetailPage* page = openJob(10);
    // The deletion ends in a phase of its own, neither success nor failure, with a text that says
    // it will be done later.
    page->deleteButton()->click();
    EXPECT_EQ(dialogOutcome(SaveProgressDialog::Phase::queued),
              QStringLiteral("Suppression mise en file d'attente — elle sera faite au retour en "
                             "ligne."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->screen()->isRemoving(); }));
    // Gives a late navigation time to show up. Without the wait, the empty list could merely mean
    // that it had not happened yet.
    QTest::qWait(50);
    EXPECT_TRUE(navigator_.pushed.isEmpty());
    EXPECT_TRUE(page->shownMaintenance());
}

// A job read from the local cache says so; its status may still change (queued if need be), but
// no receipt is asked of a server out of reach. Back from the server, the notice goes.
TEST_F(MaintenanceDetailPageTest, AJobFromTheCacheSaysSoAndOffersNoReceipt) {
    openJob(10);  // read once from the server, so it is cached
    detail_.reset();
    // The second reading fails once, and the copy stored by the first takes its place. Without
    // that first visit there would be no job to show.
    server_.enqueue("GET", "/maintenances/:id", FakeReply::failure(500, "Base indisponible"));
    MaintenanceDetailPage* page = openJob(10);
    ASSERT_TRUE(page->shownMaintenance());
    EXPECT_TRUE(page->showsCachedCopy());
    // Looks at the start of the text, so whatever follows the notice does not matter. It reads the
    // sheet anew at each call and can be used before and after the reload.
    const auto cacheNote = [&] {
        for (const QString& text : shownTexts()) {
            if (text.startsWith(QStringLiteral("données du cache local"))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(cacheNote());
    // Both buttons exist but are disabled, and their tool tip gives the reason.
    for (QPushButton* button : {page->receiptButton(), page->printButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(),
                  QStringLiteral("Le reçu est fait par le serveur, hors d'atteinte"));
    }
    EXPECT_TRUE(page->statusSelector()->isEnabled());

    // The queued failure is spent, so this load is answered by the server: the notice goes and
    // both receipt buttons come back on the same page.
    await(notifier()->loadMaintenanceById(10));
    EXPECT_FALSE(page->showsCachedCopy());
    EXPECT_FALSE(cacheNote());
    EXPECT_TRUE(page->receiptButton()->isEnabled());
    EXPECT_TRUE(page->printButton()->isEnabled());
}

// Without a save of its own the page writes into the Downloads folder, else the private
// temporary folder, under the receipt's safe name, and opens what it wrote.
TEST_F(MaintenanceDetailPageTest, TheReceiptLandsInDownloadsElseTheTemporaryFolder) {
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    ASSERT_FALSE(downloads.isEmpty());
    // The number holds path separators and a step upwards. Used as it is, it would lead out of the
    // folder; the file name expected below is recu__REC_3.pdf, directly inside it.
    world_->table(QStringLiteral("maintenances")).update(3, {{"numero_recu", "../REC/3"}});
    // Set before openJob(), since this flag is read when the page is built. The lambda that
    // records files is then not used, and saving goes to disk.
    realSave_ = true;
    const struct {
        const char* name;
        bool downloadsExists;
        QString folder;
    } cases[] = {
        {"Downloads on disk", true, downloads},
        {"no Downloads folder", false, privateTemporaryFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.downloadsExists) {
            ASSERT_TRUE(QDir().mkpath(downloads));
        } else {
            // Removes the folder that the case before has created, so the page must fall back to
            // the private temporary one.
            QDir(downloads).removeRecursively();
        }
        MaintenanceDetailPage* page = openJob(3);
        snackBars_->shown.clear();
        opened_.clear();
        page->findChild<QPushButton*>(QStringLiteral("generateReceipt"))->click();
        waitForMessages(1);
        const QString path = c.folder + QStringLiteral("/recu__REC_3.pdf");
        EXPECT_EQ(
            messages(),
            (QStringList{QStringLiteral("info: Reçu téléchargé dans Téléchargements : ") + path}));
        EXPECT_TRUE(QFileInfo(path).isFile());
        // What is opened must be the very path that was written, which matters most when the
        // folder is the fallback.
        EXPECT_EQ(opened_, (QStringList{path}));
        detail_.reset();
    }
}

// Qt PDF and Qt Print Support come with the receipt module. Without it, printing answers that
// there is nowhere to print, with no dialog, and the log says which module is missing.
TEST(MaintenanceReceiptPrinter, WithoutItsModuleThereIsNowhereToPrint) {
    using Outcome = MaintenanceReceiptPrinter::Outcome;
    LogCapture log;
    // The path leads nowhere, so loading the module fails as it would where the module is not
    // installed.
    const OnDemandModule missing(QStringLiteral("/nonexistent/libkorvane_receipts.so"));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("imprime.pdf")));
    EXPECT_EQ(MaintenanceReceiptPrinter::printTo(twoPagePdf(), printer, missing),
              Outcome::noPrinter);
    // The missing module is noticed before the printer is used, so no output file appears.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("imprime.pdf"))));

    QWidget owner;
    owner.show();
    // The same module is tried through the flow with a window. It must end by itself, since no
    // dialog is there to be closed.
    const Outcome outcome = await(MaintenanceReceiptPrinter::print(&owner, twoPagePdf(), missing));
    EXPECT_EQ(outcome, Outcome::noPrinter);
    EXPECT_EQ(owner.findChild<QPrintDialog*>(), nullptr);
    const QStringList lines = log.tagged(QStringLiteral("MAINTENANCES"));
    // Two lines for two attempts: printTo() and print() each report the missing module once.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Module libkorvane_receipts.so indisponible")))
        << lines[0].toStdString();
}

// Closing the system's print dialog prints nothing, and so does its going with the page that
// opened it: either way the flow ends (nothing waits on a dialog that is gone).
TEST(MaintenanceReceiptPrinter, APrintDialogClosedOrGoneEndsWithNothingPrinted) {
    using Outcome = MaintenanceReceiptPrinter::Outcome;
    // The dialog ends in two ways that take different paths: closed by the user, or destroyed
    // along with the window that owns it. Both must end the waiting coroutine.
    const struct {
        const char* name;
        bool ownerGoes;  // else the dialog is closed
    } cases[] = {{"closed", false}, {"gone with its page", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<QWidget>();
        owner->show();
        std::optional<Outcome> outcome;
        // The flow starts from the event loop, so the test can go on to wait for the dialog. The
        // inner lambda captures nothing and takes its values as parameters: these are copied into
        // the coroutine's frame, while captures would be gone with the lambda once the coroutine
        // is suspended.
        QTimer::singleShot(0, owner.get(), [&] {
            [](QWidget* parent, QByteArray pdf, std::optional<Outcome>* out) -> QCoro::Task<void> {
                *out = co_await MaintenanceReceiptPrinter::print(parent, std::move(pdf));
            }(owner.get(), twoPagePdf(), &outcome);
        });
        // This pointer turns null when the dialog is destroyed. The dialog may go with its owner
        // below, and a plain pointer would be left dangling.
        QPointer<QPrintDialog> dialog;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            dialog = owner->findChild<QPrintDialog*>();
            return dialog && dialog->isVisible();
        }));
        if (c.ownerGoes) {
            owner.reset();
        } else {
            dialog->reject();
        }
        // The coroutine writes through a pointer to this local variable, so the round must not end
        // before the outcome is there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, Outcome::cancelled);
        // The dialog itself must be gone too, even where its window lives on, or each cancelled
        // print would leave one behind.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
    }
}

// The pages are rendered and drawn away from the window's thread: while the receipt prints, the
// window goes on turning, and every page reaches the printer.
TEST(MaintenanceReceiptPrinter, PagesPrintWhileTheWindowGoesOn) {
    using Outcome = MaintenanceReceiptPrinter::Outcome;
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("imprime.pdf"));
    QWidget owner;
    owner.show();
    std::optional<Outcome> outcome;
    // Started from the event loop as a coroutine whose values are parameters, so they outlive the
    // lambda. Four A3 pages give the printing enough work to be observed while it runs.
    QTimer::singleShot(0, &owner, [&] {
        [](QWidget* parent, QByteArray pdf, std::optional<Outcome>* out) -> QCoro::Task<void> {
            *out = co_await MaintenanceReceiptPrinter::print(parent, std::move(pdf));
        }(&owner, receiptPdf(4, QPageSize::A3), &outcome);
    });
    QPrintDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = owner.findChild<QPrintDialog*>();
        return dialog && dialog->isVisible();
    }));
    // The dialog's own printer is turned to a PDF file before it is accepted, so the pages go
    // there and not to a device.
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(output);
    dialog->done(QDialog::Accepted);
    // The printer's file is there from the first page on; the window sees it before the end.
    bool seenUnderway = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Once true it stays true. It needs one poll at which the file exists and the outcome
            // does not, and polls happen only while the window's thread is free. Were the pages
            // drawn on that thread, the first poll after the start would already find the outcome.
            seenUnderway = seenUnderway || (QFile::exists(output) && !outcome);
            return outcome.has_value();
        },
        20000));
    EXPECT_TRUE(seenUnderway);
    EXPECT_EQ(*outcome, Outcome::printed);
    QPdfDocument printed;
    // The file is loaded after the outcome has arrived, when it is complete. The page count shows
    // that none was lost between the threads.
    ASSERT_EQ(printed.load(output), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 4);
}
