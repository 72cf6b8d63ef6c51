#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>

class SignInEntrance;

// The animated emblem around the product logo: a breathing glow, two rings turning in opposite
// directions, three orbits with their dots, six specks and the logo tile in the middle. The dots
// and specks make one turn while the sign-in page comes in (its entrance), then rest; the glow and
// rings keep moving on the shared animation ticker, only while the logo can be seen, and not at all
// when reduced motion is asked for.
class ItLogo : public QWidget {
    Q_OBJECT
  public:
    static constexpr qint64 kPulseMs = 3000;  // each way
    static constexpr qint64 kRingTurnMs = 12000;

    // `entrance` may be null: the logo then stands at full scale with its dots at rest.
    ItLogo(int size, SignInEntrance* entrance, QWidget* parent = nullptr);

    void setLogoSize(int size);
    int logoSize() const { return size_; }

    // The glow's scale (1 when still) and the rings' turn in radians (0 when still).
    double pulse() const { return pulse_; }
    double ringSpin() const { return ringSpin_; }
    double scale() const;
    bool isAnimating() const;

    // The product picture in a rounded tile or, when it cannot be loaded, the green tile with a
    // white robot of `glyphSize`.
    static void paintMark(QPainter& painter, const QRectF& tile, double radius, double glyphSize);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void start();
    void onTick(qint64 elapsedMs);
    void paintFrame(QPainter& p, const QImage& resting) const;
    void prepareMoving(qreal ratio);
    const QImage& restingLayer(double spin, qreal ratio);
    const QImage& tileLayer(qreal ratio);

    int size_;
    QPointer<SignInEntrance> entrance_;
    double pulse_ = 1.0;
    double ringSpin_ = 0.0;
    bool started_ = false;
    qint64 startMs_ = -1;

    // The moving layers, drawn once and then only scaled (glow) or turned (rings) each frame.
    QImage glow_;
    QImage outerRing_;
    QImage innerRing_;
    // Orbits, dots, specks and tile: they change only with the entrance's turn.
    QImage resting_;
    double restingSpin_ = -1.0;
    QImage tile_;
    std::array<QImage, 3> dotGlows_;
    qreal ratio_ = 0;
};
