/*
 * Breaks a text into at most maxLines_ lines for a given width and paints them. The height
 * calculation and the painting both go through linesForWidth(), so the space asked for matches
 * what is drawn at the same width and font.
 */
#include "features/offline/presentation/elided_text_label.h"

#include <QPainter>
#include <QTextLayout>

ElidedTextLabel::ElidedTextLabel(int maxLines, QWidget* parent)
    : QWidget(parent), maxLines_(maxLines), color_(palette().color(QPalette::WindowText)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ElidedTextLabel::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    // The wanted height depends on the text, so the parent layout has to ask again; a new colour
    // needs a repaint only.
    updateGeometry();
    update();
}

void ElidedTextLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

QStringList ElidedTextLabel::linesForWidth(int width) const {
    QStringList lines;
    if (text_.isEmpty() || width <= 0) {
        return lines;
    }
    // Line breaks of the text itself count as spaces: a two-line box has no room for them.
    const QString flat = QString(text_).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font());
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // With maxLines_ at 2, the first line wraps normally and the second takes the rest.
        // maxLines_ must be at least 1: sizeHint() also divides by it.
        if (lines.size() == maxLines_ - 1) {
            // The last line takes all that is left, cut to the width.
            const QString rest = flat.mid(line.textStart());
            lines << fontMetrics().elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int ElidedTextLabel::heightForWidth(int width) const {
    const int count = static_cast<int>(linesForWidth(width).size());
    // An empty text still takes the height of one line.
    return qMax(1, count) * fontMetrics().lineSpacing();
}

QSize ElidedTextLabel::sizeHint() const {
    // A text 600 pixels wide with three lines allowed asks for 200; short texts get 120.
    const int width = qMax(120, fontMetrics().horizontalAdvance(text_) / maxLines_);
    return {width, heightForWidth(width)};
}

QSize ElidedTextLabel::minimumSizeHint() const {
    return {40, fontMetrics().lineSpacing()};
}

void ElidedTextLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    p.setFont(font());
    const int lineHeight = fontMetrics().lineSpacing();
    // drawText() takes the baseline, so the first line starts one ascent down.
    int y = fontMetrics().ascent();
    for (const QString& line : linesForWidth(width())) {
        p.drawText(0, y, line);
        y += lineHeight;
    }
}
