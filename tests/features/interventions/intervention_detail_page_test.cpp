/*
 * Drives the intervention detail page and its completion dialog through real widgets, and checks
 * both what the user sees and what reached the fake server. Page tests open a row through the
 * fixture, run an action such as startIntervention to its end with await, then read the pinned
 * button, the snack bar, the recorded requests and the stored row. The fixture's answer_ decides
 * the confirmations and asked_ records them, so answer_ has to be set before the action begins.
 * Dialog tests need neither page nor server: they call ask over a bare parent widget and read the
 * JSON body that comes back.
 */
#include "features/interventions/presentation/intervention_complete_dialog.h"
#include "features/interventions/presentation/widgets/intervention_feedback_widget.h"
#include "features/interventions/presentation/widgets/intervention_rating_tiles.h"
#include "features/interventions/presentation/widgets/intervention_rating_view.h"
#include "intervention_pages_fixture.h"
#include "shared/components/clamped_text.h"
#include "shared/components/form_field.h"
#include "shared/components/save_progress_dialog.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Compact output puts a whole body in one string to compare. QJsonObject keeps its keys sorted, so
// expected strings must list them alphabetically, whatever order they were inserted in.
QString json(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The limit counts the characters kept, not the ellipsis: 90 pass untouched, while 91 become 90
// plus the ellipsis. Stars are clamped at both ends, so 7 fills 5 and -2 fills 0; a missing rating
// fills none.
TEST(InterventionDetailTexts, TheTitleIsCutAtNinetyCharactersAndStarsStayWithinFive) {
    const QString ninety(90, QLatin1Char('a'));
    EXPECT_EQ(InterventionDetailPage::heroTitle(ninety), ninety);
    EXPECT_EQ(InterventionDetailPage::heroTitle(ninety + QStringLiteral("b")),
              ninety + QStringLiteral("…"));
    EXPECT_EQ(InterventionDetailPage::heroTitle(QString()), QString());
    const std::pair<std::optional<int>, int> stars[] = {
        {3, 3}, {0, 0}, {7, 5}, {-2, 0}, {std::nullopt, 0}, {5, 5}, {1, 1}};
    for (const auto& [rating, filled] : stars) {
        // The -99 only serves the failure message, where a missing rating would otherwise read
        // like a real 0.
        EXPECT_EQ(InterventionRatingView::filledStars(rating), filled) << rating.value_or(-99);
    }
}

// Holds the reads the page tests share. They look the widgets up again at each call, so a test
// sees the page as it stands after an action, not as it was before.
class InterventionDetailPageTest : public InterventionPagesFixture {
  protected:
    // The list covers the whole test so far, so expected counts add up: a second deletion makes
    // the size 2, not 1.
    QList<RecordedRequest> sent(const QByteArray& method, const QString& path) const {
        return server_.requestsTo(method, path);
    }
    // Calling last() on an empty list is not allowed, so a test where nothing was shown gets an
    // empty text and fails on its comparison instead.
    QString lastSnack() const {
        return snackBars_->shown.isEmpty() ? QString() : snackBars_->shown.last().first;
    }
    static DetailSheet* sheet(InterventionDetailPage* page) { return page->screen()->sheet(); }
    // Null when the sheet has no rating section. That is how a missing rating differs from a
    // rating of 0, which has a view with no filled star.
    static InterventionRatingView* rating(InterventionDetailPage* page) {
        return sheet(page)->findChild<InterventionRatingView*>();
    }
    // The next step offered in the bar at the foot, by its text; empty when the bar is hidden.
    static QString pinned(InterventionDetailPage* page) {
        // isVisibleTo asks whether the bar would show if the page did, so the answer does not
        // depend on the page itself being on screen.
        if (!page->screen()->pinnedBar()->isVisibleTo(page)) {
            return {};
        }
        // A button may exist and still be hidden, hence both checks. Start is tried first, so its
        // text would win if both were showing.
        for (const char* name : {"start", "complete"}) {
            if (QPushButton* b = page->button(QString::fromLatin1(name));
                b && b->isVisibleTo(page)) {
                return b->text();
            }
        }
        return {};
    }
    // The outcome the deletion's dialog shows once it ends.
    QString dialogOutcome(InterventionDetailPage* page) {
        QString message;
        // Waiting here runs the event loop, which lets a deletion still under way move on. The
        // first dialog past its saving phase gives the message; on a timeout the expectation fails
        // and an empty text is returned.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // An earlier dialog that has ended but still exists would match at once with its old
            // message. A test that deletes twice must therefore wait for the first dialog to go
            // before it starts the second deletion.
            for (auto* dialog : page->findChildren<SaveProgressDialog*>()) {
                if (dialog->phase() != SaveProgressDialog::Phase::saving) {
                    message = dialog->message();
                    return true;
                }
            }
            return false;
        }));
        return message;
    }
};

TEST_F(InterventionDetailPageTest, ShowsTheInterventionWithItsRatingAndComment) {
    // One character past the title's limit, so the title must be cut while the content still has
    // to show all 91.
    const QString longText(91, QLatin1Char('x'));
    setRow(1, {{"description", longText}});
    InterventionDetailPage* page = openDetail(1);
    ASSERT_EQ(page->frame()->body(), DetailFrame::Body::content);
    auto* title = sheet(page)->findChild<QLabel*>(QStringLiteral("detailTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString(90, QLatin1Char('x')) + QStringLiteral("…"));
    // The content says it whole.
    bool whole = false;
    // Any label with the full text will do, so the test does not depend on where the sheet places
    // the description.
    for (const QLabel* label : sheet(page)->findChildren<QLabel*>()) {
        whole = whole || label->text() == longText;
    }
    EXPECT_TRUE(whole);
    // Only the first two badges are compared, the type and then the status; others may follow
    // without breaking the test.
    EXPECT_EQ(sheet(page)->badgeTexts().mid(0, 2),
              (QStringList{QStringLiteral("Préventive"), QStringLiteral("Terminée")}))
        << sheet(page)->badgeTexts().join(u',').toStdString();
    ASSERT_NE(rating(page), nullptr);
    EXPECT_EQ(rating(page)->filled(), 5);
    EXPECT_EQ(rating(page)->ratingText(), QStringLiteral("5/5"));
    EXPECT_EQ(rating(page)->comment(), QStringLiteral("Merci pour la rapidité"));
    EXPECT_FALSE(rating(page)->commentRect().isEmpty());
    EXPECT_EQ(pinned(page), QString());  // completed
}

TEST_F(InterventionDetailPageTest, StarsAndTheirColourFollowTheRating) {
    // filled is the clamped number of stars, while the text keeps the rating as stored: a 7 paints
    // five stars and still reads 7/5. An empty and a null feedback both count as no comment.
    struct Case {
        QJsonValue rating;
        QJsonValue feedback;
        int filled;
        const char* colour;
        bool comment;
    };
    const Case cases[] = {
        // The rating's tone: orange (caution) for 3, grey (neutral) outside one to five.
        {3, "Bien", 3, "#e65100", true},
        {0, "", 0, "#616161", false},
        {7, QJsonValue::Null, 5, "#616161", false},
        {1, "Lent", 1, "#c62828", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating.toInt());
        // The row is changed before the page opens, so that each case loads its own rating and
        // comment.
        setRow(1, {{"satisfaction", c.rating}, {"feedback", c.feedback}});
        InterventionDetailPage* page = openDetail(1);
        InterventionRatingView* view = rating(page);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ratingText(), QStringLiteral("%1/5").arg(c.rating.toInt()));
        EXPECT_EQ(view->comment().isEmpty(), !c.comment);
        // Painted: a filled star is its colour at its centre, an outlined one is not.
        const QImage shot = view->grab().toImage();
        // starRect is in logical units and the image in device pixels. At a ratio of 2, a centre
        // at (10, 10) has to be read at (20, 20); without the scaling the wrong pixel would be
        // tested on a dense screen.
        const qreal ratio = shot.devicePixelRatio();
        const QColor expected(QString::fromLatin1(c.colour));
        for (int i = 0; i < 5; ++i) {
            const QPoint centre = view->starRect(i).center() * ratio;
            // The colours must match for the stars below the filled count and differ for the rest,
            // so one star too many fails just like one too few. With 7 all five must match, with 0
            // none may.
            EXPECT_EQ(shot.pixelColor(centre).rgb() == expected.rgb(), i < c.filled) << i;
        }
    }
    // No rating: the section says so, even with a comment.
    setRow(1, {{"satisfaction", QJsonValue::Null}, {"feedback", "Oublié"}});
    InterventionDetailPage* page = openDetail(1);
    // The view must be absent altogether, not merely empty: the sentence looked for below takes
    // its place.
    EXPECT_EQ(rating(page), nullptr);
    bool said = false;
    for (const QLabel* label : sheet(page)->findChildren<QLabel*>()) {
        said = said || label->text() == u"Aucune évaluation pour cette intervention";
    }
    EXPECT_TRUE(said);
}

// The pinned action needs both the right status and the right account: planned gives Démarrer, in
// progress gives Terminer, completed or cancelled gives nothing, and the supervisor gets nothing
// in either open status. Edit and delete follow the account alone in these cases, so an
// administrator keeps both on a completed intervention.
TEST_F(InterventionDetailPageTest, TheActionsFollowTheStatusAndTheRights) {
    struct Case {
        const char* email;
        const char* statut;
        const char* action;  // nullptr: no action bar
        bool edit;
        bool remove;
    };
    const Case cases[] = {
        {"admin@korvane.example", "planifiee", "Démarrer", true, true},
        {"admin@korvane.example", "en_cours", "Terminer", true, true},
        {"admin@korvane.example", "terminee", nullptr, true, true},
        {"admin@korvane.example", "annulee", nullptr, true, true},
        {"regional@korvane.example", "planifiee", "Démarrer", true, false},
        {"regional@korvane.example", "en_cours", "Terminer", true, false},
        {"superviseur@korvane.example", "planifiee", nullptr, false, false},
        {"superviseur@korvane.example", "en_cours", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " " + c.statut);
        setRow(11, {{"statut", QLatin1String(c.statut)}});
        InterventionDetailPage* page = openDetail(11, QString::fromLatin1(c.email));
        ASSERT_EQ(page->frame()->body(), DetailFrame::Body::content);
        // A null action becomes the empty text that pinned returns for a hidden bar. The names are
        // decoded as UTF-8 because of the accent in Démarrer.
        EXPECT_EQ(pinned(page), c.action ? QString::fromUtf8(c.action) : QString());
        // An action that is not allowed has no button at all, rather than a disabled one, so the
        // check is on the pointer.
        EXPECT_EQ(page->button(QStringLiteral("edit")) != nullptr, c.edit);
        EXPECT_EQ(page->button(QStringLiteral("delete")) != nullptr, c.remove);
    }
}

TEST_F(InterventionDetailPageTest, StartingAsksThenOffersToComplete) {
    InterventionDetailPage* page = openDetail(11);
    ASSERT_EQ(pinned(page), QStringLiteral("Démarrer"));
    EXPECT_EQ(sheet(page)->description().hero.subtitle, QStringLiteral("Planifiée • 02/03/2026"));

    // The first round declines: the click must ask its question and then send nothing.
    answer_ = false;
    QTest::mouseClick(page->button(QStringLiteral("start")), Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_EQ(asked_[0].title, QStringLiteral("Démarrer l'intervention ?"));
    EXPECT_EQ(asked_[0].text, QStringLiteral("L'intervention passera au statut \"En cours\"."));
    EXPECT_EQ(asked_[0].confirmText, QStringLiteral("Démarrer"));
    EXPECT_FALSE(asked_[0].destructive);
    // Gives a request sent by mistake the time to arrive. Without this pause the empty check could
    // pass simply because it ran too early.
    QTest::qWait(20);
    EXPECT_TRUE(sent("PUT", QStringLiteral("/interventions/11/start")).isEmpty());

    answer_ = true;
    // Called directly instead of clicked, because the test can then await its end before it reads
    // the snack bar and the new status.
    await(page->startIntervention());
    EXPECT_EQ(sent("PUT", QStringLiteral("/interventions/11/start")).size(), 1);
    EXPECT_EQ(lastSnack(), QStringLiteral("Intervention démarrée"));
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::success);
    ASSERT_EQ(page->frame()->body(), DetailFrame::Body::content);
    // The same page moves on to the next step without being opened again.
    EXPECT_EQ(pinned(page), QStringLiteral("Terminer"));
    EXPECT_TRUE(sheet(page)->description().hero.subtitle.startsWith(QStringLiteral("En cours")));
}

TEST_F(InterventionDetailPageTest, AFailedStartSaysWhyAndKeepsThePage) {
    server_.enqueue("PUT", QStringLiteral("/interventions/11/start"),
                    FakeReply::failure(500, QStringLiteral("Serveur indisponible")));
    InterventionDetailPage* page = openDetail(11);
    await(page->startIntervention());
    ASSERT_FALSE(snackBars_->shown.isEmpty());
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    // The snack bar must repeat the message kept in the state. Both could be empty and still be
    // equal, which is why the next line asks for a text.
    EXPECT_EQ(lastSnack(), notifier()->state().errorMessage.value_or(QString()));
    EXPECT_FALSE(lastSnack().isEmpty());
    // A failure leaves the status as it was, so the same action is offered again and its button
    // has to be usable for another try.
    EXPECT_EQ(pinned(page), QStringLiteral("Démarrer"));
    EXPECT_TRUE(page->button(QStringLiteral("start"))->isEnabled());
}

TEST_F(InterventionDetailPageTest, CompletingSendsTheDialogsBodyUnchanged) {
    InterventionDetailPage* page = openDetail(10);  // in progress
    ASSERT_EQ(pinned(page), QStringLiteral("Terminer"));
    // Read by the replacement dialog at each call: empty plays a cancelled dialog, an object plays
    // a confirmed one. The lambda captures it and the counter by reference, so both must outlive
    // the two completions.
    std::optional<QJsonObject> answer;
    int opened = 0;
    // Takes the place of the real dialog and keeps its way of working: the body is sent through
    // submit from inside, and only then returned. With no answer it returns nothing and never
    // calls submit, so the first round leaves no request.
    page->setCompletion(
        [&](QWidget*, Intervention i,
            InterventionCompleteDialog::Submit submit) -> QCoro::Task<std::optional<QJsonObject>> {
            ++opened;
            EXPECT_EQ(i.id, 10);
            const std::optional<QJsonObject> copy = answer;  // never moved out of the test's value
            if (copy) {
                const Result<void> stored = co_await submit(*copy);
                EXPECT_TRUE(stored);
            }
            co_return copy;
        });
    await(page->completeIntervention());  // cancelled
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(sent("PUT", QStringLiteral("/interventions/10/complete")).isEmpty());

    answer = QJsonObject{{"resultat", "Switch remplacé"}, {"satisfaction", 4}};
    await(page->completeIntervention());
    const auto complete = sent("PUT", QStringLiteral("/interventions/10/complete"));
    ASSERT_EQ(complete.size(), 1);
    // The objects are compared whole, so a key that the page added, dropped or renamed on the way
    // to the server would fail here.
    EXPECT_EQ(complete[0].json.toObject(), *answer);
    EXPECT_EQ(lastSnack(), QStringLiteral("Intervention terminée"));
    EXPECT_EQ(pinned(page), QString());
    // The page must show the completed row without being reopened: the action bar is gone, and the
    // rating and the result are the ones just sent.
    ASSERT_NE(rating(page), nullptr);
    EXPECT_EQ(rating(page)->ratingText(), QStringLiteral("4/5"));
    EXPECT_EQ(sheet(page)->rowValue(QStringLiteral("Résultat")), QStringLiteral("Switch remplacé"));
}

TEST_F(InterventionDetailPageTest, DeletingSaysSoThenClosesAndAFailureStays) {
    // This reply serves one request only. The first deletion meets the failure; the last one in
    // the test reaches the stored table and succeeds.
    server_.enqueue("DELETE", QStringLiteral("/interventions/11"),
                    FakeReply::failure(500, QStringLiteral("Suppression impossible")));
    InterventionDetailPage* page = openDetail(11);
    ASSERT_NE(page->button(QStringLiteral("delete")), nullptr);
    // The task is kept, not awaited, so that dialogOutcome can read the dialog while the deletion
    // runs. Its result is collected afterwards.
    auto refused = page->confirmDelete();
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_EQ(asked_[0].title, QStringLiteral("Supprimer cette intervention ?"));
    EXPECT_EQ(asked_[0].text, QStringLiteral("L'intervention sera supprimée."));
    EXPECT_TRUE(asked_[0].destructive);
    EXPECT_TRUE(dialogOutcome(page).startsWith(QStringLiteral("Échec de la suppression : ")));
    // failed means the server refused, declined means the user did. Neither leaves the page, as
    // the single pop counted at the end confirms.
    EXPECT_EQ(await(std::move(refused)), ConfirmedOutcome::failed);
    EXPECT_EQ(navigator_.pops, 0);
    EXPECT_EQ(page->frame()->body(), DetailFrame::Body::content);

    answer_ = false;
    EXPECT_EQ(await(page->confirmDelete()), ConfirmedOutcome::declined);
    // Still one request, the failed one: declining sent nothing.
    EXPECT_EQ(sent("DELETE", QStringLiteral("/interventions/11")).size(), 1);

    answer_ = true;
    // The dialog of the failed deletion must be gone first, or dialogOutcome would return its
    // failure message in place of the new one.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->findChildren<SaveProgressDialog*>().isEmpty(); }));
    auto deleted = page->confirmDelete();
    EXPECT_EQ(dialogOutcome(page), QStringLiteral("Intervention supprimée"));
    EXPECT_EQ(await(std::move(deleted)), ConfirmedOutcome::succeeded);
    // Two requests in all, the failed one and this one, but only the success closes the page and
    // removes the row.
    EXPECT_EQ(sent("DELETE", QStringLiteral("/interventions/11")).size(), 2);
    EXPECT_EQ(navigator_.pops, 1);
    EXPECT_FALSE(world_->table(QStringLiteral("interventions")).find(11).has_value());
}

TEST_F(InterventionDetailPageTest, AnUnknownIdShowsTheFailureWithRetry) {
    // No row has the id 0, so loading fails and the frame shows its error body.
    InterventionDetailPage* page = openDetail(0);
    ASSERT_EQ(page->frame()->body(), DetailFrame::Body::error);
    // The failure's own text, as the state keeps it.
    EXPECT_FALSE(page->frame()->errorText()->text().isEmpty());
    EXPECT_EQ(page->frame()->errorText()->text(),
              notifier()->state().errorMessage.value_or(QString()));
    EXPECT_TRUE(page->frame()->retryButton()->isVisible());
    EXPECT_EQ(pinned(page), QString());
    // Opening the page has already asked for this address, so the retry is measured against that
    // count: exactly one more request must follow the click.
    const int before = sent("GET", QStringLiteral("/interventions/0")).size();
    page->frame()->retryButton()->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sent("GET", QStringLiteral("/interventions/0")).size() == before + 1; }));
}

TEST_F(InterventionDetailPageTest, AnotherSessionsRightsRedrawTheActions) {
    InterventionDetailPage* page = openDetail(11);
    ASSERT_NE(page->button(QStringLiteral("edit")), nullptr);
    ASSERT_EQ(pinned(page), QStringLiteral("Démarrer"));
    // The session changes while the page stays open. The redraw comes later, so the test waits for
    // the edit button to vanish before it reads the rest.
    signIn(QStringLiteral("superviseur@korvane.example"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->button(QStringLiteral("edit")) == nullptr; }));
    EXPECT_EQ(page->button(QStringLiteral("delete")), nullptr);
    EXPECT_EQ(pinned(page), QString());
}

TEST_F(InterventionDetailPageTest, PlanStartCompleteDeleteEndToEnd) {
    InterventionFormPage* form = openForm();
    QTest::keyClicks(form->descriptionEdit(), QStringLiteral("Remplacement de l'onduleur"));
    form->dateField()->setDate(QDate(2026, 3, 2));
    fieldEditor<InterventionPickerField>(form, "heure_debut")->setTime(QTime(8, 0));
    ASSERT_TRUE(await(form->submit()));
    // submit only says whether the save worked. The list puts a new intervention first, so its
    // first item gives the id the server assigned.
    const std::optional<int> id = notifier()->list()->state().items.first().id;
    ASSERT_TRUE(id);

    InterventionDetailPage* page = openDetail(*id);
    ASSERT_EQ(page->frame()->body(), DetailFrame::Body::content);
    EXPECT_EQ(sheet(page)->description().hero.title, QStringLiteral("Remplacement de l'onduleur"));
    await(page->startIntervention());
    EXPECT_EQ(pinned(page), QStringLiteral("Terminer"));
    page->setCompletion(
        [](QWidget*, Intervention,
           InterventionCompleteDialog::Submit submit) -> QCoro::Task<std::optional<QJsonObject>> {
            // The body comes from the dialog's own builder, so it has the shape that the real
            // dialog would send.
            const QJsonObject body = InterventionCompleteDialog::payload(
                QStringLiteral("Onduleur remplacé"), 5, QStringLiteral("Parfait"));
            co_await submit(body);
            co_return body;
        });
    await(page->completeIntervention());
    EXPECT_EQ(pinned(page), QString());
    ASSERT_NE(rating(page), nullptr);
    EXPECT_EQ(rating(page)->ratingText(), QStringLiteral("5/5"));
    EXPECT_EQ(rating(page)->comment(), QStringLiteral("Parfait"));
    // Read from the stored table, not from the page, to prove that the completion reached the
    // server's data.
    const auto row = world_->table(QStringLiteral("interventions")).find(*id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("statut")).toString(), QStringLiteral("terminee"));
    EXPECT_EQ(await(page->confirmDelete()), ConfirmedOutcome::succeeded);
    EXPECT_EQ(navigator_.pops, 2);  // the form, then the detail
    EXPECT_FALSE(world_->table(QStringLiteral("interventions")).find(*id).has_value());
}

TEST_F(InterventionDetailPageTest, TheServerTakesACompletionOnlyInProgressAndInRange) {
    // The bodies go straight through the notifier, with no dialog in between. The dialog would cut
    // the comment at 500 characters and offers no rating of 6, so the server's own checks could
    // not be reached through it.
    signIn(QStringLiteral("admin@korvane.example"));
    struct Case {
        const char* name;
        int id;
        QJsonObject body;
        bool accepted;
    };
    // The accepted case must stay last. It completes intervention 10, and the cases before it need
    // 10 in progress, so that they are refused for their rating or comment and not for the status.
    const Case cases[] = {
        {"a planned one", 11, {{"resultat", "Fait"}}, false},
        {"a rating of 6", 10, {{"resultat", "Fait"}, {"satisfaction", 6}}, false},
        {"a comment of 501 characters",
         10,
         {{"resultat", "Fait"}, {"satisfaction", 3}, {"feedback", QString(501, QLatin1Char('c'))}},
         false},
        {"a result, a rating and a comment",
         10,
         {{"resultat", "Fait"}, {"satisfaction", 3}, {"feedback", "Bien"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(await(notifier()->completeIntervention(c.id, c.body)).has_value(), c.accepted);
    }
    const auto row = world_->table(QStringLiteral("interventions")).find(10);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("statut")).toString(), QStringLiteral("terminee"));
    // The 3 comes from an accepted body; the 6 tried earlier left no trace.
    EXPECT_EQ(row->value(QStringLiteral("satisfaction")).toInt(), 3);
}

TEST(InterventionCompletion, ThePayloadCarriesOnlyWhatWasGiven) {
    struct Case {
        const char* name;
        QString resultat;
        std::optional<int> satisfaction;
        // Empty optional means the comment was never edited, an empty string that it was emptied.
        // The cases show that both leave the key out of the body.
        std::optional<QString> feedback;
        const char* expected;
    };
    // The result goes out as typed: " Fait " keeps its spaces, unlike the result in the form's
    // body, which is trimmed.
    const Case cases[] = {
        {"a result alone", "Fait", std::nullopt, std::nullopt, R"({"resultat":"Fait"})"},
        {"a rating without comment", "Fait", 4, QString(),
         R"({"resultat":"Fait","satisfaction":4})"},
        {"a comment never edited", "Fait", 4, std::nullopt,
         R"({"resultat":"Fait","satisfaction":4})"},
        {"everything, the result untrimmed", " Fait ", 5, "Merci",
         R"({"feedback":"Merci","resultat":" Fait ","satisfaction":5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(json(InterventionCompleteDialog::payload(c.resultat, c.satisfaction, c.feedback)),
                  QString::fromUtf8(c.expected));
    }
}

// Opens the dialog over a plain widget, without a page or a server. No submit is passed to ask
// here, so the body is simply what the task returns.
class InterventionCompleteDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        intervention_.id = 10;
        intervention_.description = QStringLiteral("Coupure réseau");
        parent_.resize(800, 600);
        parent_.show();
    }
    // Null when none is open. Looking again at each call lets one test open a second dialog while
    // the first still exists.
    InterventionCompleteDialog* dialog() {
        // The one open now; a closed one may wait for its deletion a while.
        for (auto* d : parent_.findChildren<InterventionCompleteDialog*>()) {
            if (d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    QWidget parent_;
    Intervention intervention_;
};

TEST_F(InterventionCompleteDialogTest, AResultIsRequiredAndSpacesPass) {
    // The dialog is already open when ask returns, so it can be looked up without waiting. The
    // task is kept to be awaited once the dialog has been answered.
    auto task = InterventionCompleteDialog::ask(&parent_, intervention_);
    InterventionCompleteDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    auto* description = d->findChild<QLabel*>(QStringLiteral("completeDescription"));
    EXPECT_EQ(description->text(), QStringLiteral("Description : Coupure réseau"));
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    EXPECT_EQ(d->resultField()->error(), QStringLiteral("Requis"));
    EXPECT_TRUE(d->isVisible());
    // The dialog only refuses an empty text. Three spaces pass and are returned as typed, which
    // leaves the judgement on blanks to the server.
    QTest::keyClicks(d->resultEdit(), QStringLiteral("   "));
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    const std::optional<QJsonObject> payload = await(std::move(task));
    ASSERT_TRUE(payload);
    EXPECT_EQ(json(*payload), QStringLiteral(R"({"resultat":"   "})"));
}

// The server refuses a blank result: its message shows under the result and the dialog stays
// open with what was typed; the page says the completion failed. Typed again, it goes through.
TEST_F(InterventionDetailPageTest, ACompletionRefusedOnItsResultShowsWhyUnderIt) {
    InterventionDetailPage* page = openDetail(10);  // in progress
    QTest::mouseClick(page->button(QStringLiteral("complete")), Qt::LeftButton);
    InterventionCompleteDialog* d = nullptr;
    // The dialog may open some time after the click. The predicate sets d, so d is valid only once
    // this wait has succeeded.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        d = page->findChild<InterventionCompleteDialog*>();
        return d && d->isVisible();
    }));
    QTest::keyClicks(d->resultEdit(), QStringLiteral("   "));
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    // Two waits, in this order: before the request has gone out, isSaving could be false simply
    // because the save had not begun. Once it was sent, the end of saving means that the refusal
    // has come back.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !sent("PUT", QStringLiteral("/interventions/10/complete")).isEmpty(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->form().isSaving(); }));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->resultField()->error(), QStringLiteral("Ce champ est obligatoire."));
    EXPECT_EQ(d->resultEdit()->toPlainText(), QStringLiteral("   "));
    EXPECT_TRUE(d->saveButton()->isEnabled());
    EXPECT_TRUE(lastSnack().startsWith(QStringLiteral("Erreur lors de la finalisation")))
        << lastSnack().toStdString();

    // Replaces the spaces; typed keys would have been added to them.
    d->resultEdit()->setPlainText(QStringLiteral("Switch remplacé"));
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastSnack() == u"Intervention terminée"; }));
    // The message can appear before the dialog is destroyed, so its disappearance needs a wait of
    // its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->findChild<InterventionCompleteDialog*>(); }));
    EXPECT_EQ(sheet(page)->rowValue(QStringLiteral("Résultat")), QStringLiteral("Switch remplacé"));
}

TEST_F(InterventionCompleteDialogTest, CancellingOrClosingAnswersNothing) {
    auto task = InterventionCompleteDialog::ask(&parent_, intervention_);
    // Text is typed before leaving, so the missing answer shows that the input was discarded, not
    // that there was none.
    QTest::keyClicks(dialog()->resultEdit(), QStringLiteral("Fait"));
    QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(await(std::move(task)).has_value());

    auto closed = InterventionCompleteDialog::ask(&parent_, intervention_);
    QTest::keyClicks(dialog()->resultEdit(), QStringLiteral("Fait"));
    // Closing the window without either button must end the task as well, with the same empty
    // answer as Cancel.
    dialog()->close();
    EXPECT_FALSE(await(std::move(closed)).has_value());
}

TEST_F(InterventionCompleteDialogTest, TheCommentComesOnlyWithARatingAndStopsAt500) {
    auto task = InterventionCompleteDialog::ask(&parent_, intervention_);
    InterventionCompleteDialog* d = dialog();
    InterventionFeedbackWidget* feedback = d->feedback();
    EXPECT_FALSE(feedback->commentPart()->isVisibleTo(d));
    QTest::keyClicks(d->resultEdit(), QStringLiteral("Fait"));
    InterventionRatingTiles* tiles = feedback->tiles();
    // The tiles are a single widget, so a click is aimed by position. tileRect takes the rating
    // itself, 5 for five, whereas starRect in the rating view counts from 0.
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(5).center());
    EXPECT_EQ(tiles->value(), 5);
    EXPECT_TRUE(feedback->commentPart()->isVisibleTo(d));
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(5).center());
    EXPECT_EQ(tiles->value(), 5);  // a second click keeps it
    // Set in one go, as a paste would be: of 600 characters 500 stay, and the counter agrees with
    // the text kept.
    feedback->commentEdit()->setPlainText(QString(600, QLatin1Char('m')));
    EXPECT_EQ(feedback->commentEdit()->toPlainText().size(), 500);
    EXPECT_EQ(feedback->counter()->text(), QStringLiteral("500/500"));
    // Typed, then erased: no comment is sent.
    feedback->commentEdit()->clear();
    // The choice moves from 5 to 4, so the body below also proves that the last rating is the one
    // sent.
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(4).center());
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    const std::optional<QJsonObject> payload = await(std::move(task));
    ASSERT_TRUE(payload);
    EXPECT_EQ(json(*payload), QStringLiteral(R"({"resultat":"Fait","satisfaction":4})"));
}

}  // namespace
