#pragma once

#include <QImage>
#include <QWidget>

// The picture behind the product's title on the sign-in page: a painted illustration in the brand's
// colours (a network of nodes over deep green, warmed by orange light) under a dark green veil that
// keeps white text legible. Rendered once per size and theme.
//
// `sideways`: the left pane of the wide layout, veiled from the left edge towards the middle.
// `band`: the header band of the narrow layout, veiled from the top and faded out at the bottom.
class PhotoPane : public QWidget {
    Q_OBJECT
  public:
    enum class Veil { sideways, band };
    // The band is fully opaque above this share of its height.
    static constexpr double kBandOpaqueShare = 0.7;

    explicit PhotoPane(Veil veil, QWidget* parent = nullptr);

    Veil veil() const { return veil_; }
    // The part of the pane, in its own coordinates, that hides what lies behind it.
    QRect opaqueRect() const;

    // The illustration alone, without a veil.
    static QImage illustration(QSize size, qreal devicePixelRatio);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QImage render(bool dark) const;

    Veil veil_;
    QImage image_;
    bool renderedDark_ = false;
};
