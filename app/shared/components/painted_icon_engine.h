#pragma once

#include "core/theme/color_scheme.h"

#include <QColor>
#include <QIconEngine>

#include <functional>

// A QIcon drawn by code at any size: disabled icons fade their colour, pixmaps follow the device
// pixel ratio. The painted glyph sets (AppIcons, the sign-in and user glyphs) all use it.
class PaintedIconEngine final : public QIconEngine {
  public:
    using Painter = std::function<void(QPainter& painter, const QRectF& box, const QColor& colour)>;
    using SchemeRole = QColor ColorScheme::*;

    PaintedIconEngine(Painter painter, QColor colour)
        : painter_(std::move(painter)), colour_(colour) {}
    // Drawn in a role of the theme shown when it is drawn: a button repainted after a theme change
    // shows the other theme's colour.
    PaintedIconEngine(Painter painter, SchemeRole role)
        : painter_(std::move(painter)), role_(role) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override { return new PaintedIconEngine(*this); }

    // The icon of one glyph of a painted set, drawn by the set's `paint` at every size, in a fixed
    // colour or in a role of the current scheme.
    template <typename Glyph, typename Colour>
    static QIcon glyphIcon(void (*paint)(QPainter&, Glyph, const QRectF&, const QColor&),
                           Glyph glyph, const Colour& colour) {
        return QIcon(new PaintedIconEngine(
            [paint, glyph](QPainter& painter, const QRectF& box, const QColor& c) {
                paint(painter, glyph, box, c);
            },
            colour));
    }

  private:
    PaintedIconEngine(const PaintedIconEngine&) = default;

    QColor colour() const;

    Painter painter_;
    QColor colour_;
    SchemeRole role_ = nullptr;
};
