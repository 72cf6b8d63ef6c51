/*
 * Lays out and paints wrapped text in stages, each run when first needed. measure() splits the
 * text at line breaks and takes each paragraph's width, segment() finds word widths for a
 * paragraph that must wrap, and breakParagraph() fills lines from them. linesFor() joins these
 * steps and keeps the cut lines for one width, which heightForWidth() and paintEvent() share, so
 * the height asked for matches what is drawn. Setters that affect layout must call invalidate();
 * colour, alignment and opacity need just a repaint.
 */
#include "shared/components/clamped_text.h"

#include "shared/components/theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

ClampedText::ClampedText(QWidget* parent) : ClampedText(QString(), TextStyle{}, parent) {}

ClampedText::ClampedText(const QString& text, const TextStyle& style, QWidget* parent)
    : QWidget(parent), text_(text), font_(style.font()), lineHeight_(style.lineHeight) {
    colour_ = palette().color(QPalette::WindowText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(font_);
}

void ClampedText::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    invalidate();
}

void ClampedText::setTextStyle(const TextStyle& style) {
    font_ = style.font();
    lineHeight_ = style.lineHeight;
    setFont(font_);
    invalidate();
}

void ClampedText::setColor(const QColor& colour) {
    colour_ = colour;
    // A scheme role takes precedence in color(), so it must be cleared for the fixed colour to
    // show.
    role_ = nullptr;
    update();
}

void ClampedText::setSchemeColor(QColor ColorScheme::*role) {
    role_ = role;
    update();
}

QColor ClampedText::color() const {
    // The role is looked up at each call, so a repaint after a theme change picks up the new
    // colour.
    return role_ ? ThemeColors::of(this).*role_ : colour_;
}

void ClampedText::setMaxLines(int lines) {
    maxLines_ = qMax(0, lines);
    invalidate();
}

void ClampedText::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void ClampedText::setOpacity(double opacity) {
    if (opacity == opacity_) {
        return;
    }
    opacity_ = opacity;
    update();
}

void ClampedText::setLineHeight(double multiple) {
    lineHeight_ = multiple;
    invalidate();
}

int ClampedText::lineHeight() const {
    const QFontMetricsF fm(font_);
    // The multiple never squeezes lines below the font's own height: 14 pixels at 1.5 gives 21
    // unless the font is taller. A font sized in points reports a pixel size of -1, and the font's
    // height then wins.
    return static_cast<int>(std::ceil(qMax(fm.height(), font_.pixelSize() * lineHeight_)));
}

void ClampedText::invalidate() {
    measured_ = false;
    cachedWidth_ = -1;
    updateGeometry();
    update();
}

void ClampedText::measure() const {
    if (measured_) {
        return;
    }
    measured_ = true;
    paragraphs_.clear();
    naturalWidth_ = 0;
    const QFontMetricsF fm(font_);
    // Empty paragraphs are kept, so "a\n\nb" gives three and the middle one becomes a blank line.
    for (const QString& text : text_.split(QLatin1Char('\n'))) {
        Paragraph paragraph{text, fm.horizontalAdvance(text)};
        naturalWidth_ = qMax(naturalWidth_, paragraph.width);
        paragraphs_.push_back(std::move(paragraph));
    }
}

void ClampedText::segment(const Paragraph& paragraph) const {
    if (paragraph.segmented) {
        return;
    }
    // Set before the work, so a paragraph whose layout yields no line is not shaped again on each
    // call.
    paragraph.segmented = true;
    // One shaping of the whole paragraph on one line; word positions are read off it.
    const QString& text = paragraph.text;
    QTextOption unwrapped;
    unwrapped.setWrapMode(QTextOption::NoWrap);
    QTextLayout layout(text, font_);
    layout.setTextOption(unwrapped);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    qsizetype start = 0;
    // Each pass takes a word and the spaces after it: "ab  cd" gives "ab  " and "cd". Leading
    // spaces form a segment with an empty word and no ink width, so the loop still moves on.
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace()) {
            ++end;
        }
        const qsizetype word = end;
        while (end < text.size() && text.at(end).isSpace()) {
            ++end;
        }
        const qreal left = line.cursorToX(static_cast<int>(start));
        paragraph.segments.push_back({text.mid(start, end - start),
                                      line.cursorToX(static_cast<int>(end)) - left,
                                      line.cursorToX(static_cast<int>(word)) - left});
        start = end;
    }
}

void ClampedText::breakParagraph(const Paragraph& paragraph, qreal width,
                                 QStringList& lines) const {
    if (paragraph.width <= width) {
        lines << paragraph.text;
        return;
    }
    segment(paragraph);
    const QFontMetricsF fm(font_);
    QString line;
    qreal lineWidth = 0;
    for (const Segment& segment : paragraph.segments) {
        // Compares the width without trailing spaces, so a word may end flush with the edge: at
        // width 100 with 60 used, a word of 40 plus a space of 5 still fits. The full width is
        // added afterwards, so the next word sees the space.
        if (!line.isEmpty() && lineWidth + segment.inkWidth > width) {
            lines << line.trimmed();
            line.clear();
            lineWidth = 0;
        }
        if (line.isEmpty() && segment.inkWidth > width) {
            // A word longer than the line: break it anywhere, by the advance of each character.
            qreal run = 0;
            for (const QChar c : segment.text) {
                const qreal advance = fm.horizontalAdvance(c);
                // Takes at least one character per line, so a width below a single character still
                // ends. With advances of 8 and a width of 50, ten letters break into 6 and 4. A
                // space never starts a line here.
                if (!line.isEmpty() && !c.isSpace() && run + advance > width) {
                    lines << line;
                    line.clear();
                    run = 0;
                }
                line += c;
                run += advance;
            }
            // The tail of the broken word stays in the open line, so the next word can follow on
            // it.
            lineWidth = run;
            continue;
        }
        line += segment.text;
        lineWidth += segment.width;
    }
    if (!line.isEmpty()) {
        lines << line.trimmed();
    }
}

QStringList ClampedText::linesFor(int width, bool clamp) const {
    // Uncut results bypass the cache in both directions: lineCountFor() needs the full count and
    // must not replace the lines to be painted.
    if (clamp && width == cachedWidth_) {
        return cachedLines_;
    }
    QStringList lines;
    if (!text_.isEmpty() && width > 0) {
        measure();
        for (const Paragraph& paragraph : paragraphs_) {
            breakParagraph(paragraph, width, lines);
        }
        if (clamp && maxLines_ > 0 && lines.size() > maxLines_) {
            // The last kept line carries the rest of the text, cut with an ellipsis.
            const QString rest = lines.mid(maxLines_ - 1).join(QLatin1Char(' '));
            lines = lines.mid(0, maxLines_ - 1);
            // With a limit of 2 and five lines, the first is kept and the other four are joined
            // and cut to the width. If the joined rest fits, it is shown whole: "a\nb\nc" becomes
            // "a" and "b c", although isCut() answers true.
            lines << QFontMetricsF(font_).elidedText(rest.simplified(), Qt::ElideRight, width);
        }
    }
    if (clamp) {
        cachedWidth_ = width;
        cachedLines_ = lines;
    }
    return lines;
}

int ClampedText::lineCountFor(int width) const {
    return static_cast<int>(linesFor(width, false).size());
}

bool ClampedText::isCut() const {
    // Depends on the widget's current width, so the answer can change with a resize.
    return maxLines_ > 0 && lineCountFor(width()) > maxLines_;
}

QSize ClampedText::sizeHint() const {
    measure();
    // Rounded up with a pixel to spare, so that at this width each paragraph stays on one line.
    const int w = static_cast<int>(std::ceil(naturalWidth_)) + 1;
    return QSize(w, heightForWidth(w));
}

QSize ClampedText::minimumSizeHint() const {
    // At most 48 wide, so a layout may narrow the widget and make the text wrap instead of holding
    // it at its natural width.
    return QSize(qMin(sizeHint().width(), 48), text_.isEmpty() ? 0 : lineHeight());
}

int ClampedText::heightForWidth(int width) const {
    return static_cast<int>(linesFor(width, true).size()) * lineHeight();
}

void ClampedText::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0.0) {
        return;
    }
    QPainter p(this);
    p.setOpacity(opacity_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(color());
    const int h = lineHeight();
    int y = 0;
    // Just the horizontal part of the alignment is used. Lines are stacked from the top, each
    // centred vertically in its own line height.
    const int flags = static_cast<int>((alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    for (const QString& line : linesFor(width(), true)) {
        p.drawText(QRect(0, y, width(), h), flags | Qt::TextSingleLine, line);
        y += h;
    }
}
