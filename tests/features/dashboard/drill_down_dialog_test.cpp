/*
 * Exercises the regional detail dialog against a fake server, then its static text and colour
 * functions on their own. In the fixture tests a reply is registered on server_ first, then the
 * dialog is opened with a loader that goes through the repository, and the test waits for loading
 * to end before it reads views or widgets. The fixture's log_ is read as well, since a failed load
 * has to leave exactly one line. Replies, requests and log lines are kept for the whole test, so
 * counts taken after a second load include the first.
 */
#include "features/dashboard/presentation/widgets/drill_down_dialog.h"
#include "dashboard_fixture.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "shared/components/modal_overlay.h"

#include "shared/components/badge_view.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// Ends with the region number that open() uses by default; the two must change together or the
// request will not find its reply.
const QString kRoute = QStringLiteral("/dashboard/regional/7");

// Subjects are numbered from 0, so a row's title tells which ticket it came from. All of them have
// the status "ouvert".
QJsonArray tickets(int n) {
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        out.append(QJsonObject{{"sujet", QStringLiteral("Panne %1").arg(i)},
                               {"description", "Écran noir"},
                               {"statut", "ouvert"}});
    }
    return out;
}

// Adds the three steps the tests share: making a loader, opening a dialog with it, and waiting for
// it to settle.
class DrillDownDialogTest : public DashboardFixture {
  protected:
    RegionalDetailLoader loader() {
        auto repository = dashboardRepository();
        // The repository handle is captured by value, because the loader is called after this
        // function has returned and its local is gone.
        return [repository](qint64 id) {
            return repository->getRegionalDetail(id);
        };
    }
    // The request is already under way when this returns, but its answer needs the event loop, so
    // a test can look at the loading view before calling settle().
    std::unique_ptr<DrillDownDialog> open(qint64 id = 7) {
        auto dialog = std::make_unique<DrillDownDialog>(id, QStringLiteral("Bouaké"), loader(),
                                                        AppLogger::instance());
        dialog->resize(800, 600);
        dialog->show();
        return dialog;
    }
    // Runs the event loop until loading ends, for five seconds at most. It tells only that loading
    // is over, not that it succeeded: a failure settles too. False means the time ran out.
    static bool settle(const DrillDownDialog& dialog) {
        return QTest::qWaitFor([&] { return !dialog.isLoading(); }, 5000);
    }
};

TEST_F(DrillDownDialogTest, AFailureShowsAFixedTextLogsOnceNamingTheRegionAndRetries) {
    // The server's message is deliberately unlike the dialog's, so the comparisons below show that
    // the reader gets the fixed text and not the server's wording.
    server_.on("GET", kRoute, FakeReply::failure(500, QStringLiteral("Détail interne du serveur")));
    auto dialog = open();
    EXPECT_TRUE(dialog->isLoading());
    EXPECT_EQ(dialog->currentView()->objectName(), QStringLiteral("drillDownLoading"));
    ASSERT_TRUE(settle(*dialog));
    // errorText() holds the bare message; the "Erreur : " in front is added only in the label.
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Impossible de charger le détail régional."));
    auto* text = dialog->findChild<QLabel*>(QStringLiteral("drillDownErrorText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Erreur : Impossible de charger le détail régional."));
    EXPECT_EQ(log_.tagged(QStringLiteral("DASHBOARD"))
                  .count(QStringLiteral("Erreur de chargement du détail régional (region 7)")),
              1);
    // Searches the whole log and not just the dashboard's lines, because the header could be
    // written by another layer during the same request.
    EXPECT_FALSE(log_.lines().join(u'\n').contains(QStringLiteral("Authorization")));

    // The new reply replaces the failing one before the button is pressed. Its delay of 50 ms
    // keeps the answer pending while the loading state is checked.
    server_.on("GET", kRoute,
               FakeReply::envelope(QJsonObject{{"total_equipements", 4}})
                   .after(std::chrono::milliseconds(50)));
    auto* retry = dialog->findChild<QAbstractButton*>(QStringLiteral("drillDownRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Réessayer"));
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_TRUE(dialog->isLoading());
    // Retrying clears the old error at once, not when the new answer arrives.
    EXPECT_FALSE(dialog->errorText());
    ASSERT_TRUE(settle(*dialog));
    ASSERT_TRUE(dialog->detail());
    EXPECT_EQ(dialog->detail()->totalEquipements, 4);
    EXPECT_EQ(dialog->currentView()->objectName(), QStringLiteral("drillDownContent"));
    // One request for the load that failed and one for the click.
    EXPECT_EQ(server_.requestsTo("GET", kRoute).size(), 2);
}

TEST_F(DrillDownDialogTest, ClosedBeforeTheAnswerItDrawsNothingButAFailureIsStillLogged) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        // Long enough for the dialog to be closed and deleted before the answer comes back, which
        // is the situation under test.
        const auto late = std::chrono::milliseconds(150);
        server_.on("GET", kRoute,
                   fails ? FakeReply::failure(500, QStringLiteral("Indisponible")).after(late)
                         : FakeReply::envelope(QJsonObject{{"tickets", tickets(3)}}).after(late));
        // The log is not emptied between the two passes, so each pass counts from the number of
        // lines it found.
        const int before = static_cast<int>(log_.tagged(QStringLiteral("DASHBOARD")).size());
        QWidget page;
        page.resize(1000, 700);
        page.show();
        // QPointer becomes null when its object is deleted, which lets the test ask about the
        // overlay and its panel after they may be gone.
        QPointer<ModalOverlay> overlay =
            showDrillDownDialog(&page, loader(), 7, QStringLiteral("Bouaké"));
        QPointer<QWidget> dialog = overlay->panel();
        auto* close = overlay->findChild<QAbstractButton*>(QStringLiteral("drillDownClose"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_TRUE(overlay->isDismissed());
        // Objects given to deleteLater() live on until the event loop handles them. Delivering
        // those events here makes sure that the dialog is gone before the late answer arrives.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
        const auto logged = [&] {
            return static_cast<int>(log_.tagged(QStringLiteral("DASHBOARD")).size()) - before;
        };
        if (fails) {
            // The failure is logged once the retry has failed too, however loaded the machine.
            EXPECT_TRUE(QTest::qWaitFor([&] { return logged() == 1; }, 5000));
        } else {
            // Success leaves no trace to wait for. The test first sees the request arrive, then
            // lets 400 ms pass, well over the reply's 150, so that a wrong log line or a call into
            // the deleted dialog has time to show.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return server_.requestsTo("GET", kRoute).size() == 1; }, 5000));
            QTest::qWait(400);
        }
        // The total runs across both passes: one request after the first, two after the second.
        // The log count beside it is per pass.
        EXPECT_EQ(static_cast<int>(server_.requestsTo("GET", kRoute).size()), fails ? 2 : 1);
        EXPECT_EQ(logged(), fails ? 1 : 0);
    }
}

TEST_F(DrillDownDialogTest, ListsShowTheirFirstFiveRowsUnderABadgeCountingThemAll) {
    server_.on("GET", kRoute,
               FakeReply::envelope(
                   QJsonObject{{"total_tickets", 12},
                               {"tickets", tickets(12)},
                               {"structures", QJsonArray{QJsonObject{{"libelle", "Lycée moderne"},
                                                                     {"code", "LM1"},
                                                                     {"ville", "Bouaké"},
                                                                     {"type", "DREN"}}}}}));
    auto dialog = open();
    ASSERT_TRUE(settle(*dialog));
    // Builds the sections from the same detail the dialog has drawn, so the data is checked here
    // and the widgets made from it further down.
    const auto sections =
        DrillDownDialog::listSectionsOf(*dialog->detail(), AppLocalizationsFr::instance());
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].title, QStringLiteral("Tickets ouverts"));
    EXPECT_EQ(sections[0].count, 12);
    // Only the rows are cut to five; the section's count stays at 12, or the badge would hide that
    // there are more.
    EXPECT_EQ(sections[0].rows.size(), 5);
    EXPECT_EQ(sections[0].rows[0].title, QStringLiteral("Panne 0"));
    EXPECT_EQ(sections[0].rows[0].chipColour, QColor(0x2879C0));  // an open ticket's blue
    // Types are matched exactly: "DREN" in capitals is an establishment.
    EXPECT_EQ(sections[1].rows[0].chip, QStringLiteral("Établissement"));
    EXPECT_EQ(sections[1].rows[0].chipColour, QColor(0x2879C0));
    EXPECT_EQ(sections[1].rows[0].subtitle, QStringLiteral("LM1 — Bouaké"));

    // Five ticket rows and the single structure.
    EXPECT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("drillDownRow")).size(), 6);
    QStringList badges;
    for (auto* badge : dialog->findChildren<BadgeView*>(QStringLiteral("drillDownBadge"))) {
        badges << badge->chip().text;
    }
    EXPECT_EQ(badges, (QStringList{"12", "1"}));
    // Structures but no count by type: the section says there is no data.
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("drillDownNoTypes")), nullptr);
}

TEST_F(DrillDownDialogTest, ADetailWithEmptyListsShowsOnlyTheFourFigures) {
    // An empty list and one absent from the answer are treated alike: tickets is sent as an empty
    // array and structures is not sent at all, and neither makes a section.
    server_.on(
        "GET", kRoute,
        FakeReply::envelope(QJsonObject{{"total_equipements", 3}, {"tickets", QJsonArray{}}}));
    auto dialog = open();
    ASSERT_TRUE(settle(*dialog));
    EXPECT_TRUE(DrillDownDialog::listSectionsOf(*dialog->detail(), AppLocalizationsFr::instance())
                    .isEmpty());
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("drillDownFigures")), nullptr);
    EXPECT_TRUE(dialog->findChildren<QWidget*>(QStringLiteral("drillDownBars")).isEmpty());
    EXPECT_TRUE(dialog->findChildren<QWidget*>(QStringLiteral("drillDownRow")).isEmpty());
}

TEST(DrillDownTexts, TicketTitlesAndSubtitlesFallBackInOrder) {
    struct Case {
        RegionalDetail::Ticket ticket;
        const char* title;
        const char* subtitle;
    };
    // Titles try brand and model first, whichever of them is present, then the subject, then the
    // word "Ticket". Subtitles join description and name with a dash, and a missing part takes the
    // dash with it: no description leaves just "Awa". Designated initialisers must follow the
    // order in which the struct declares its fields.
    const Case cases[] = {
        {{.marque = "HP",
          .modele = "ProBook",
          .sujet = "Écran",
          .declarantPrenom = "Awa",
          .declarantNom = "Koné",
          .description = "Noir"},
         "HP ProBook",
         "Noir — Awa Koné"},
        {{.modele = "ProBook", .declarantNom = "Koné", .description = "Noir"},
         "ProBook",
         "Noir — Koné"},
        {{.sujet = "Imprimante", .description = "Bourrage"}, "Imprimante", "Bourrage"},
        {{.declarantPrenom = "Awa"}, "Ticket", "Awa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The expected texts hold accents and a long dash, so they are read as UTF-8; Latin-1
        // would garble them.
        EXPECT_EQ(DrillDownDialog::ticketTitle(c.ticket), QString::fromUtf8(c.title));
        EXPECT_EQ(DrillDownDialog::ticketSubtitle(c.ticket), QString::fromUtf8(c.subtitle));
    }
}

TEST(DrillDownTexts, StatusAndStructureTypeColoursMatchExactly) {
    // "Ouvert" falls to the same grey as an empty status because nothing is lower-cased here,
    // unlike in DashboardChartSpec::statusColour.
    const std::pair<const char*, QRgb> statuses[] = {
        {"fonctionnel", 0x0B6E4F}, {"resolu", 0x1E8E5A},   {"en_panne", 0xC62828},
        {"ouvert", 0x2879C0},      {"en_cours", 0xE8A317}, {"termine", 0x1E8E5A},
        {"Ouvert", 0x616161},      {"", 0x616161}};
    for (const auto& [status, colour] : statuses) {
        SCOPED_TRACE(status);
        EXPECT_EQ(DrillDownDialog::statusColour(QString::fromLatin1(status)), QColor(colour));
    }
    const AppLocalizations& en = AppLocalizationsEn::instance();
    // The last row repeats the first in capitals: it is not recognised as "dren" and takes the
    // colour and label of an ordinary establishment.
    const std::tuple<const char*, QRgb, const char*> types[] = {
        {"dren", 0x7B4C9A, "DREN"},
        {"service", 0x0B6E4F, "Service"},
        {"direction", 0xF77F00, "Directorate"},
        {"DREN", 0x2879C0, "Establishment"},
    };
    for (const auto& [type, colour, label] : types) {
        SCOPED_TRACE(type);
        // QColor built from a QRgb ignores the alpha byte, so these six-digit constants give
        // opaque colours.
        EXPECT_EQ(DrillDownDialog::structureTypeColour(QString::fromLatin1(type)), QColor(colour));
        EXPECT_EQ(DrillDownDialog::structureTypeLabel(QString::fromLatin1(type), en),
                  QString::fromLatin1(label));
    }
}

}  // namespace
