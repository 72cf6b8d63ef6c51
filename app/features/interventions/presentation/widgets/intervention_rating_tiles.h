#pragma once

#include "shared/kit/form_value_editor.h"

#include <QList>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// The five satisfaction choices, 1 to 5, as rounded tiles with a face above the number, spread
// evenly on a row that wraps when narrow. The chosen tile takes its rating colour (a light fill,
// an outline, the number in bold); the change fades over 200 ms. A chosen rating can be changed
// but not taken back. A form reads the rating chosen (invalid: none).
class InterventionRatingTiles : public QWidget, public FormValueEditor {
    Q_OBJECT
  public:
    explicit InterventionRatingTiles(QWidget* parent = nullptr);

    std::optional<int> value() const { return value_; }
    // Chooses `rating` (1 to 5) as a click would, reporting it.
    void choose(int rating);
    // Where the tile of `rating` lies now.
    QRect tileRect(int rating) const;
    static QString faceOf(int rating);

    QVariant formValue() const override { return value_ ? QVariant(*value_) : QVariant(); }
    // A rating from 1 to 5 is chosen as a click would; nothing else changes the tiles.
    void setFormValue(const QVariant& value) override { choose(value.toInt()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void chosen(int rating);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int columnsFor(int width) const;

    std::optional<int> value_;
    // How chosen each tile looks, 0 to 1, eased by its animation.
    QList<double> emphasis_{0, 0, 0, 0, 0};
    QList<QVariantAnimation*> animations_;
};
