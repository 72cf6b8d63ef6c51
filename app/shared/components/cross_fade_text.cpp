/*
 * Keeps two stacked labels and one 0-to-1 animation, and changes the text by swapping the labels'
 * roles. setText writes the new value into the label that was previous_, and the animation's steps
 * then move the two opacities in opposite directions.
 */
#include "shared/components/cross_fade_text.h"

#include "shared/components/clamped_text.h"

#include <QStackedLayout>
#include <QVariantAnimation>

CrossFadeText::CrossFadeText(int fadeMs, QWidget* parent)
    : QWidget(parent),
      current_(new ClampedText(this)),
      previous_(new ClampedText(this)),
      fade_(new QVariantAnimation(this)) {
    auto* stack = new QStackedLayout(this);
    // StackAll keeps both labels visible at once; the default mode shows one page and hides the
    // rest.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    for (ClampedText* text : {current_, previous_}) {
        text->setAlignment(Qt::AlignHCenter);
        stack->addWidget(text);
    }
    previous_->setOpacity(0.0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    fade_->setDuration(fadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // At 0.25 the new text is at 0.25 and the old one at 0.75; the handler reads the members,
        // so it follows a swap.
        const double t = v.toDouble();
        current_->setOpacity(t);
        previous_->setOpacity(1.0 - t);
    });
}

void CrossFadeText::setText(const QString& text, const TextStyle& style, const QColor& colour) {
    if (text == current_->text() && colour == current_->color()) {
        return;
    }
    std::swap(current_, previous_);
    current_->setText(text);
    current_->setTextStyle(style);
    current_->setColor(colour);
    if (previous_->text().isEmpty() || fade_->duration() <= 0) {
        current_->setOpacity(1.0);
        previous_->setOpacity(0.0);
        return;
    }
    current_->setOpacity(0.0);
    fade_->stop();
    fade_->start();
}

QString CrossFadeText::text() const {
    return current_->text();
}

QColor CrossFadeText::color() const {
    return current_->color();
}
