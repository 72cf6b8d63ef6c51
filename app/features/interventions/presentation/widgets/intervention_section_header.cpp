/*
 * Paints a title, with an optional tinted icon to its left, and reports the size that this needs.
 * Whether the icon is null decides the font size, the indent and the colour, so sizeHint and
 * paintEvent must test it alike.
 */
#include "features/interventions/presentation/widgets/intervention_section_header.h"

#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QDialog>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kIcon = 20;
constexpr int kHeaderGap = 8;

}  // namespace

InterventionSectionHeader::InterventionSectionHeader(const QString& title, QIcon icon,
                                                     QWidget* parent)
    : QWidget(parent), title_(title), icon_(std::move(icon)) {
    // The title is painted rather than held by a label, so assistive tools get it from here.
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont InterventionSectionHeader::titleFont() const {
    QFont f = font();
    f.setPixelSize(icon_.isNull() ? 16 : 15);
    f.setWeight(QFont::Bold);
    return f;
}

QSize InterventionSectionHeader::sizeHint() const {
    const QFontMetrics metrics(titleFont());
    const int iconWidth = icon_.isNull() ? 0 : kIcon + kHeaderGap;
    // With an icon the title starts 28 pixels in; a 15-pixel-high line still gives a height of 20
    // + 4 = 24.
    return {iconWidth + metrics.horizontalAdvance(title_), qMax(kIcon, metrics.height()) + 4};
}

void InterventionSectionHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dialogs stay white in both themes: what they hold keeps the light colours.
    const ColorScheme& scheme =
        qobject_cast<const QDialog*>(window()) ? ThemeColors::island() : ThemeColors::of(this);
    QRectF text = rect();
    if (!icon_.isNull()) {
        const QRectF box(0, (height() - kIcon) / 2.0, kIcon, kIcon);
        AppIcons::paintTinted(painter, icon_, box, scheme.primary);
        // Moves only the left edge, so the text keeps the rest of the width.
        text.setLeft(kIcon + kHeaderGap);
    }
    painter.setFont(titleFont());
    painter.setPen(icon_.isNull() ? scheme.onSurface : scheme.primary);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, title_);
}
