/*
 * Shows a fixed series of key figures as cards in a grid whose column count depends on a width.
 * The grid stays hidden until figures arrive; the first set creates the cards and starts their
 * staggered entrance, and later sets replace only the values and subtitles. The card data is
 * rebuilt as a list on each call and matched to the existing cards by position, so its order and
 * length must stay the same.
 */
#include "features/dashboard/presentation/widgets/kpi_grid.h"

#include "features/dashboard/presentation/dashboard_formats.h"
#include "features/dashboard/presentation/widgets/dashboard_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/aspect_grid_layout.h"
#include "shared/components/clamped_text.h"
#include "shared/components/entrance_effect.h"
#include "shared/components/motion.h"
#include "shared/components/stat_card.h"

#include "shared/components/theme_colors.h"

#include <QPointer>

// cardsOf fills these fields by position, so their order must match the order of the values there.
struct KpiGrid::CardData {
    QString title;
    QString value;
    DashboardGlyph icon;
    QColor colour;
    QString subtitle;
};

namespace {

// The card's own settling (StatCard's 500 ms) and the grid's slide and fade, started `delay`
// after creation, played as one effect: a widget holds one graphics effect at a time.
EntranceEffect::Curve entranceCurve(QPointer<QWidget> card, int delayMs, int totalMs) {
    // Progress is turned back into milliseconds so that both movements keep their own pace
    // whatever the total. With a delay of 100 and a total of 800, progress 0.5 is 400 ms: the
    // card's own 500 ms settling is at 0.8, and the slide has run for 300 ms.
    return [card, delayMs, totalMs](double progress) {
        const double t = progress * totalMs;
        const double own = std::min(1.0, t / StatCard::kEntranceMs);
        // Before the delay has passed the quotient is negative, and the clamp holds the slide at
        // its start.
        const double slide =
            std::clamp((t - delayMs) / static_cast<double>(KpiGrid::kEntranceMs), 0.0, 1.0);
        // The height is read at each frame because the card is not yet in the layout when the
        // curve is made. The guarded pointer covers a card destroyed before its curve.
        const double height = card ? card->height() : 0.0;
        return EntranceEffect::Frame{
            .opacity = motion::eased(motion::kEaseOut, motion::interval(own, 0.0, 0.6)) *
                       motion::eased(motion::kEaseOut, slide),
            .scale = 0.95 + 0.05 * motion::eased(motion::kEaseOutBack, own),
            .shift = 0.3 * height * (1.0 - motion::eased(motion::kEaseOutCubic, slide)),
        };
    };
}

}  // namespace

KpiGrid::KpiGrid(QWidget* parent)
    : QWidget(parent), grid_(new AspectGridLayout(&KpiGrid::columnsFor, 1.35, 12, this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setVisible(false);
}

// The limits are exclusive: 1024 still gives three columns and 768 still gives two.
int KpiGrid::columnsFor(int width) {
    return width > 1024 ? 4 : width > 768 ? 3 : 2;
}

QList<KpiGrid::CardData> KpiGrid::cardsOf(const KpiEntity& k) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const auto count = [](qint64 n) {
        return QString::number(n);
    };
    return {
        {l10n.twin(u"Équipements", u"Equipment"), DashboardFormats::compact(k.totalEquipements),
         DashboardGlyph::devices, ThemeColors::onCard(Hue::orange),
         count(k.equipementsCritiques) + l10n.twin(u" critiques", u" critical")},
        {l10n.twin(u"Maintenances", u"Maintenance"),
         DashboardFormats::compact(k.maintenancesEnCours), DashboardGlyph::buildCircle,
         ThemeColors::onCard(Hue::amber),
         count(k.maintenancesPrevues) + l10n.twin(u" prévues", u" planned")},
        {l10n.twin(u"Tickets ouverts", u"Open tickets"),
         DashboardFormats::compact(k.ticketsOuverts), DashboardGlyph::assignment,
         ThemeColors::onCard(Hue::red), l10n.twin(u"Non résolus", u"Unresolved")},
        {QStringLiteral("Interventions"), DashboardFormats::compact(k.interventionsMois),
         DashboardGlyph::services, ThemeColors::onCard(Hue::green),
         count(k.interventionsAujourdhui) + l10n.twin(u" aujourd'hui", u" today")},
        {l10n.twin(u"Formations", u"Training"), DashboardFormats::compact(k.formationsSemestre),
         DashboardGlyph::school, ThemeColors::onCard(Hue::purple),
         l10n.twin(u"6 derniers mois", u"Last 6 months")},
        {l10n.twin(u"Agents actifs", u"Active agents"), DashboardFormats::compact(k.agentsActifs),
         DashboardGlyph::people, ThemeColors::onCard(Hue::leaf),
         l10n.twin(u"En service", u"On duty")},
        {l10n.twin(u"MTTR moyen", u"Average MTTR"),
         DashboardFormats::shortestDecimal(k.mttrMoyen) + QLatin1Char('h'), DashboardGlyph::timer,
         ThemeColors::onCard(Hue::green),
         l10n.twin(u"Temps moyen de réparation", u"Average repair time")},
    };
}

void KpiGrid::setKpi(const std::optional<KpiEntity>& kpi) {
    // Hiding keeps the cards, so figures that come back reuse them without a new entrance.
    if (!kpi) {
        setVisible(false);
        return;
    }
    const QList<CardData> data = cardsOf(*kpi);
    if (cards_.isEmpty()) {
        build(data);
    } else {
        for (qsizetype i = 0; i < cards_.size(); ++i) {
            cards_[i]->valueText()->setText(data[i].value);
            cards_[i]->subtitleText()->setText(data[i].subtitle);
        }
    }
    setVisible(true);
}

void KpiGrid::build(const QList<CardData>& data) {
    for (qsizetype i = 0; i < data.size(); ++i) {
        const CardData& d = data[i];
        auto* card = new StatCard(d.title, d.value, DashboardIcons::icon(d.icon, d.colour),
                                  d.colour, d.subtitle, this);
        const int delay = static_cast<int>(i) * kStaggerMs;
        // Long enough for both movements: an early card may finish its slide before its own
        // settling, while a late one is still sliding after it.
        const int total = std::max(StatCard::kEntranceMs, delay + kEntranceMs);
        EntranceEffect::play(card, std::chrono::milliseconds(total),
                             entranceCurve(QPointer<QWidget>(card), delay, total), kTravel);
        grid_->addWidget(card);
        cards_.append(card);
    }
}
