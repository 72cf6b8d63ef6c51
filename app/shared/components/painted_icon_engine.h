#pragma once

#include <QColor>
#include <QIconEngine>

#include <functional>

// A QIcon drawn by code at any size: disabled icons fade their colour, pixmaps follow the device
// pixel ratio. The painted glyph sets (AppIcons, the sign-in and user glyphs) all use it.
class PaintedIconEngine final : public QIconEngine {
  public:
    using Painter = std::function<void(QPainter& painter, const QRectF& box, const QColor& colour)>;

    PaintedIconEngine(Painter painter, QColor colour)
        : painter_(std::move(painter)), colour_(colour) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override { return new PaintedIconEngine(painter_, colour_); }

    // The icon of one glyph of a painted set, drawn by the set's `paint` at every size.
    template <typename Glyph>
    static QIcon glyphIcon(void (*paint)(QPainter&, Glyph, const QRectF&, const QColor&),
                           Glyph glyph, const QColor& colour) {
        return QIcon(new PaintedIconEngine(
            [paint, glyph](QPainter& painter, const QRectF& box, const QColor& c) {
                paint(painter, glyph, box, c);
            },
            colour));
    }

  private:
    Painter painter_;
    QColor colour_;
};
