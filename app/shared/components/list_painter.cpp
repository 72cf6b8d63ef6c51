#include "shared/components/list_painter.h"

#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kChipPadX = 8;
constexpr int kChipDot = 6;
constexpr int kChipGap = 6;

// Tinted icons by icon, colour, size and pixel ratio: rows share a handful of them.
QPixmap tintedIcon(const QIcon& icon, const QColor& colour, int size, qreal ratio) {
    static QHash<QString, QPixmap> cache;
    const QString key =
        QStringLiteral("%1/%2/%3/%4").arg(icon.cacheKey()).arg(colour.rgba()).arg(size).arg(ratio);
    auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    if (cache.size() > 256) {
        cache.clear();
    }
    const QPixmap pixmap = AppIcons::tinted(icon, size, colour, ratio);
    cache.insert(key, pixmap);
    return pixmap;
}

}  // namespace

bool ListPainter::fits(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

bool ListPainter::text(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                       const QColor& colour, Qt::Alignment align) {
    if (box.width() <= 0 || text.isEmpty()) {
        return false;
    }
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, static_cast<int>(align | Qt::TextSingleLine), shown);
    return shown != text;
}

void ListPainter::avatar(QPainter& painter, const QRectF& box, const ListAvatar& avatar,
                         const QPixmap& image, const QColor& surface) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(box);
    if (!image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(circle);
        painter.drawPixmap(box, image, QRectF(image.rect()));
        painter.setClipping(false);
    } else {
        painter.fillPath(circle, avatar.fill.isValid() ? avatar.fill : QColor(0x0B, 0x6E, 0x4F));
        QFont font = painter.font();
        font.setPixelSize(qMax(1, qRound(box.height() * 0.38)));
        font.setWeight(QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, avatar.initials);
    }
    if (avatar.badge.isValid()) {
        const qreal dot = box.width() * 0.3;
        painter.setPen(QPen(surface, 2.0));
        painter.setBrush(avatar.badge);
        painter.drawEllipse(QRectF(box.right() - dot, box.bottom() - dot, dot, dot));
    }
    painter.restore();
}

QFont ListPainter::chipFont() {
    static const QFont font = [] {
        TextStyle style{11, 600, 1.0, 0.2};
        return style.font();
    }();
    return font;
}

int ListPainter::chipWidth(const QString& text) {
    const int advance =
        static_cast<int>(std::ceil(QFontMetricsF(chipFont()).horizontalAdvance(text)));
    return kChipPadX + kChipDot + kChipGap + advance + kChipPadX;
}

QColor ListPainter::accentOn(const QColor& colour, bool dark) {
    return dark ? ThemeColors::mix(colour, Qt::white, 0.35) : colour;
}

QRectF ListPainter::chip(QPainter& painter, const QRectF& area, const ListChip& chip, bool dark) {
    const qreal width = qMin<qreal>(chipWidth(chip.text), area.width());
    const QRectF box(area.left(), area.center().y() - kChipHeight / 2.0, width, kChipHeight);
    if (width <= kChipPadX * 2 + kChipDot) {
        return {};
    }
    const QColor colour = accentOn(chip.colour, dark);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeColors::withAlpha(colour, dark ? 0x66 : 0x4D), 1.0));
    painter.setBrush(ThemeColors::withAlpha(colour, dark ? 0x29 : 0x1A));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(
        QRectF(box.left() + kChipPadX, box.center().y() - kChipDot / 2.0, kChipDot, kChipDot));
    const qreal textLeft = box.left() + kChipPadX + kChipDot + kChipGap;
    text(painter,
         QRectF(textLeft, box.top(), box.right() - kChipPadX + 1 - textLeft, box.height())
             .toAlignedRect(),
         chip.text, chipFont(), colour);
    painter.restore();
    return box;
}

void ListPainter::toggleSwitch(QPainter& painter, const QRectF& box, bool on, bool enabled,
                               const ColorScheme& scheme) {
    // The application's switch (AppStyle), in the scheme's colours.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled) {
        painter.setOpacity(0.38);
    }
    const qreal trackHeight = 14;
    const QRectF track(box.left() + 3, box.center().y() - trackHeight / 2, box.width() - 6,
                       trackHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? ThemeColors::mix(scheme.primaryContainer, scheme.primary, 0.25)
                        : scheme.outlineVariant);
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    const qreal thumb = 20;
    const qreal x = on ? box.right() - thumb - 1 : box.left() + 1;
    const QRectF knob(x, box.center().y() - thumb / 2, thumb, thumb);
    painter.setBrush(ThemeColors::withAlpha(Qt::black, 0x22));
    painter.drawEllipse(knob.translated(0, 1));
    painter.setBrush(on ? scheme.primary : scheme.onSurfaceVariant);
    painter.drawEllipse(knob);
    painter.restore();
}

void ListPainter::check(QPainter& painter, const QRect& box, Qt::CheckState state, bool enabled,
                        const QWidget* widget) {
    QStyleOptionButton option;
    option.rect = box;
    option.palette = widget ? widget->palette() : QPalette();
    option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    option.state |= state == Qt::Checked            ? QStyle::State_On
                    : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                    : QStyle::State_Off;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) {
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    }
}

void ListPainter::action(QPainter& painter, const QRect& box, const ListAction& action,
                         const ColorScheme& scheme, bool hovered, bool pressed) {
    const QColor colour = action.colour ? scheme.*(action.colour) : scheme.onSurfaceVariant;
    if (hovered || pressed) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::withAlpha(colour, pressed ? 0x38 : 0x1F));
        painter.drawEllipse(QRectF(box).adjusted(1, 1, -1, -1));
        painter.restore();
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap icon = tintedIcon(action.icon, colour, kActionIcon, ratio);
    if (!icon.isNull()) {
        const QSizeF logical = QSizeF(icon.size()) / icon.devicePixelRatio();
        painter.drawPixmap(QPointF(box.center().x() + 0.5 - logical.width() / 2,
                                   box.center().y() + 0.5 - logical.height() / 2),
                           icon);
    }
}
