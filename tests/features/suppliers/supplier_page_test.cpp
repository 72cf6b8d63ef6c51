/*
 * Tests the suppliers' card line, list page and form dialog against a fake server whose replies
 * each test sets. The page and the dialog work through a notifier made by the shared fixture, so
 * an action is followed from the widget to the recorded request and back to what is shown. Replies
 * have to be in place before the action that asks for them, and delayed ones hold a request open
 * while the test acts in between. Since replies arrive through the event loop, most checks on
 * their effects wait for a condition first.
 */
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/suppliers/presentation/fournisseur_card.h"
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "features/suppliers/presentation/fournisseur_list_page.h"
#include "l10n/app_localizations.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/form_field.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_page_scaffold.h"
#include "suppliers_fixture.h"
#include "support/list_screen_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

TEST(FournisseurCardLines, TheDetailsLineKeepsWhatIsSetAndNotBlank) {
    struct Case {
        const char* name;
        std::optional<QString> contact, telephone, email;
        QString expected;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, std::nullopt, "\u2014"},
        {"an e-mail alone", std::nullopt, std::nullopt, "a@b.ci", "a@b.ci"},
        {"an empty phone is left out", "Koné", "", "a@b.ci", "Koné \u2022 a@b.ci"},
        {"all three", "Koné", "07 08", "a@b.ci", "Koné \u2022 07 08 \u2022 a@b.ci"},
        {"blanks only", "  ", " ", std::nullopt, "\u2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fournisseur f;
        f.contact = c.contact;
        f.telephone = c.telephone;
        f.email = c.email;
        EXPECT_EQ(FournisseurCard::detailsLine(f), c.expected);
    }
    // A supplier that never had its count set reads as zero linked items.
    Fournisseur none;
    EXPECT_EQ(FournisseurCard::linkedLine(AppLocalizations::current(), none),
              QStringLiteral("0 équipement(s) lié(s)"));
}

class SupplierPageTest : public SuppliersFixture {
  protected:
    // The base set-up runs first. The three suppliers are only the default reply: a test that
    // wants another list sets it before it calls open(). Signing in here gives every right, which
    // a test can likewise replace.
    void SetUp() override {
        SuppliersFixture::SetUp();
        server_.on(
            "GET", "/fournisseurs",
            supplierList(QJsonArray{supplierJson(1, "Alpha"), supplierJson(2, "Bravo", false),
                                    supplierJson(3, "Charlie")}));
        session_->signIn(allSupplierRights());
    }

    // Builds the page and returns once its first list has arrived. The fixture keeps ownership, so
    // the pointer is good until the next open() or until page_ is reset.
    FournisseurListPage* open(int width = 1280) {
        fournisseurs_ = notifier();
        page_ = std::make_unique<FournisseurListPage>(
            FournisseurListPage::Dependencies{fournisseurs_, session_, nullptr});
        page_->resize(width, 800);
        page_->show();
        // Both halves are needed: before the first request goes out, the notifier may not be
        // loading yet, and that alone would end the wait too early.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !listRequests().isEmpty() && !fournisseurs_->state().isLoading; }));
        return page_.get();
    }

    // Reads the names from the page's model, in its order, so the result is what the table shows
    // after the status filter and not all that was loaded.
    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < page_->model()->size(); ++row) {
            names.append(page_->model()->item(row).nom);
        }
        return names;
    }

    std::shared_ptr<SupplierTestSession> session_ = std::make_shared<SupplierTestSession>();
    std::shared_ptr<FournisseursNotifier> fournisseurs_;
    // Declared last, so that it is destroyed first, while the fixture still holds the notifier and
    // the session it was given.
    std::unique_ptr<FournisseurListPage> page_;
};

TEST_F(SupplierPageTest, TheStatusFilterWorksOnWhatIsLoadedAndResetLoadsOnceWithoutSearch) {
    FournisseurListPage* page = open();
    EXPECT_EQ(shownNames(), (QStringList{"Alpha", "Bravo", "Charlie"}));
    EXPECT_FALSE(page->filterBar()->resetButton()->isVisibleTo(page));

    QLineEdit* field = page->filterBar()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // Four keystrokes must end in a single request, the second after the one made by open(), and
    // the spaces around the text must not be sent.
    QTest::keyClicks(field, QStringLiteral(" al "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 2; }, 2000));
    EXPECT_EQ(listRequests().last().queryValue("search"), QStringLiteral("al"));

    QComboBox* box = page->statusChoice()->box();
    // Found by its value and not by its place, so the order of the choices can change; findData
    // answers -1 when there is none.
    const int inactive = box->findData(false);
    ASSERT_GE(inactive, 0);
    box->setCurrentIndex(inactive);
    // Setting the index from code doesn't emit activated(), which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    Q_EMIT box->activated(inactive);
    // Leaves time for a request to reach the server, so that the unchanged count below means
    // something.
    QTest::qWait(20);
    EXPECT_EQ(listRequests().size(), 2);  // nothing asked of the server
    EXPECT_EQ(shownNames(), (QStringList{"Bravo"}));
    EXPECT_TRUE(page->filterBar()->resetButton()->isVisibleTo(page));
    // The counts stay those of the whole directory.
    EXPECT_EQ(fournisseurs_->state().totalActifs(), 2);

    // One click clears both the search and the status, yet must cost one request: the third, after
    // the first load and the search.
    page->filterBar()->resetButton()->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return listRequests().size() == 3 && !fournisseurs_->state().isLoading; }));
    QTest::qWait(450);  // a search report dropped by the reset would have arrived by now
    EXPECT_EQ(listRequests().size(), 3);
    // The parameter has to be absent altogether, not sent with an empty value.
    EXPECT_EQ(listRequests().last().queryValue("search"), std::nullopt);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(page->actifFilter());
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(shownNames(), (QStringList{"Alpha", "Bravo", "Charlie"}));
    EXPECT_FALSE(page->filterBar()->resetButton()->isVisibleTo(page));
}

TEST_F(SupplierPageTest, ActionsFollowThePermissions) {
    // Signed in again before the page is built, with the right to read only, so the page starts
    // without its actions.
    session_->signIn({QStringLiteral("equipements.lire")});
    FournisseurListPage* page = open();
    EXPECT_FALSE(page->createButton()->isVisibleTo(page));
    EXPECT_FALSE(page->shownColumnTitles().contains(QStringLiteral("ACTIONS")));
    // The same page stays open: it has to follow the session's change at once, without being
    // rebuilt or waited for.
    session_->signIn(allSupplierRights());
    EXPECT_TRUE(page->createButton()->isVisibleTo(page));
    EXPECT_TRUE(page->shownColumnTitles().contains(QStringLiteral("ACTIONS")));
}

// A narrower table gives way from the e-mail, then the phone, then the contact; the phone numbers
// and the counts it shows are never cut.
TEST_F(SupplierPageTest, ANarrowerTableHidesTheEmailFirstAndCutsNoNumber) {
    FournisseurListPage* page = open();
    expectTableAt(
        page, 1280,
        {"NOM", "CONTACT", "TÉLÉPHONE", "EMAIL", "ÉQUIPEMENTS LIÉS", "STATUT", "ACTIONS"});
    // Going from 1280 to 960 costs the e-mail column alone; the phone, the counts and the actions
    // keep their place.
    expectTableAt(page, 960,
                  {"NOM", "CONTACT", "TÉLÉPHONE", "ÉQUIPEMENTS LIÉS", "STATUT", "ACTIONS"});
}

TEST_F(SupplierPageTest, AnInactiveFilterOverActiveSuppliersShowsTheEmptyState) {
    // Takes the place of the default reply before open() makes its first request. The only
    // supplier is active, so the filter set below leaves no row although the list isn't empty.
    server_.on("GET", "/fournisseurs", supplierList(QJsonArray{supplierJson(1, "Alpha")}));
    FournisseurListPage* page = open();
    page->setActifFilter(false);
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::empty);
}

TEST_F(SupplierPageTest, ADeletionAsksNamesTheSupplierAndRunsOneAtATime) {
    // The delay of 150 ms keeps the first deletion running long enough for the second call to find
    // it busy.
    server_.on("DELETE", "/fournisseurs/:id",
               FakeReply::envelope(QJsonObject{}).after(std::chrono::milliseconds(150)));
    FournisseurListPage* page = open();
    QList<ConfirmQuestion> asked;
    // Takes the place of the question dialog: it notes what was asked and answers yes at once. The
    // list of questions is also how the test sees that the second call didn't even ask.
    page->setConfirm([&asked](QWidget*, ConfirmQuestion question) -> QCoro::Task<bool> {
        asked.append(question);
        co_return true;
    });
    Fournisseur bravo;
    bravo.id = 2;
    bravo.nom = QStringLiteral("Bravo");
    page->confirmDelete(bravo);
    // The second call is made only once the first is known to be running; before that it wouldn't
    // test the guard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->busyKey().has_value(); }));
    page->confirmDelete(bravo);  // a second one while the first runs: nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->busyKey().has_value(); }, 3000));
    EXPECT_EQ(server_.requestsTo("DELETE", "/fournisseurs/2").size(), 1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text,
              QStringLiteral(
                  "Supprimer « Bravo » ? Le fournisseur reste lié aux équipements existants."));
    // The list comes back from the server.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2; }));
}

// Closing the form while its save runs does not lose the save's ending: the list says it and
// shows the stored supplier, or says why the save failed.
TEST_F(SupplierPageTest, ASaveOutlivingItsClosedFormEndsOnTheList) {
    // Each case pairs the server's answer with the text the list has to show and the names it must
    // end with. Only the stored one gains a name.
    const struct {
        const char* name;
        FakeReply answer;
        QString said;
        QStringList shown;
    } cases[] = {
        {"stored",
         FakeReply::envelope(supplierJson(8, "Delta"), 201),
         QStringLiteral("Fournisseur enregistré"),
         {"Alpha", "Bravo", "Charlie", "Delta"}},
        {"refused",
         FakeReply::failure(422, QStringLiteral("Ce nom est déjà utilisé")),
         QStringLiteral("Ce nom est déjà utilisé"),
         {"Alpha", "Bravo", "Charlie"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FournisseurListPage* page = open();
        // The 300 ms leave room to press Escape while the save is still running.
        server_.enqueue("POST", "/fournisseurs", c.answer.after(std::chrono::milliseconds(300)));
        QJsonArray after{supplierJson(1, "Alpha"), supplierJson(2, "Bravo", false),
                         supplierJson(3, "Charlie")};
        // Four names mark the case where the save succeeds, so the next listing has to hold the
        // new supplier as well.
        if (c.shown.size() == 4) {
            after.append(supplierJson(8, "Delta"));
        }
        // Queued after open(), whose own first request would otherwise have used it up; this reply
        // is meant for the reload that follows the save.
        server_.enqueue("GET", "/fournisseurs", supplierList(after));
        page->openForm(std::nullopt);
        // Becomes null by itself when the form is deleted, which the end of the loop waits for.
        QPointer<FournisseurFormDialog> form;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            form = page->findChild<FournisseurFormDialog*>();
            return form && form->isVisible();
        }));
        form->edit(QStringLiteral("nom"))->setText(QStringLiteral("Delta"));
        form->saveButton()->click();
        // Makes sure the save hasn't ended yet; otherwise Escape would only close a form with
        // nothing left to report.
        ASSERT_TRUE(form->form().isSaving());
        QTest::keyClick(form, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());

        auto* snackBar = page->findChild<InlineSnackBar*>();
        ASSERT_NE(snackBar, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return snackBar->isVisible(); }, 3000));
        EXPECT_EQ(snackBar->text(), c.said);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames() == c.shown; }, 3000))
            << shownNames().join(QLatin1Char(',')).toStdString();
        // The closed form lives on until its save has ended, then has to be deleted rather than
        // left behind under the page.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));
        // Removes this page before the next case builds its own, so nothing from the first save
        // carries over.
        page_.reset();
    }
}

class SupplierDialogTest : public SuppliersFixture {
  protected:
    // Opens the dialog alone, without a list page or a parent. Without a supplier it creates one,
    // with one it edits it. The caller owns the dialog, so it can still be read after it has
    // closed.
    std::unique_ptr<FournisseurFormDialog> dialog(std::optional<Fournisseur> editing = {}) {
        fournisseurs_ = notifier();
        auto d = std::make_unique<FournisseurFormDialog>(fournisseurs_, std::move(editing));
        d->show();
        return d;
    }
    std::shared_ptr<FournisseursNotifier> fournisseurs_;
};

TEST_F(SupplierDialogTest, TheRulesRunOnSaveAndNothingIsSentUntilTheyPass) {
    struct Case {
        const char* name;
        QString nom, email;
        QString nomError, emailError;
    };
    // Each case breaks one rule and leaves the other field valid, so the empty text expected there
    // shows that an error stays with its own field. The blank e-mail of the first case must raise
    // none: the field is optional.
    const Case cases[] = {
        {"a name of spaces", "   ", "", "Le nom est requis", ""},
        {"no dot after the at sign", "Alpha", "contact@alpha", "", "Adresse email invalide"},
        {"two at signs", "Alpha", "a@b@c.ci", "", "Adresse email invalide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = dialog();
        d->edit("nom")->setText(c.nom);
        d->edit("email")->setText(c.email);
        d->saveButton()->click();
        // Gives a request that should not have been made the time to arrive before the server is
        // asked about it.
        QTest::qWait(20);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->form().field("nom")->error(), c.nomError);
        EXPECT_EQ(d->form().field("email")->error(), c.emailError);
        EXPECT_TRUE(server_.requestsTo("POST", "/fournisseurs").isEmpty());
    }
}

TEST_F(SupplierDialogTest, ASavedSupplierIsTrimmedAndBlankFieldsAreNotSent) {
    server_.on("POST", "/fournisseurs", FakeReply::envelope(supplierJson(8, "Delta"), 201));
    server_.on("GET", "/fournisseurs", supplierList(QJsonArray{supplierJson(8, "Delta")}));
    auto d = dialog();
    d->edit("nom")->setText(QStringLiteral("  Delta  "));
    d->edit("email")->setText(QStringLiteral("  ventes@delta.ci "));
    d->edit("contact")->setText(QStringLiteral("   "));
    d->saveButton()->click();
    // A closed dialog keeps its result, so the test can wait for it to be accepted without exec().
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->result() == QDialog::Accepted; }, 3000));
    const QList<RecordedRequest> sent = server_.requestsTo("POST", "/fournisseurs");
    ASSERT_EQ(sent.size(), 1);
    // The whole body is compared, so an extra key fails too: the contact made of spaces must be
    // absent, not empty, and the active switch goes out as true without having been touched.
    EXPECT_EQ(sent[0].json.toObject(),
              (QJsonObject{{"nom", "Delta"}, {"email", "ventes@delta.ci"}, {"actif", true}}));
}

TEST_F(SupplierDialogTest, ARefusedSaveKeepsTheDialogAndWhatWasTyped) {
    // The refusal carries a general message and one for each of two fields, one of them a switch
    // and not a text field.
    server_.on("PUT", "/fournisseurs/4",
               FakeReply::failure(422, QStringLiteral("Ce nom est déjà utilisé"),
                                  QJsonObject{{"nom", QJsonArray{"Ce nom est déjà utilisé"}},
                                              {"actif", QJsonArray{"Fournisseur encore lié"}}}));
    Fournisseur stored;
    stored.id = 4;
    stored.nom = QStringLiteral("Echo");
    // A figure held by the stored supplier that must not travel back with the save; the last check
    // looks for its key.
    stored.equipementsCount = 3;
    auto d = dialog(stored);
    d->edit("nom")->setText(QStringLiteral("Foxtrot"));
    d->notesEdit()->setPlainText(QStringLiteral("Livre le lundi"));
    d->saveButton()->click();
    // Visibility is asked relative to the dialog, so the answer depends on the label itself and
    // not on the window being on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->messageLabel()->isVisibleTo(d.get()); }, 3000));
    EXPECT_EQ(d->messageLabel()->text(), QStringLiteral("Ce nom est déjà utilisé"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->edit("nom")->text(), QStringLiteral("Foxtrot"));
    EXPECT_EQ(d->notesEdit()->toPlainText(), QStringLiteral("Livre le lundi"));
    // The server's messages show under their fields, the active switch's too.
    EXPECT_EQ(d->form().field("nom")->error(), QStringLiteral("Ce nom est déjà utilisé"));
    EXPECT_TRUE(d->form().field("nom")->isVisibleTo(d.get()));
    ASSERT_NE(d->form().field("actif"), nullptr);
    EXPECT_EQ(d->form().field("actif")->error(), QStringLiteral("Fournisseur encore lié"));
    // The button has to come back after the refusal, so the user can correct the name and save
    // again.
    EXPECT_TRUE(d->saveButton()->isEnabled());
    // An edit sends the id in the body as well as in the path.
    const QJsonObject body = server_.requestsTo("PUT", "/fournisseurs/4").at(0).json.toObject();
    EXPECT_EQ(body.value("id"), 4);
    EXPECT_FALSE(body.contains("equipements_count"));
}

}  // namespace
