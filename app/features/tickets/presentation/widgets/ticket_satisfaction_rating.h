#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

class QLabel;

// Five stars and the label of the rating shown: star n is filled, in the tone of n, when
// n ≤ the rating; the label takes the rating's tone (an empty line for a number outside 1 to
// 5). Editable, a click on star n reports n; read-only, clicks do nothing. There is no way back to
// no rating.
class TicketSatisfactionRating : public QWidget {
    Q_OBJECT
    // What a form reads and fills: the number, or nothing while no star is chosen.
    Q_PROPERTY(QVariant rating READ rating WRITE setRating USER true)
  public:
    explicit TicketSatisfactionRating(std::optional<int> value, bool readOnly = false,
                                      int starSize = 28, QWidget* parent = nullptr);

    std::optional<int> value() const { return value_; }
    void setValue(std::optional<int> value);
    QVariant rating() const { return value_ ? QVariant(*value_) : QVariant(); }
    void setRating(const QVariant& rating);
    bool isReadOnly() const { return readOnly_; }

    // The colour of star n when filled, from its tone (TicketColours) on the theme shown.
    QColor colourOf(int rating) const;
    // Star n's box (n from 1), for clicks in tests.
    QRect starRect(int n) const;
    // Whether star n is drawn filled.
    bool isFilled(int n) const { return value_ && n <= *value_; }
    QLabel* label() const { return label_; }

  Q_SIGNALS:
    void changed(int rating);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void renderLabel();
    int starAt(const QPoint& point) const;
    int starsTop() const;

    std::optional<int> value_;
    bool readOnly_;
    int starSize_;
    QLabel* title_;
    QLabel* label_;
};
