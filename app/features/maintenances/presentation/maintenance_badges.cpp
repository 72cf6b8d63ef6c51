/*
 * Measures and paints the status and priority pills. The metrics of a pill's kind and size go into
 * sizeOf together with its text, and the size queries and the paint functions share that path, so
 * the room a caller reserves agrees with what is drawn. The two pill painters save and restore the
 * painter, which leaves the caller's pen, brush and font as they were.
 */
#include "features/maintenances/presentation/maintenance_badges.h"

#include "core/theme/text_style.h"
#include "features/maintenances/presentation/maintenance_colours.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// The fixed measures of one pill, in the painter's logical units; sizeOf adds the text to them.
struct Metrics {
    QFont font;
    qreal icon;  // 0: none
    qreal padX;
    qreal padY;
    qreal gap;
    qreal radius;
};

Metrics statusMetrics(bool large) {
    Metrics m;
    m.font = TextStyle{large ? 12 : 10, 600, 1.2, 0}.font();
    m.icon = large ? 16 : 12;
    m.padX = large ? 10 : 7;
    m.padY = large ? 5 : 3;
    m.gap = large ? 6 : 4;
    // The value only marks the shape: paintStatus does not read it and takes half the box's height
    // as the radius.
    m.radius = -1;  // a full pill
    return m;
}

Metrics priorityMetrics(bool large) {
    Metrics m;
    m.font = TextStyle{large ? 11 : 9, 700, 1.2, 0.5}.font();
    m.icon = 0;
    m.padX = large ? 10 : 6;
    m.padY = large ? 4 : 2;
    m.gap = 0;
    m.radius = 4;
    return m;
}

// A small status label 50 wide in a font 12 high gives an inner width of 12 + 4 + 50 = 66, so the
// pill is 66 + 2 × 7 = 80 wide and 12 + 2 × 3 = 18 high. Without an icon the gap is left out too.
QSizeF sizeOf(const Metrics& m, const QString& text) {
    const QFontMetricsF fm(m.font);
    const qreal textWidth = fm.horizontalAdvance(text);
    const qreal inner = m.icon > 0 ? m.icon + m.gap + textWidth : textWidth;
    const qreal height = qMax(fm.height(), m.icon) + 2 * m.padY;
    return {inner + 2 * m.padX, height};
}

// Rounded up, so that a fractional size does not lose its last part: 80.3 becomes 81. The paint
// functions round their returned width the same way.
QSize rounded(const QSizeF& size) {
    return {qCeil(size.width()), qCeil(size.height())};
}

}  // namespace

QString MaintenanceBadges::priorityText(const AppLocalizations& l10n,
                                        MaintenancePriority priority) {
    // The capitals are made here, before measuring, because they usually take more width than
    // small letters.
    return MaintenanceL10n::maintenancePriorityLabel(l10n, priority).toUpper();
}

QSize MaintenanceBadges::statusSize(const AppLocalizations& l10n, MaintenanceStatus status,
                                    bool large) {
    return rounded(
        sizeOf(statusMetrics(large), MaintenanceL10n::maintenanceStatusLabel(l10n, status)));
}

QSize MaintenanceBadges::prioritySize(const AppLocalizations& l10n, MaintenancePriority priority,
                                      bool large) {
    return rounded(sizeOf(priorityMetrics(large), priorityText(l10n, priority)));
}

void MaintenanceBadges::paintStatusIcon(QPainter& painter, const QRectF& box,
                                        MaintenanceStatus status, const QColor& colour) {
    // There is no default case, so a compiler that warns about switches can point out a status
    // added without an icon.
    switch (status) {
        case MaintenanceStatus::recu:
            ShellIcons::paint(painter, ShellGlyph::list, box, colour);
            return;
        case MaintenanceStatus::enAttente:
            AppIcons::paint(painter, AppIcon::schedule, box, colour);
            return;
        case MaintenanceStatus::enDiagnostic:
            AppIcons::paint(painter, AppIcon::search, box, colour);
            return;
        case MaintenanceStatus::enReparation:
            ShellIcons::paint(painter, ShellGlyph::build, box, colour);
            return;
        case MaintenanceStatus::attentePiece:
            ShellIcons::paint(painter, ShellGlyph::inventory, box, colour);
            return;
        case MaintenanceStatus::repare:
            AppIcons::paint(painter, AppIcon::checkCircle, box, colour);
            return;
        case MaintenanceStatus::livre:
            AppIcons::paint(painter, AppIcon::check, box, colour);
            return;
        case MaintenanceStatus::nonReparable:
            AppIcons::paint(painter, AppIcon::cancel, box, colour);
            return;
    }
}

int MaintenanceBadges::paintStatus(QPainter& painter, const QPointF& at,
                                   const AppLocalizations& l10n, MaintenanceStatus status,
                                   bool large) {
    const Metrics m = statusMetrics(large);
    const QString text = MaintenanceL10n::maintenanceStatusLabel(l10n, status);
    const QSizeF size = sizeOf(m, text);
    const MaintenanceBadgeColours colours = MaintenanceColours::ofStatus(status);
    const QRectF box(at, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.background);
    // Half the height for both radii turns the short ends into half circles.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QRectF icon(box.left() + m.padX, box.center().y() - m.icon / 2, m.icon, m.icon);
    paintStatusIcon(painter, icon, status, colours.foreground);
    painter.setFont(m.font);
    painter.setPen(colours.foreground);
    // What is left for the label is the text width measured before. In a pill 80 wide at x 0, the
    // icon ends at 19, the label starts at 23 and gets 80 - 7 - 19 - 4 = 50.
    const QRectF label(icon.right() + m.gap, box.top(), box.right() - m.padX - icon.right() - m.gap,
                       box.height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
    return qCeil(size.width());
}

int MaintenanceBadges::paintPriority(QPainter& painter, const QPointF& at,
                                     const AppLocalizations& l10n, MaintenancePriority priority,
                                     bool large) {
    const Metrics m = priorityMetrics(large);
    const QString text = priorityText(l10n, priority);
    const QSizeF size = sizeOf(m, text);
    const MaintenanceBadgeColours colours = MaintenanceColours::ofPriority(priority);
    // The half-unit inset keeps the one-wide border inside the measured size and, with `at` on
    // whole coordinates, sharp on the pixel grid.
    const QRectF box = QRectF(at, size).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = colours.foreground;
    // 77 of 255 is about 30 % opacity, a faint form of the text's colour.
    border.setAlpha(77);
    painter.setPen(QPen(border, 1));
    painter.setBrush(colours.background);
    painter.drawRoundedRect(box, m.radius, m.radius);
    painter.setFont(m.font);
    painter.setPen(colours.foreground);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
    // The measured width, not that of the inset box, so that a caller can place the next item
    // right after it.
    return qCeil(size.width());
}
