#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

// The slowly turning orange border over a hero banner: a rounded outline stroked with a gradient
// whose axis turns once every six seconds, over a soft glow of the same gradient. It fills its
// parent, follows its size and lets every click through.
//
// The stroke and its blurred glow are rendered once per size as one alpha mask; each frame only
// re-colours the mask's edge strips along the turned gradient and repaints those strips, never the
// middle of the banner.
class HeroGlowBorder : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kRadius = 16.0;
    static constexpr double kStroke = 3.0;
    static constexpr double kGlowStroke = 5.0;
    static constexpr double kGlowSigma = 8.0;
    static constexpr int kPeriodMs = 6000;
    static constexpr QRgb kColor = 0xFFF77F00;
    static constexpr QRgb kLightColor = 0xFFFFB05C;

    explicit HeroGlowBorder(QWidget* parent);

    // Turn of the gradient, 0 to 1.
    double progress() const { return progress_; }
    void setProgress(double progress);
    // The part of the widget that a frame repaints.
    QRegion ring() const { return ring_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRectF strokeRect() const;
    void prepare();
    void compose();

    double progress_ = 0.0;
    double composed_ = -1.0;
    QImage mask_;
    QImage frame_;
    QRegion ring_;
    QList<QRect> strips_;
};
