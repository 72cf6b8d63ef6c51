/*
 * Checks the ticket detail widgets: the timeline, the satisfaction rating, and the resolve and
 * assign dialogs. The timeline and rating tests go through tables of cases, comparing both the
 * computed values and what the widget shows. The dialog tests build real dialogs around callbacks
 * that record what they receive, then drive them with simulated clicks and compare the records.
 * The assign dialog also loads its technicians through a repository and a fake server, so replies
 * must be set up before the dialog that asks for them is built. Records add up over the dialogs of
 * one test, so expected counts depend on the order of its steps.
 */
#include "features/tickets/presentation/ticket_colours.h"
#include "features/tickets/presentation/ticket_structure_agents.h"
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"
#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "features/tickets/presentation/widgets/ticket_timeline.h"
#include "l10n/app_localizations.h"
#include "tickets_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Completes at once without suspending, so a dialog awaiting it can finish within the click that
// started it. As a free function it holds no captures that could go out of scope.
QCoro::Task<Result<void>> storedResolution() {
    co_return ok();
}

// Builds a local time in March 2026 with the minutes fixed at 30: at(4, 17) is 4 March, 17:30.
QDateTime at(int day, int hour) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 30), Qt::LocalTime);
}

// Sets just the fields that every case shares. Technician, solution, resolution date and creator
// structure are left alone, so a test adds what its state needs.
Ticket ticketOf(TicketStatus status) {
    Ticket t;
    t.id = 42;
    t.sujet = QStringLiteral("Imprimante hors ligne");
    t.statut = status;
    t.dateCreation = at(2, 8);
    t.createurPrenom = QStringLiteral("Awa");
    t.createurNom = QStringLiteral("Traoré");
    return t;
}

TEST(TicketTimeline, EntriesFollowTheTicketsOwnFields) {
    const AppLocalizations& fr = AppLocalizations::current();
    // Sits exactly on the cut-off. Eighty characters are shown whole, while one more "b" makes 81
    // and is shown as these eighty followed by "...".
    const QString eighty(80, QLatin1Char('a'));
    struct Case {
        const char* name;
        Ticket ticket;
        QStringList titles;
        QStringList subtitles;
        QList<bool> dated;
    };
    // The tickets below are copies of one another, each changed by a field or two. Order matters:
    // a field set on a ticket after it has been copied would not reach the copy.
    Ticket open = ticketOf(TicketStatus::ouvert);
    Ticket undated = open;
    undated.dateCreation.reset();
    undated.createurPrenom.reset();
    undated.createurNom.reset();
    Ticket assigned = ticketOf(TicketStatus::enCours);
    assigned.technicienId = 3;
    assigned.technicienPrenom = QStringLiteral("Yao");
    assigned.technicienNom = QStringLiteral("Koffi");
    Ticket resolved = assigned;
    resolved.statut = TicketStatus::resolu;
    resolved.dateResolution = at(4, 17);
    resolved.solution = eighty + QStringLiteral("b");
    Ticket resolvedExactly = resolved;
    resolvedExactly.solution = eighty;
    // Still has status and solution, yet the expected list stops at the assignment: a resolved
    // entry needs a date.
    Ticket resolvedWithoutDate = resolved;
    resolvedWithoutDate.dateResolution.reset();
    Ticket resolvedWithoutSolution = resolved;
    resolvedWithoutSolution.solution.reset();
    // Inherits the date and solution from the resolved ticket, which shows that the status alone
    // swaps the resolved entry for the closed one.
    Ticket closed = resolved;
    closed.statut = TicketStatus::ferme;
    // Unlike the resolved entry, the closed one stays when the date is missing and is merely
    // undated.
    Ticket closedUndated = closed;
    closedUndated.dateResolution.reset();
    const QString created = QStringLiteral("Ticket créé");
    const QString by = QStringLiteral("Par Awa Traoré");
    const QString assignedTitle = QStringLiteral("Assigné à un technicien");
    // Titles, subtitles and dated flags run in parallel: position i in all three describes the
    // same entry. The assignment entry is undated in every row that has one.
    const Case cases[] = {
        {"a new ticket", open, {created}, {by}, {true}},
        {"no creation date, no creator name",
         undated,
         {created},
         {QStringLiteral("Par Inconnu")},
         {false}},
        {"assigned, in progress",
         assigned,
         {created, assignedTitle},
         {by, QStringLiteral("Yao Koffi")},
         {true, false}},
        {"resolved: 81 characters are cut",
         resolved,
         {created, assignedTitle, QStringLiteral("Ticket résolu")},
         {by, QStringLiteral("Yao Koffi"), eighty + QStringLiteral("...")},
         {true, false, true}},
        {"resolved: 80 characters are shown whole",
         resolvedExactly,
         {created, assignedTitle, QStringLiteral("Ticket résolu")},
         {by, QStringLiteral("Yao Koffi"), eighty},
         {true, false, true}},
        {"resolved without a date",
         resolvedWithoutDate,
         {created, assignedTitle},
         {by, QStringLiteral("Yao Koffi")},
         {true, false}},
        {"resolved without a solution",
         resolvedWithoutSolution,
         {created, assignedTitle, QStringLiteral("Ticket résolu")},
         {by, QStringLiteral("Yao Koffi"), QStringLiteral("Solution apportée")},
         {true, false, true}},
        {"closed: no resolved entry",
         closed,
         {created, assignedTitle, QStringLiteral("Ticket fermé")},
         {by, QStringLiteral("Yao Koffi"), QStringLiteral("Ticket clôturé")},
         {true, false, true}},
        {"closed without a date",
         closedUndated,
         {created, assignedTitle, QStringLiteral("Ticket fermé")},
         {by, QStringLiteral("Yao Koffi"), QStringLiteral("Ticket clôturé")},
         {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TicketTimelineEntry> entries = TicketTimeline::entries(c.ticket, fr);
        QStringList titles, subtitles;
        QList<bool> dated;
        // Splits the entries into three lists so that whole lists are compared, which also catches
        // a missing, extra or misplaced entry.
        for (const TicketTimelineEntry& e : entries) {
            titles.append(e.title);
            subtitles.append(e.subtitle);
            dated.append(e.date.has_value());
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(subtitles, c.subtitles);
        EXPECT_EQ(dated, c.dated);
        // What is drawn: one row per entry, a date line only where there is a date.
        TicketTimeline drawn(c.ticket);
        const QList<QWidget*> rows = drawn.findChildren<QWidget*>(QStringLiteral("timelineEntry"));
        ASSERT_EQ(rows.size(), entries.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The lookup gives null when the row has no such label, so the test is for the label's
            // existence and not for an empty text.
            EXPECT_EQ(rows[i]->findChild<QLabel*>(QStringLiteral("entryDate")) != nullptr,
                      c.dated[i]);
        }
    }
    // The closing entry borrows the resolution date, here 4 March at 17:30.
    const QList<TicketTimelineEntry> closing = TicketTimeline::entries(closed, fr);
    EXPECT_EQ(closing.last().date, at(4, 17));
    // Each mark in its own tone: made, assigned, closed.
    QList<Tone> tones;
    for (const TicketTimelineEntry& e : closing) {
        tones.append(e.tone);
    }
    EXPECT_EQ(tones, (QList<Tone>{Tone::info, Tone::accent, Tone::neutral}));
    EXPECT_EQ(TicketTimeline::entries(resolved, fr).last().tone, Tone::success);
}

TEST(TicketSatisfactionRating, StarsAndLabelTakeTheRatingsColours) {
    struct Case {
        std::optional<int> value;
        QList<bool> filled;
        bool labelShown;
        QString label;
        QString labelTone;
    };
    // Values 0 and 7 lie outside the five stars: the label is shown but empty, in the warning
    // tone, and 7 fills all five stars. No value at all hides the label.
    const Case cases[] = {
        {4, {true, true, true, true, false}, true, "Satisfait", "success"},
        {0, {false, false, false, false, false}, true, "", "warning"},
        {7, {true, true, true, true, true}, true, "", "warning"},
        {std::nullopt, {false, false, false, false, false}, false, "", ""},
    };
    for (const Case& c : cases) {
        // Prints -1 for the row without a value, a number no other row uses.
        SCOPED_TRACE(c.value.value_or(-1));
        TicketSatisfactionRating rating(c.value, true);
        // A widget that was never shown reports its children as not visible, so the label check
        // below depends on this call.
        rating.show();
        // Stars count from 1 and the list from 0, hence n - 1.
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(rating.isFilled(n), c.filled[n - 1]) << n;
        }
        EXPECT_EQ(rating.label()->isVisible(), c.labelShown);
        EXPECT_EQ(rating.label()->text(), c.label);
        if (c.labelShown) {
            EXPECT_EQ(rating.label()->property("tone").toString(), c.labelTone);
        }
    }
    const Tone expected[] = {Tone::danger, Tone::caution, Tone::warning, Tone::success,
                             Tone::strong};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(TicketColours::ofSatisfaction(n), expected[n - 1]);
    }
    EXPECT_EQ(TicketColours::ofSatisfaction(9), Tone::warning);
    // A filled star is painted in its tone as the theme shows it; an empty one is not.
    TicketSatisfactionRating two(2, true);
    two.resize(200, 100);
    two.show();
    const QImage shown = two.grab().toImage();
    // The star rectangle is in the widget's own coordinates, the same ones the grabbed image uses.
    const QPoint filledCentre = two.starRect(2).center();
    EXPECT_EQ(shown.pixelColor(filledCentre).rgb(), two.colourOf(2).rgb());
    // With a rating of 2, star 3 is the first empty one, so its centre must differ from the colour
    // it would have if filled.
    EXPECT_NE(shown.pixelColor(two.starRect(3).center()).rgb(), two.colourOf(3).rgb());
    // Read-only: a click changes nothing.
    TicketSatisfactionRating readOnly(4, true);
    readOnly.show();
    int heard = 0;
    QObject::connect(&readOnly, &TicketSatisfactionRating::changed, [&](int) { ++heard; });
    // Clicks star 2 while the value is 4, so an accepted click would show up in the value as well
    // as in the signal count.
    QTest::mouseClick(&readOnly, Qt::LeftButton, {}, readOnly.starRect(2).center());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(readOnly.value(), 4);
}

TEST(TicketResolveDialog, SendsTheTrimmedSolutionAndTheLastStarOnlyWhenWritten) {
    struct Sent {
        QString solution;
        std::optional<int> satisfaction;
    };
    // Shared by all four dialogs below, as is the close count, so the expected numbers are running
    // totals. Both are declared before the dialogs, whose callbacks refer to them, and so outlive
    // them.
    QList<Sent> sent;
    int closed = 0;
    const auto dialog = [&] {
        auto d = std::make_unique<TicketResolveDialog>(
            [&](QString s, std::optional<int> r) -> QCoro::Task<Result<void>> {
                // Recorded as soon as the dialog calls back, since this lambda is a plain function
                // that hands on a task and not a coroutine itself.
                sent.append({s, r});
                return storedResolution();
            });
        // Emitted on accept and on reject alike, so a cancelled dialog counts too.
        QObject::connect(d.get(), &QDialog::finished, [&] { ++closed; });
        d->resize(480, 360);
        d->show();
        return d;
    };

    auto blank = dialog();
    // Nothing is left after trimming, so the callback is not called and the dialog stays open.
    blank->solutionEdit()->setPlainText(QStringLiteral("   \n  "));
    QTest::mouseClick(blank->resolveButton(), Qt::LeftButton);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(closed, 0);

    auto rated = dialog();
    rated->solutionEdit()->setPlainText(QStringLiteral("  Câble changé \n"));
    QTest::mouseClick(rated->rating(), Qt::LeftButton, {}, rated->rating()->starRect(3).center());
    // A second click replaces the first, 3 becoming 5, and a single value is sent.
    QTest::mouseClick(rated->rating(), Qt::LeftButton, {}, rated->rating()->starRect(5).center());
    EXPECT_EQ(rated->rating()->value(), 5);
    QTest::mouseClick(rated->resolveButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].solution, QStringLiteral("Câble changé"));
    EXPECT_EQ(sent[0].satisfaction, 5);
    // No waiting is needed, because the callback's task is already complete when the dialog awaits
    // it.
    EXPECT_EQ(closed, 1);

    auto unrated = dialog();
    unrated->solutionEdit()->setPlainText(QStringLiteral("Redémarrage"));
    QTest::mouseClick(unrated->resolveButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    // An untouched rating is sent as no value, not as 0.
    EXPECT_EQ(sent[1].satisfaction, std::nullopt);

    auto cancelled = dialog();
    cancelled->solutionEdit()->setPlainText(QStringLiteral("Rien"));
    QTest::mouseClick(cancelled->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(sent.size(), 2);
    // The rated, unrated and cancelled dialogs make three; the blank one is still open.
    EXPECT_EQ(closed, 3);
}

// Adds to the shared fixture a way to build assign dialogs, and records the technicians they
// assign and how they close.
class TicketAssignDialogTest : public TicketsFixture {
  protected:
    // Without a structure the dialog gets a null agent source, so the optional is read only when
    // it holds a value. The repository is made on first use and shared by later dialogs.
    std::unique_ptr<TicketAssignDialog> dialog(std::optional<int> structure) {
        Ticket ticket = ticketOf(TicketStatus::ouvert);
        ticket.createurStructureId = structure;
        if (!repository_) {
            repository_ = repository();
        }
        std::shared_ptr<TicketStructureAgents> agents =
            structure ? std::make_shared<TicketStructureAgents>(repository_, *structure) : nullptr;
        auto d = std::make_unique<TicketAssignDialog>(
            ticket, agents, [this](int id) -> QCoro::Task<Result<void>> {
                // The inner lambda captures nothing and takes its data as parameters, which are
                // copied into the coroutine's frame. Captures would stay in the lambda object, a
                // temporary that is gone once this statement ends.
                return [](QList<int>* asked, int technician) -> QCoro::Task<Result<void>> {
                    asked->append(technician);
                    co_return ok();
                }(&assigned_, id);
            });
        QObject::connect(d.get(), &QDialog::finished,
                         [this](int result) { finished_.append(result == QDialog::Accepted); });
        d->resize(480, 320);
        d->show();
        return d;
    }

    // Passing an undefined id leaves the "id" key out of the object altogether, as for an agent
    // the server sends without one.
    static QJsonObject agent(QJsonValue id, const QString& name, const QString& phone) {
        QJsonObject a{{QStringLiteral("nom_complet"), name}, {QStringLiteral("telephone"), phone}};
        if (!id.isUndefined()) {
            a.insert(QStringLiteral("id"), id);
        }
        return a;
    }

    std::shared_ptr<TicketRepositoryImpl> repository_;
    // Technician ids in the order the dialogs asked to assign them.
    QList<int> assigned_;
    // One entry per closed dialog: true when accepted, false when rejected.
    QList<bool> finished_;
};

TEST_F(TicketAssignDialogTest, ShowsEachStateOfTheStructuresTechnicians) {
    // No structure: nothing asked, nothing to assign.
    auto none = dialog(std::nullopt);
    // Checked without waiting, since there is no load to wait for.
    EXPECT_EQ(none->body(), TicketAssignDialog::Body::noStructure);
    EXPECT_EQ(none->messageText()->text(), QStringLiteral("Aucune structure associée à ce ticket"));
    EXPECT_FALSE(none->assignButton()->isEnabled());
    EXPECT_TRUE(server_.requestsTo("GET", "/users/technicians").isEmpty());

    // Only agents without an id: none to offer.
    server_.on("GET", "/users/technicians",
               FakeReply::envelope(QJsonArray{agent(QJsonValue::Undefined, "Sans id", "01")}));
    auto empty = dialog(7);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return empty->body() != TicketAssignDialog::Body::loading; }));
    EXPECT_EQ(empty->body(), TicketAssignDialog::Body::empty);
    EXPECT_EQ(empty->messageText()->text(),
              QStringLiteral("Aucun agent disponible pour cette structure"));

    // A failed load offers a retry, which asks again.
    server_.enqueue("GET", "/users/technicians",
                    FakeReply::failure(500, "Boum").after(std::chrono::milliseconds(50)));
    server_.on("GET", "/users/technicians",
               FakeReply::envelope(QJsonArray{agent(3, "Yao Koffi", "+225 01"),
                                              agent(QJsonValue::Undefined, "Sans id", "02"),
                                              agent(6, "Aminata Koné", "")}));
    auto failing = dialog(7);
    EXPECT_EQ(failing->body(), TicketAssignDialog::Body::loading);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return failing->body() == TicketAssignDialog::Body::error; }));
    EXPECT_EQ(failing->messageText()->text(), QStringLiteral("Impossible de charger les agents"));
    EXPECT_TRUE(failing->retryButton()->isVisible());
    // Counted after the failure, so it includes the earlier dialog's request and the failed one;
    // the retry must add exactly one.
    const qsizetype asked = server_.requestsTo("GET", "/users/technicians").size();
    QTest::mouseClick(failing->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return failing->body() == TicketAssignDialog::Body::choice; }));
    EXPECT_EQ(server_.requestsTo("GET", "/users/technicians").size(), asked + 1);
    EXPECT_EQ(server_.requestsTo("GET", "/users/technicians").last().query,
              (QList<QPair<QString, QString>>{{"structure_id", "7"}}));

    // The choice: agents without an id skipped, a blank phone leaves the name alone.
    QComboBox* box = failing->technicianBox();
    // Three agents were sent and two are offered. The assertion stops the test before it reads
    // items that are not there.
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Yao Koffi — +225 01"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("Aminata Koné"));
    EXPECT_FALSE(failing->assignButton()->isEnabled());
    EXPECT_TRUE(assigned_.isEmpty());

    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it itself.
    box->setCurrentIndex(1);
    emit box->activated(1);
    // Row 1 gives id 6, the agent's own id and not its position in the list or in the reply.
    EXPECT_EQ(failing->selected(), 6);
    ASSERT_TRUE(failing->assignButton()->isEnabled());
    QTest::mouseClick(failing->assignButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished_.isEmpty(); }));
    EXPECT_EQ(assigned_, (QList<int>{6}));
    // The earlier dialogs are still open, so this holds one result, an acceptance.
    EXPECT_EQ(finished_, (QList<bool>{true}));
}

}  // namespace
