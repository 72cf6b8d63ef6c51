#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

enum class PremiumCardType { elevated, outlined, glass };

struct PremiumCardOptions {
    PremiumCardType type = PremiumCardType::elevated;
    std::optional<QColor> backgroundColor;
    double borderRadius = 16;
    QMargins padding{16, 16, 16, 16};
    QMargins margin;
    std::function<void()> onTap;
    double borderWidth = 1;
    std::optional<QColor> borderColor;
    bool animate = true;
    bool enableHover = true;
};

// A decorated card around any content, in one of three looks: elevated (surface with a faint
// border), outlined (border that warms to the primary colour under the pointer) and glass (a
// translucent diagonal wash over a soft shadow). It settles in when first shown, and a tap runs
// its action with a ripple that follows the corners.
class PremiumCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kEntranceMs = 500;
    static constexpr int kHoverMs = 300;

    explicit PremiumCard(QWidget* content, PremiumCardOptions options = {},
                         QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    const PremiumCardOptions& options() const { return options_; }
    bool isHovered() const { return hovered_; }
    double hoverProgress() const { return hover_; }
    // The border as painted now.
    QColor borderColor() const;
    double borderWidth() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRectF bodyRect() const;
    QMargins shadowRoom() const;
    void setHovered(bool hovered);
    QPixmap shadow(double blurRadius, int alpha);

    QWidget* content_;
    PremiumCardOptions options_;
    bool hovered_ = false;
    double hover_ = 0.0;
    QVariantAnimation* hoverAnimation_ = nullptr;
    QVariantAnimation* ripple_ = nullptr;
    QPointF ripplePoint_;
    double rippleValue_ = 0.0;
    bool pressedInside_ = false;
    QPixmap restShadow_;
    QPixmap hoverShadow_;
};
