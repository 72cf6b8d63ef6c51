/*
 * Checks the small pieces from which the intervention screens are built: badges, chips, timeline
 * steps, card lines, colours and the deletion question. No server or notifier takes part. Widgets
 * are painted and their pixels or texts examined, while the timeline, card and question are tested
 * through functions that turn an Intervention into plain data. Expected texts are in French, so
 * the current localizations must be the French ones.
 */
#include "core/theme/tone_colours.h"
#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/presentation/intervention_card.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "features/interventions/presentation/intervention_list_page.h"
#include "features/interventions/presentation/widgets/intervention_status_badge.h"
#include "features/interventions/presentation/widgets/intervention_timeline.h"
#include "features/interventions/presentation/widgets/intervention_type_chip.h"
#include "l10n/app_localizations.h"
#include "shared/components/plain_text_labels.h"
#include "support/painted_texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const AppLocalizations& fr() {
    return AppLocalizations::current();
}

// A small record with an id, a status and the date 7 March 2025, which the texts below show as
// 07/03/2025. The other fields keep their defaults, and tests set what they need.
Intervention withStatus(InterventionStatus status) {
    Intervention i;
    i.id = 1;
    i.statut = status;
    i.dateIntervention = QDateTime(QDate(2025, 3, 7), QTime(0, 0));
    return i;
}

// The status badge draws its dot and writes its label alone, at both sizes, whatever the
// application does with labels' markup.
TEST(InterventionBadges, TheStatusBadgeWritesItsLabelAloneAfterADrawnDot) {
    PlainTextLabels::install(qApp);
    for (const InterventionStatus status : InterventionStatuses::all) {
        for (const bool compact : {true, false}) {
            // Names the failing case in one number: the status value times ten, plus 1 when
            // compact.
            SCOPED_TRACE(int(status) * 10 + int(compact));
            QWidget holder;
            auto* row = new QHBoxLayout(&holder);
            auto* badge = new InterventionStatusBadge(status, compact);
            // The layout hands the badge to holder, which deletes it at the end of each turn.
            row->addWidget(badge);
            holder.show();
            const QString label = InterventionL10n::interventionStatusLabel(fr(), status);
            EXPECT_EQ(PaintedTexts::textsOf(badge), QStringList{label});
            const QImage shown = badge->grab().toImage();
            const QColor colour = InterventionColours::ofStatus(status);
            // The dot, before the label, in the status colour.
            bool dot = false;
            // Walks along the middle row of the picture from the left edge, over at most 24
            // pixels, and stops at the first match. The short range keeps the search near the
            // start of the badge, where the dot is expected.
            for (int x = 0; x < 24 && !dot; ++x) {
                const QColor pixel = shown.pixelColor(x, shown.height() / 2);
                // Each channel may differ by up to 39, which leaves room for smoothed edges. For a
                // red of 198, values from 159 to 237 pass.
                dot = std::abs(pixel.red() - colour.red()) < 40 &&
                      std::abs(pixel.green() - colour.green()) < 40 &&
                      std::abs(pixel.blue() - colour.blue()) < 40;
            }
            EXPECT_TRUE(dot);
        }
    }
}

// The type chip beside it is tinted in its type's colour inside its border.
TEST(InterventionBadges, TheTypeChipIsTintedInItsColour) {
    for (const InterventionType type : InterventionTypes::all) {
        SCOPED_TRACE(int(type));
        QWidget holder;
        // A plain white ground makes even a pale or see-through tint show up as a colour other
        // than white.
        holder.setStyleSheet(QStringLiteral("background: white;"));
        auto* row = new QHBoxLayout(&holder);
        auto* chip = new InterventionTypeChip(type, false);
        row->addWidget(chip);
        holder.show();
        const QImage shown = holder.grab().toImage();
        // A point 5 pixels in from the chip's left edge at half its height, past the border. It is
        // in holder's coordinates because the picture is of holder, so that the chip is seen over
        // the white ground.
        const QPoint inside = chip->geometry().topLeft() + QPoint(5, chip->height() / 2);
        EXPECT_NE(shown.pixelColor(inside), QColor(Qt::white));
    }
}

TEST(InterventionTimelineSteps, FollowTheStatus) {
    struct Flags {
        bool reached, completed, current;
    };
    struct Case {
        InterventionStatus status;
        Flags steps[3];
    };
    // The flags are in the order reached, completed, current. While planned, just the first step
    // is reached; each later status completes the steps before it and moves the current mark on.
    const Case cases[] = {
        {InterventionStatus::planifiee,
         {{true, true, true}, {false, false, false}, {false, false, false}}},
        {InterventionStatus::enCours,
         {{true, true, false}, {true, true, true}, {false, false, false}}},
        {InterventionStatus::terminee,
         {{true, true, false}, {true, true, false}, {true, true, true}}},
        // A cancelled one reached its end without completing it; no step is current.
        {InterventionStatus::annulee,
         {{true, true, false}, {true, true, false}, {true, false, false}}},
    };
    for (const Case& c : cases) {
        const auto steps = InterventionTimeline::steps(fr(), withStatus(c.status));
        // Stops the test on a wrong count, since the loop below indexes three steps.
        ASSERT_EQ(steps.size(), 3);
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(int(c.status) * 10 + n);
            EXPECT_EQ(steps[n].isReached, c.steps[n].reached);
            EXPECT_EQ(steps[n].isCompleted, c.steps[n].completed);
            EXPECT_EQ(steps[n].isCurrent, c.steps[n].current);
        }
    }
}

TEST(InterventionTimelineSteps, SubtitlesAndTheDurationLine) {
    Intervention planned = withStatus(InterventionStatus::planifiee);
    auto steps = InterventionTimeline::steps(fr(), planned);
    EXPECT_EQ(steps[0].subtitle, "Prévue le 07/03/2025");
    EXPECT_EQ(steps[1].subtitle, "Pas encore démarrée");
    EXPECT_EQ(steps[2].subtitle, "Pas encore terminée");
    EXPECT_FALSE(steps[2].detail);
    // Without a date the first step falls back to a fixed text instead of an empty one.
    planned.dateIntervention.reset();
    EXPECT_EQ(InterventionTimeline::steps(fr(), planned)[0].subtitle, "Date non définie");

    Intervention done = withStatus(InterventionStatus::terminee);
    done.heureDebut = QStringLiteral("08:30");
    done.heureFin = QStringLiteral("11:45");
    // 135 minutes give 2h 15min, while 08:30 to 11:45 would be 3h 15min. The difference shows that
    // the duration line comes from this field and not from the two times.
    done.dureeMinutes = 135;
    steps = InterventionTimeline::steps(fr(), done);
    EXPECT_EQ(steps[1].subtitle, "Démarrée à 08:30");
    EXPECT_EQ(steps[2].subtitle, "Terminée à 11:45");
    EXPECT_EQ(steps[2].detail, "Durée : 2h 15min");
}

TEST(InterventionCardContent, TheFifthLineOnlyWithADurationOrARating) {
    Intervention i = withStatus(InterventionStatus::enCours);
    i.description = QStringLiteral("Coupure réseau");
    i.heureDebut = QStringLiteral("08:30");
    ListCard card = InterventionCard::content(fr(), i);
    // With neither duration nor rating there are two lines: the date with the start time, then the
    // assignment.
    ASSERT_EQ(card.lines.size(), 2);
    EXPECT_EQ(card.title, "Coupure réseau");
    EXPECT_TRUE(card.lines[0].startsWith("07/03/2025"));
    EXPECT_TRUE(card.lines[0].contains("08:30"));
    EXPECT_EQ(card.lines[1], "Non assigné");
    ASSERT_EQ(card.chips.size(), 2);
    // The type was never set here, so this is the label of the default type.
    EXPECT_EQ(card.chips[0].text, "Corrective");
    EXPECT_EQ(card.chips[1].text, "En cours");

    // A rating alone is enough to add the third line. The check for "min" makes sure that no empty
    // duration is written beside it.
    i.satisfaction = 2;
    i.structureNom = QStringLiteral("CHR");
    card = InterventionCard::content(fr(), i);
    ASSERT_EQ(card.lines.size(), 3);
    EXPECT_TRUE(card.lines[1].endsWith("CHR"));
    EXPECT_TRUE(card.lines[2].contains("Insatisfait"));
    EXPECT_FALSE(card.lines[2].contains("min"));
    ASSERT_EQ(card.lineColours.size(), 3);
    // The colours run parallel to the lines, so index 2 is the colour of the rating line.
    EXPECT_EQ(card.lineColours[2], QColor(0xE8, 0xA3, 0x17));

    // The reverse case: the rating is taken away and a duration alone brings the line back. Below
    // one hour the text has no hours part.
    i.satisfaction.reset();
    i.dureeMinutes = 45;
    card = InterventionCard::content(fr(), i);
    ASSERT_EQ(card.lines.size(), 3);
    EXPECT_TRUE(card.lines[2].contains("45min"));
}

TEST(InterventionColoursTable, RatingsOutsideOneToFiveAreGrey) {
    EXPECT_EQ(InterventionColours::ofSatisfaction(4), QColor(0x0B, 0x6E, 0x4F));
    // A rating of 0 and no rating at all both fall back to the neutral tone, so callers need no
    // check of their own before asking for a colour.
    EXPECT_EQ(InterventionColours::ofSatisfaction(0), ToneColours::of(Tone::neutral));
    EXPECT_EQ(InterventionColours::ofSatisfaction(std::nullopt), ToneColours::of(Tone::neutral));
    EXPECT_EQ(InterventionColours::ofStatus(InterventionStatus::annulee), QColor(0xC6, 0x28, 0x28));
    EXPECT_EQ(InterventionColours::ofType(InterventionType::installation),
              QColor(0x1E, 0x8E, 0x5A));
}

TEST(InterventionDeletionQuestion, LongDescriptionsAreCutAtFifty) {
    Intervention i;
    // 60 letters are over the limit, so the first 50 are kept and three dots follow.
    i.description = QString(60, QLatin1Char('a'));
    EXPECT_EQ(InterventionListPage::deleteQuestion(i).text,
              "L'intervention \"" + QString(50, QLatin1Char('a')) + "...\" sera supprimée.");
    // Exactly 50 letters is the edge of the rule: the text stays whole and gets no dots.
    i.description = QString(50, QLatin1Char('b'));
    EXPECT_EQ(InterventionListPage::deleteQuestion(i).text,
              "L'intervention \"" + QString(50, QLatin1Char('b')) + "\" sera supprimée.");
    EXPECT_EQ(InterventionListPage::deleteQuestion(i).title, "Supprimer cette intervention ?");
}

}  // namespace
