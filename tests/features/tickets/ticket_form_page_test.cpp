/*
 * Checks the ticket form and the keyword analysis that suggests a category and a priority while
 * the user types. The analysis is tested alone on a table of texts; the form is tested through its
 * widgets, with the fixture's server recording what is sent. The form tests follow a submit to its
 * possible ends: refused by the rules, saved, failed or queued. They tell these apart by the
 * returned value, the closed signal and the snack bar.
 */
#include "features/tickets/presentation/ticket_form_page.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/presentation/widgets/ticket_analysis_panel.h"
#include "shared/components/badge_view.h"
#include "shared/components/form_field.h"
#include "support/recording_snack_bars.h"
#include "tickets_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// The confidence is the number of distinct keywords found divided by the size of the category's
// table. "réseau wifi" finds 2 of 11, so 18%; "imprimante" finds 1 of 8, so 12.5%, rounded to 13.
TEST(TicketKeywordAnalysisTest, SuggestsAsTheKeywordTablesSay) {
    using C = TicketCategory;
    using P = TicketPriority;
    struct Case {
        const char* subject;
        const char* description;
        std::optional<C> category;
        std::optional<P> priority;
        int percent;
        QStringList keywords;
    };
    // The table fixes some matching rules. Keywords match inside words ("os" in "Dossier", "ram"
    // in "Programme", "lan" in "planning"), case is ignored but accents are not, and a repeated
    // word counts once. Only the winning category's keywords are listed, and not in the order of
    // the text: "wifi" comes before "connexion".
    const Case cases[] = {
        {"imprimante wifi", "", C::imprimante, std::nullopt, 13, {"imprimante"}},
        {"Panne totale du réseau wifi", "", C::reseau, P::urgente, 18, {"réseau", "wifi"}},
        {"Problème de connexion WiFi",
         "Le wifi du bureau ne fonctionne plus depuis ce matin",
         C::reseau,
         std::nullopt,
         18,
         {"wifi", "connexion"}},
        {"Urgent: imprimante bloquée", "", C::imprimante, P::haute, 13, {"imprimante"}},
        {"Dossier partagé", "", C::logiciel, std::nullopt, 7, {"os"}},
        {"Programme", "", C::materiel, std::nullopt, 9, {"ram"}},
        {"planning", "", C::reseau, std::nullopt, 9, {"lan"}},
        {"securite reseau", "", std::nullopt, std::nullopt, 0, {}},
        {"Alerte", "Problème de sécurité", C::securite, P::urgente, 10, {"sécurité"}},
        {"wifi wifi wifi", "", C::reseau, std::nullopt, 9, {"wifi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        const TicketKeywordAnalysis a = TicketKeywordAnalysis::of(c.subject, c.description);
        EXPECT_EQ(a.category, c.category);
        EXPECT_EQ(a.priority, c.priority);
        EXPECT_EQ(TicketKeywordAnalysis::percent(a.confidence), c.percent);
        EXPECT_EQ(a.detectedKeywords, c.keywords);
    }
    // Both categories have one hit, but 1 of 8 beats 1 of 11: a shorter table gives each of its
    // words more weight.
    const TicketKeywordAnalysis two = TicketKeywordAnalysis::of("imprimante wifi", "");
    ASSERT_EQ(two.categoryScores.size(), 7);
    EXPECT_EQ(TicketKeywordAnalysis::percent(two.categoryScores[0].second), 9);   // réseau
    EXPECT_EQ(TicketKeywordAnalysis::percent(two.categoryScores[4].second), 13);  // imprimante
    // A text without keywords still gets a score of zero for each of the seven categories, whereas
    // a blank text is not scored at all and gives an empty list.
    const TicketKeywordAnalysis none = TicketKeywordAnalysis::of("Bonjour", "merci");
    EXPECT_FALSE(none.suggests());
    EXPECT_EQ(none.categoryScores.size(), 7);
    EXPECT_TRUE(std::all_of(none.categoryScores.begin(), none.categoryScores.end(),
                            [](const auto& s) { return s.second == 0; }));
    EXPECT_TRUE(TicketKeywordAnalysis::of("  ", "").categoryScores.isEmpty());
    // These sizes are the divisors of the percentages above. Adding a keyword to a table lowers
    // the confidence of its category, so the expected percentages must change with it.
    const QList<std::pair<int, int>> lengths = {{0, 11}, {1, 14}, {2, 11}, {3, 8},
                                                {4, 8},  {5, 10}, {6, 7}};
    for (const auto& [category, count] : lengths) {
        EXPECT_EQ(TicketKeywordAnalysis::keywordsOf(ticketCategories.rows()[category].value).size(),
                  count);
    }
    EXPECT_EQ(TicketKeywordAnalysis::urgentKeywords().size(), 9);
    EXPECT_EQ(TicketKeywordAnalysis::highKeywords().size(), 8);
}

class TicketFormPageTest : public TicketsFixture {
  protected:
    // Makes a new notifier for the form and keeps it in tickets_, so that a test can look at the
    // same list the form writes to. Without a ticket the form creates; with one it edits.
    std::unique_ptr<TicketFormPage> page(std::optional<Ticket> ticket = std::nullopt,
                                         bool reachable = true) {
        tickets_ = std::make_shared<TicketNotifier>(repository(reachable));
        auto p = std::make_unique<TicketFormPage>(
            TicketFormPage::Dependencies{tickets_, snackBars_, nullptr}, std::move(ticket));
        p->resize(900, 800);
        p->show();
        return p;
    }

    std::shared_ptr<TicketNotifier> tickets_;
    std::shared_ptr<RecordingSnackBars> snackBars_ = std::make_shared<RecordingSnackBars>();
};

TEST_F(TicketFormPageTest, TypingSuggestsAndClearingKeepsTheChoices) {
    auto form = page();
    // isVisibleTo tells whether the panel would show if the form did, so the result does not
    // depend on the window really being on screen.
    EXPECT_FALSE(form->analysisPanel()->isVisibleTo(form.get()));
    QTest::keyClicks(form->subjectEdit(), "Panne totale du wifi");
    EXPECT_TRUE(form->analysisPanel()->isVisibleTo(form.get()));
    EXPECT_EQ(form->selectedCategory(), TicketCategory::reseau);
    EXPECT_EQ(form->selectedPriority(), TicketPriority::urgente);
    EXPECT_EQ(form->analysisPanel()->keywordTexts(), QStringList{"wifi"});
    // One keyword of the eleven: 1 / 11 is 9.09%, shown as 9%.
    EXPECT_EQ(form->analysisPanel()->confidenceBadge()->chip().text, QStringLiteral("9%"));
    EXPECT_EQ(form->analysisPanel()->confidenceTone(), Tone::danger);  // one half or less
    // An emptied subject hides the panel, but the category and priority it suggested remain
    // selected.
    form->subjectEdit()->clear();
    EXPECT_FALSE(form->analysisPanel()->isVisibleTo(form.get()));
    EXPECT_EQ(form->selectedCategory(), TicketCategory::reseau);
    EXPECT_EQ(form->selectedPriority(), TicketPriority::urgente);
}

TEST_F(TicketFormPageTest, RulesRunOnSubmitAndNothingIsSentWhenRefused) {
    auto form = page();
    struct Case {
        const char* subject;
        const char* description;
        const char* subjectError;
        const char* descriptionError;
    };
    // Lengths are measured after trimming. " ab " has two characters left of the three needed, and
    // "123456789 " is ten characters long but counts as nine.
    const Case cases[] = {
        {"", "   ", "Le sujet est requis", "La description est requise"},
        {" ab ", "123456789 ", "Minimum 3 caractères", "Minimum 10 caractères"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        form->subjectEdit()->setText(c.subject);
        form->descriptionEdit()->setPlainText(c.description);
        // Both errors are expected from a single submit, so the rules must not stop at the first
        // field that fails.
        EXPECT_FALSE(await(form->submit()));
        EXPECT_EQ(form->subjectField()->error(), QString::fromUtf8(c.subjectError));
        EXPECT_EQ(form->descriptionField()->error(), QString::fromUtf8(c.descriptionError));
    }
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(TicketFormPageTest, ASavedTicketIsSentTrimmedAndTheFormSaysSo) {
    server_.on("POST", "/tickets", FakeReply::envelope(ticketJson(41), 201));
    auto form = page();
    form->subjectEdit()->setText("  Écran noir  ");
    form->descriptionEdit()->setPlainText(" Le poste reste noir au démarrage ");
    // The priority is picked after the texts because a text change can select one by suggestion.
    // The first entry is the one sent as "basse".
    form->priorityBox()->setCurrentIndex(0);
    EXPECT_TRUE(await(form->submit()));
    const QList<RecordedRequest> sent = server_.requestsTo("POST", "/tickets");
    ASSERT_EQ(sent.size(), 1);
    // The whole object is compared, so an additional key in the request would fail the test as
    // much as a missing one.
    EXPECT_EQ(sent[0].json.toObject(),
              (QJsonObject{{"sujet", "Écran noir"},
                           {"description", "Le poste reste noir au démarrage"},
                           {"categorie", "materiel"},
                           {"priorite", "basse"}}));
    ASSERT_EQ(snackBars_->shown.size(), 1);
    EXPECT_EQ(snackBars_->shown[0].first, QStringLiteral("Ticket créé avec succès"));
    // The id 41 exists only in the server's reply, so the list must have taken the ticket from
    // there.
    EXPECT_EQ(tickets_->list()->state().items.first().id, 41);
}

TEST_F(TicketFormPageTest, AFailedSaveKeepsTheFormAndSaysWhy) {
    server_.on("PUT", "/tickets/7", FakeReply::failure(500, "Boum"));
    // The id makes the form send a PUT to /tickets/7 instead of a POST.
    Ticket ticket;
    ticket.id = 7;
    ticket.sujet = QStringLiteral("Imprimante");
    ticket.description = QStringLiteral("Plus rien ne sort du bac");
    ticket.categorie = TicketCategory::imprimante;
    ticket.priorite = TicketPriority::haute;
    auto form = page(ticket);
    EXPECT_EQ(form->subjectEdit()->text(), QStringLiteral("Imprimante"));
    EXPECT_EQ(form->selectedPriority(), TicketPriority::haute);
    // The subject is itself a keyword, yet filling the form from a ticket shows no suggestion.
    EXPECT_FALSE(form->analysisPanel()->isVisibleTo(form.get()));
    bool closed = false;
    QObject::connect(form.get(), &TicketFormPage::closed, [&] { closed = true; });
    EXPECT_FALSE(await(form->submit()));
    EXPECT_FALSE(closed);
    // The button must come back after a failure, or the user could not try again with the text
    // still in the form.
    EXPECT_TRUE(form->submitButton()->isEnabled());
    EXPECT_EQ(form->subjectEdit()->text(), QStringLiteral("Imprimante"));
    ASSERT_EQ(snackBars_->shown.size(), 1);
    EXPECT_EQ(snackBars_->shown[0],
              std::make_pair(QStringLiteral("Erreur lors de la mise à jour du ticket"),
                             SnackBarKind::error));
}

TEST_F(TicketFormPageTest, AQueuedSaveClosesTheFormAndSaysItWillBeSent) {
    connectivity_->setOnline(false);
    auto form = page(std::nullopt, false);
    bool closed = false;
    // The flag is set only by a closed signal that carries false, that is, a form closing without
    // a saved ticket.
    QObject::connect(form.get(), &TicketFormPage::closed, [&](bool saved) { closed = !saved; });
    form->subjectEdit()->setText(QStringLiteral("Wifi coupé"));
    form->descriptionEdit()->setPlainText(QStringLiteral("Plus de wifi au bureau 3"));
    // A queued save returns false just as a failed one does. The difference lies in the closed
    // form, the info notice and the operation left pending.
    EXPECT_FALSE(await(form->submit()));
    EXPECT_TRUE(closed);
    ASSERT_EQ(snackBars_->shown.size(), 1);
    EXPECT_EQ(snackBars_->shown[0],
              std::make_pair(QStringLiteral("Ticket mis en file d'attente pour synchronisation"),
                             SnackBarKind::info));
    EXPECT_EQ(await(sync_->getPendingCount()), 1);
}

}  // namespace
