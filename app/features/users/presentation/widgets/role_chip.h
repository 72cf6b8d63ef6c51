#pragma once

#include <QColor>
#include <QWidget>

// A role as a tinted chip: a dot and the role's name in the role's colour, on a light fill and a
// thin border of that colour. The badges of the user pages and of the profile differ only in their
// measures. Given less than its width (a narrow table column), it cuts the name with "…".
class RoleChip : public QWidget {
    Q_OBJECT
  public:
    struct Look {
        int padX;        // from each end to the dot or the text
        int dot;         // the dot's diameter
        int gap;         // between the dot and the text
        int padY;        // added to the text's height
        int fontPixels;  // semi-bold
        int fillAlpha;
        int borderAlpha;
        qreal border;
        qreal radius;  // 0: a pill
    };

    RoleChip(const QString& label, const QColor& colour, const Look& look,
             QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    // The label as drawn at the current width: whole, or cut with "…" when the chip is squeezed.
    QString shownLabel() const;
    QColor colour() const { return colour_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont labelFont() const;
    int textLeft() const;
    int advance(const QString& text) const;

    QString label_;
    QColor colour_;
    Look look_;
};
