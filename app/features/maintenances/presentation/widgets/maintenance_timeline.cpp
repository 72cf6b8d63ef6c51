#include "features/maintenances/presentation/widgets/maintenance_timeline.h"

#include "features/maintenances/presentation/maintenance_badges.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr int kHeading = 14;
constexpr int kHeadingGap = 12;
constexpr int kRail = 40;
constexpr int kTextGap = 12;
constexpr int kStepGap = 24;
constexpr int kLabelSize = 13;
constexpr int kDateSize = 11;

QFont sized(const QFont& base, int pixels, int weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

}  // namespace

MaintenanceTimeline::MaintenanceTimeline(const Maintenance& job, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("maintenanceTimeline"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMaintenance(job);
}

void MaintenanceTimeline::setMaintenance(const Maintenance& job) {
    steps_ = steps(AppLocalizations::current(), job);
    updateGeometry();
    update();
}

QList<MaintenanceTimeline::Step> MaintenanceTimeline::steps(const AppLocalizations& l10n,
                                                            const Maintenance& job) {
    QList<Step> out{
        {MaintenanceStatus::recu, l10n.twin(u"Réception", u"Reception"), job.dateReception},
        {MaintenanceStatus::enDiagnostic, QStringLiteral("Diagnostic"), job.dateDebut},
        {MaintenanceStatus::enReparation, l10n.twin(u"Réparation", u"Repair"), job.dateDebut},
        {MaintenanceStatus::repare, l10n.twin(u"Réparé", u"Repaired"), job.dateFin},
        {MaintenanceStatus::livre, l10n.twin(u"Livré", u"Delivered"), job.dateRemise},
    };
    qsizetype current = -1;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].status == job.statut) {
            current = i;
            break;
        }
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        out[i].reached = current >= 0 && i <= current;
        out[i].current = i == current;
        out[i].last = i == out.size() - 1;
    }
    return out;
}

QString MaintenanceTimeline::formatDate(const AppLocalizations& l10n, const QDateTime& date) {
    if (l10n.isFrench()) {
        return QLocale(QLocale::French, QLocale::France)
            .toString(date, QStringLiteral("d MMM yyyy HH:mm"));
    }
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("MMM d, yyyy HH:mm"));
}

int MaintenanceTimeline::stepHeight(const Step& step) const {
    const int text = QFontMetrics(sized(font(), kLabelSize, 600)).height() +
                     (step.date ? 2 + QFontMetrics(sized(font(), kDateSize, 400)).height() : 0);
    return std::max(step.current ? 32 : 24, text);
}

QSize MaintenanceTimeline::sizeHint() const {
    int height = QFontMetrics(sized(font(), kHeading, 600)).height() + kHeadingGap;
    for (const Step& step : steps_) {
        height += stepHeight(step) + (step.last ? 0 : kStepGap);
    }
    return {240, height};
}

QSize MaintenanceTimeline::minimumSizeHint() const {
    return {160, sizeHint().height()};
}

void MaintenanceTimeline::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}

void MaintenanceTimeline::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = ThemeColors::island();
    const AppLocalizations& l10n = AppLocalizations::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont heading = sized(font(), kHeading, 600);
    painter.setFont(heading);
    painter.setPen(scheme.onSurface);
    const int headingHeight = QFontMetrics(heading).height();
    painter.drawText(QRect(0, 0, width(), headingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     l10n.twin(u"Progression", u"Progress"));

    int y = headingHeight + kHeadingGap;
    for (const Step& step : steps_) {
        const int height = stepHeight(step);
        const int circle = step.current ? 32 : 24;
        const QRectF disc(kRail / 2.0 - circle / 2.0, y, circle, circle);
        QColor fill = scheme.primary;
        QColor ink = scheme.onPrimary;
        if (!step.current) {
            fill = step.reached ? scheme.primaryContainer
                                : ThemeColors::withAlpha(scheme.surfaceContainerHighest, 100);
            ink = step.reached ? scheme.primary : scheme.outline;
        }
        if (!step.last) {
            const QColor line =
                ThemeColors::withAlpha(step.reached ? scheme.primary : scheme.outline, 77);
            painter.fillRect(
                QRectF(kRail / 2.0 - 1, disc.bottom(), 2, y + height + kStepGap - disc.bottom()),
                line);
        }
        painter.setPen(step.current ? QPen(scheme.primary, 2) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(step.current ? disc.adjusted(1, 1, -1, -1) : disc);
        const int icon = step.current ? 16 : 14;
        MaintenanceBadges::paintStatusIcon(
            painter,
            QRectF(disc.center().x() - icon / 2.0, disc.center().y() - icon / 2.0, icon, icon),
            step.status, ink);

        const int textX = kRail + kTextGap;
        const QFont label = sized(font(), kLabelSize, step.current ? 600 : 400);
        const int labelHeight = QFontMetrics(label).height();
        painter.setFont(label);
        painter.setPen(step.reached ? scheme.onSurface : scheme.outline);
        const int textTop = y + (circle - labelHeight) / 2 - (step.date ? 6 : 0);
        const int top = std::max(y, textTop);
        painter.drawText(QRect(textX, top, width() - textX, labelHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, step.label);
        if (step.date) {
            const QFont dateFont = sized(font(), kDateSize, 400);
            painter.setFont(dateFont);
            painter.setPen(scheme.outline);
            painter.drawText(QRect(textX, top + labelHeight + 2, width() - textX,
                                   QFontMetrics(dateFont).height()),
                             Qt::AlignLeft | Qt::AlignVCenter, formatDate(l10n, *step.date));
        }
        y += height + kStepGap;
    }
}
