#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QWidget>

#include <array>
#include <functional>

// The slowly moving backdrop of the sign-in page: a diagonal gradient under four soft coloured
// blobs that drift on a 24-second loop. It moves on the shared animation ticker, so only while it
// can be seen, and not at all when reduced motion is asked for.
class AuroraBackground : public QWidget {
    Q_OBJECT
  public:
    static constexpr qint64 kPeriodMs = 24000;
    // The blobs drift slowly: no point of the backdrop changes by more than a colour level or two
    // a second, so four frames a second look the same as thirty, at an eighth of the cost.
    static constexpr qint64 kRedrawMs = 250;
    // The backdrop has no detail finer than its blobs' gradients; it is drawn this many times
    // smaller and smoothly scaled up.
    static constexpr int kScaleDown = 8;

    struct Blob {
        QColor colour;  // with the blob's opacity as its alpha
        double radius = 0;
        QPointF centre;
    };

    explicit AuroraBackground(QWidget* parent = nullptr);

    // The four blobs over an area, for a loop position 0 … 1.
    static std::array<Blob, 4> blobsAt(QSizeF area, double value, bool dark);

    // Where the loop stands, 0 … 1.
    double value() const { return value_; }
    void setValue(double value);
    bool isAnimating() const;

    // The parts that opaque content covers: not redrawn when the backdrop moves.
    void setCoveredRegion(std::function<QRegion()> covered) { covered_ = std::move(covered); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void start();
    void onTick(qint64 elapsedMs);
    void render();

    QImage image_;
    bool stale_ = true;
    double value_ = 0.0;
    bool started_ = false;
    qint64 startMs_ = -1;
    qint64 lastRedrawMs_ = -1;
    std::function<QRegion()> covered_;
};
