#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The gauge of the save-progress dialog: a round track filled clockwise from the top, with a
// percentage, a tick, a clock (kept for later) or a cross in its centre. The fill eases to each new
// value and the centre cross-fades when it changes.
class ProgressRing : public QWidget {
    Q_OBJECT
  public:
    enum class Centre { percent, tick, pending, cross };

    ProgressRing(int ringMs, int fadeMs, QWidget* parent = nullptr);

    // Eases from the value shown now to `value` (0 to 1).
    void setValue(double value);
    void setColors(const QColor& fill, const QColor& track);
    void setCentre(Centre centre, const QString& percentText = QString());

    double value() const { return shown_; }
    double target() const { return target_; }
    Centre centre() const { return centre_; }
    QString percentText() const { return percent_; }
    QColor fillColor() const { return fill_; }
    QSize sizeHint() const override { return {132, 132}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintCentre(QPainter& p, Centre centre, const QString& percent, double opacity);

    QVariantAnimation* ring_;
    QVariantAnimation* fade_;
    double shown_ = 0.0;
    double target_ = 0.0;
    QColor fill_;
    QColor track_;
    Centre centre_ = Centre::percent;
    Centre previousCentre_ = Centre::percent;
    QString percent_;
    QString previousPercent_;
    double fadeValue_ = 1.0;
};
