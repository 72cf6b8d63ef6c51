#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/text_style.h"

#include <QColor>
#include <QWidget>

#include <vector>

// Wrapped text painted in one style and colour, optionally cut to a number of lines with an
// ellipsis on the last one. Used where a style sheet must not restyle the text (white text on the
// hero) or where QLabel cannot cut wrapped text.
class ClampedText : public QWidget {
    Q_OBJECT
  public:
    explicit ClampedText(QWidget* parent = nullptr);
    ClampedText(const QString& text, const TextStyle& style, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setTextStyle(const TextStyle& style);
    void setColor(const QColor& colour);
    // A role of the colour scheme in use, followed across theme changes.
    void setSchemeColor(QColor ColorScheme::*role);
    QColor color() const;
    // 0: no limit.
    void setMaxLines(int lines);
    int maxLines() const { return maxLines_; }
    void setAlignment(Qt::Alignment alignment);
    void setOpacity(double opacity);
    double opacity() const { return opacity_; }
    // Line height as a multiple of the size, overriding the style's.
    void setLineHeight(double multiple);

    // How many lines the text takes at a width, before any cut.
    int lineCountFor(int width) const;
    bool isCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int lineHeight() const;
    QStringList linesFor(int width, bool clamp) const;

    // A word with the spaces after it, and its advance with and without them.
    struct Segment {
        QString text;
        qreal width = 0;
        qreal inkWidth = 0;
    };
    struct Paragraph {
        QString text;
        qreal width = 0;
        // Measured only once a line must break: most texts fit their width.
        mutable bool segmented = false;
        mutable std::vector<Segment> segments;
    };

    void invalidate();
    // Measuring (shaping) is the costly part of laying text out: it is done once per text and
    // font, word by word, and breaking lines for each width asked is then plain arithmetic.
    void measure() const;
    void segment(const Paragraph& paragraph) const;
    void breakParagraph(const Paragraph& paragraph, qreal width, QStringList& lines) const;

    QString text_;
    QFont font_;
    mutable bool measured_ = false;
    mutable std::vector<Paragraph> paragraphs_;
    mutable qreal naturalWidth_ = 0;
    mutable int cachedWidth_ = -1;
    mutable QStringList cachedLines_;
    QColor colour_;
    QColor ColorScheme::*role_ = nullptr;
    int maxLines_ = 0;
    double opacity_ = 1.0;
    double lineHeight_ = 1.2;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};
