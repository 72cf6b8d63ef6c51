/*
 * Paints a row of five stars between a title and a label, and turns clicks into ratings. Painting
 * and hit testing both go through starRect(), so what is drawn and what reacts stay aligned. A
 * click only emits changed(); the owner must call setValue() for the stars and the label to
 * follow.
 */
#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"

#include "features/tickets/presentation/ticket_colours.h"
#include "features/tickets/presentation/ticket_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

constexpr int kStars = 5;
constexpr int kStarGap = 4;

// Ten points, 36° apart, alternate between the outer and inner radius, starting straight up. A box
// 24 wide gives radii of 12 and 5.4.
QPainterPath starPath(const QRectF& box) {
    QPainterPath path;
    const QPointF c = box.center();
    const qreal outer = box.width() / 2.0;
    const qreal inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        // The lower tips reach only about 0.81 of the radius below the centre, so the star is
        // moved down by 6% of the height, 1.44 for a box of 24, to look centred.
        const QPointF point(c.x() + r * std::cos(a), c.y() + 0.06 * box.height() + r * std::sin(a));
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

}  // namespace

TicketSatisfactionRating::TicketSatisfactionRating(std::optional<int> value, bool readOnly,
                                                   int starSize, QWidget* parent)
    : QWidget(parent), value_(value), readOnly_(readOnly), starSize_(starSize) {
    setObjectName(QStringLiteral("ticketSatisfactionRating"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    title_ = new QLabel(QStringLiteral("Satisfaction"), this);
    title_->setProperty("textStyle", QStringLiteral("titleSmall"));
    column->addWidget(title_);
    // The stars are painted, not child widgets, so the layout must be given their room: 32 pixels
    // for a size of 28.
    column->addSpacing(starSize_ + 4);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("satisfactionLabel"));
    label_->setTextFormat(Qt::PlainText);
    label_->setProperty("textStyle", QStringLiteral("labelLarge"));
    column->addWidget(label_);
    setMinimumWidth(kStars * (starSize_ + kStarGap));
    if (!readOnly_) {
        setCursor(Qt::PointingHandCursor);
        // Without tracking, move events would arrive only while a button is held and the cursor
        // would not follow the stars.
        setMouseTracking(true);
    }
    renderLabel();
}

QColor TicketSatisfactionRating::colourOf(int rating) const {
    return ThemeColors::of(this).tone(TicketColours::ofSatisfaction(rating));
}

void TicketSatisfactionRating::setValue(std::optional<int> value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    renderLabel();
    update();
}

void TicketSatisfactionRating::setRating(const QVariant& rating) {
    // A null or invalid value means no rating; toInt() alone would make it 0.
    setValue(rating.isValid() && !rating.isNull() ? std::optional<int>(rating.toInt())
                                                  : std::nullopt);
}

void TicketSatisfactionRating::renderLabel() {
    label_->setVisible(value_.has_value());
    if (!value_) {
        return;
    }
    label_->setText(TicketL10n::ticketSatisfactionLabel(AppLocalizations::current(), *value_));
    label_->setProperty("tone", TicketColours::toneName(*value_));
    // Style sheet rules that depend on a property are not re-evaluated when it changes; polishing
    // again applies the new tone.
    label_->style()->unpolish(label_);
    label_->style()->polish(label_);
}

int TicketSatisfactionRating::starsTop() const {
    // Reads the title's geometry, so the result is meaningful only once the layout has placed it.
    return title_->geometry().bottom() + 4;
}

QRect TicketSatisfactionRating::starRect(int n) const {
    return QRect((n - 1) * (starSize_ + kStarGap), starsTop(), starSize_, starSize_);
}

int TicketSatisfactionRating::starAt(const QPoint& point) const {
    for (int n = 1; n <= kStars; ++n) {
        // Each box grows by half the gap on both sides, so neighbours meet without overlapping: at
        // size 28, star 1 ends at x = 29 and star 2 starts at x = 30.
        if (starRect(n).adjusted(-kStarGap / 2, 0, kStarGap / 2, 0).contains(point)) {
            return n;
        }
    }
    return 0;
}

void TicketSatisfactionRating::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor faint = ThemeColors::of(this).outlineVariant;
    for (int n = 1; n <= kStars; ++n) {
        const QPainterPath star = starPath(QRectF(starRect(n)).adjusted(2, 2, -2, -2));
        if (isFilled(n)) {
            p.fillPath(star, colourOf(n));
        } else {
            p.strokePath(star, QPen(faint, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
}

void TicketSatisfactionRating::mousePressEvent(QMouseEvent* event) {
    if (readOnly_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int n = starAt(event->position().toPoint());
    // 0 means the press missed the row, for instance on the title, and reports nothing.
    if (n > 0) {
        emit changed(n);
    }
}

void TicketSatisfactionRating::mouseMoveEvent(QMouseEvent* event) {
    if (!readOnly_) {
        setCursor(starAt(event->position().toPoint()) > 0 ? Qt::PointingHandCursor
                                                          : Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(event);
}
