#include "features/interventions/presentation/widgets/intervention_status_badge.h"

#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "l10n/app_localizations.h"

namespace {

QString rgba(const QColor& c, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

}  // namespace

InterventionStatusBadge::InterventionStatusBadge(InterventionStatus status, bool compact,
                                                 QWidget* parent)
    : QLabel(parent) {
    const QColor colour = InterventionColours::ofStatus(status);
    const int dot = compact ? 6 : 8;
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<span style=\"font-size:%1px\">\u25CF</span>&nbsp;%2")
                .arg(dot + 2)
                .arg(InterventionL10n::interventionStatusLabel(AppLocalizations::current(), status)
                         .toHtmlEscaped()));
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                                 " border-radius: %4px; padding: %5; font-size: %6pt;"
                                 " font-weight: 600; }")
                      .arg(colour.name(), rgba(colour, 30), rgba(colour, 80))
                      .arg(compact ? 8 : 12)
                      .arg(compact ? QStringLiteral("2px 8px") : QStringLiteral("4px 12px"))
                      .arg(compact ? 10 : 12));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
