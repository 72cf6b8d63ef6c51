#pragma once

#include <QPointer>
#include <QWidget>

class GlassCardShadow;

// The translucent card that holds the sign-in form: corners of radius 24, a faint white outline and
// two soft shadows. What lies behind it shows through a little and is not blurred.
class GlassFormCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kRadius = 24.0;

    GlassFormCard(QWidget* child, int padding, QWidget* parent = nullptr);
    ~GlassFormCard() override;

    void setPadding(int padding);
    int padding() const { return padding_; }
    QWidget* child() const { return child_; }
    // The sibling that draws the shadows under the card (an entrance effect moves both).
    QWidget* shadow() const;

    // Fill and outline of the card for a theme.
    static QColor fillColour(bool dark);
    static QColor outlineColour(bool dark);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* child_;
    int padding_;
    QPointer<GlassCardShadow> shadow_;
};
