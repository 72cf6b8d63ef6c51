#include "core/theme/app_style.h"

#include "core/theme/app_colors.h"
#include "core/theme/color_scheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int kBoxSize = 18;
constexpr int kSwitchWidth = 40;
constexpr int kSwitchHeight = 24;

// Disabled controls keep their shape and fade to 38 %, as the rest of the theme does.
constexpr qreal kDisabledOpacity = 0.38;

QColor token(QRgb rgba) {
    return QColor::fromRgba(rgba);
}

// An empty box or ring is outlined in its label's muted colour: the dark scheme's where the label
// is light (the dark page), the light scheme's where it is dark (the light page, cards, dialogs).
QColor outlineOf(const QStyleOption& option) {
    static const QColor onLight = ColorScheme::light().onSurfaceVariant;
    static const QColor onDark = ColorScheme::dark().onSurfaceVariant;
    const bool darkSurface =
        option.palette.color(QPalette::Active, QPalette::Text).lightness() >= 128;
    return darkSurface ? onDark : onLight;
}

// A square of the indicator's size, centred in the rectangle the style was given.
QRectF centredSquare(const QRect& rect, int size) {
    const qreal side = std::min({rect.width(), rect.height(), size}) * 1.0;
    return {rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side,
            side};
}

void drawCheckBox(const QStyleOption& option, QPainter& p) {
    const QRectF box = centredSquare(option.rect, kBoxSize).adjusted(1, 1, -1, -1);
    const bool ticked = option.state & QStyle::State_On;
    const bool partial = option.state & QStyle::State_NoChange;
    if (ticked || partial) {
        p.setPen(Qt::NoPen);
        p.setBrush(token(AppColors::primary));
        p.drawRoundedRect(box, 4, 4);
        QPen mark(token(AppColors::white), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(mark);
        p.setBrush(Qt::NoBrush);
        const qreal w = box.width();
        const qreal h = box.height();
        if (partial) {
            p.drawLine(QPointF(box.left() + w * 0.25, box.center().y()),
                       QPointF(box.right() - w * 0.25, box.center().y()));
        } else {
            QPainterPath tick;
            tick.moveTo(box.left() + w * 0.22, box.top() + h * 0.52);
            tick.lineTo(box.left() + w * 0.42, box.top() + h * 0.72);
            tick.lineTo(box.left() + w * 0.78, box.top() + h * 0.30);
            p.drawPath(tick);
        }
        return;
    }
    p.setPen(QPen(outlineOf(option), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
}

void drawRadio(const QStyleOption& option, QPainter& p) {
    const QRectF box = centredSquare(option.rect, kBoxSize).adjusted(1, 1, -1, -1);
    const bool selected = option.state & QStyle::State_On;
    const QColor colour = selected ? token(AppColors::primary) : outlineOf(option);
    p.setPen(QPen(colour, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box.adjusted(1, 1, -1, -1));
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(box.center(), box.width() * 0.25, box.height() * 0.25);
    }
}

void drawSwitch(const QStyleOption& option, QPainter& p) {
    const bool on = option.state & QStyle::State_On;
    const QRectF area(option.rect.x() + (option.rect.width() - kSwitchWidth) / 2.0,
                      option.rect.y() + (option.rect.height() - kSwitchHeight) / 2.0, kSwitchWidth,
                      kSwitchHeight);
    const qreal trackHeight = 14;
    const QRectF track(area.left() + 3, area.center().y() - trackHeight / 2, area.width() - 6,
                       trackHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(token(on ? AppColors::mint : AppColors::paleGrey));
    p.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);

    const qreal thumb = 20;
    const qreal x = on ? area.right() - thumb - 1 : area.left() + 1;
    p.setBrush(token(on ? AppColors::primary : AppColors::slate));
    p.drawEllipse(QRectF(x, area.center().y() - thumb / 2, thumb, thumb));
}

}  // namespace

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

bool AppStyle::isSwitch(const QWidget* widget) {
    return widget && widget->property("variant").toString() == QLatin1String("switch");
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
    if (!option || !painter ||
        (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled)) {
        painter->setOpacity(kDisabledOpacity);
    }
    if (element == PE_IndicatorRadioButton) {
        drawRadio(*option, *painter);
    } else if (isSwitch(widget)) {
        drawSwitch(*option, *painter);
    } else {
        drawCheckBox(*option, *painter);
    }
    painter->restore();
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
            return isSwitch(widget) ? kSwitchWidth : kBoxSize;
        case PM_IndicatorHeight:
            return isSwitch(widget) ? kSwitchHeight : kBoxSize;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kBoxSize;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 8;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
