#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

// The two soft shadows of a GlassFormCard. A card cannot paint outside itself, so its shadows are a
// widget of their own, placed under the card on a larger ancestor (the scrolled content holding
// it, so nothing clips them), following the card wherever its layout moves it. Rendered once per
// size and theme.
class GlassCardShadow : public QWidget {
    Q_OBJECT
  public:
    // How far the shadows reach beyond the card: past it they are under half a colour level.
    static constexpr int kReach = 140;

    explicit GlassCardShadow(QWidget* card);

    // Places itself under the card again (after the card or one of its ancestors moved, resized
    // or changed parent).
    void follow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* stageFor() const;
    void watchPath(QWidget* stage);

    QPointer<QWidget> card_;
    QList<QPointer<QWidget>> watched_;
    QImage image_;
    QSize renderedFor_;
    bool renderedDark_ = false;
    qreal renderedRatio_ = 0;
};
