#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>

class ClampedText;
class IconTile;

// One indicator on a card: its icon in a tinted box, the value, the title on one line and a
// subtitle. It settles in when first shown (500 ms: from 95 % size and transparent).
class StatCard : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kEntranceMs = 500;

    StatCard(const QString& title, const QString& value, const QIcon& icon, const QColor& colour,
             const QString& subtitle, QWidget* parent = nullptr);

    ClampedText* valueText() const { return value_; }
    ClampedText* titleText() const { return title_; }
    ClampedText* subtitleText() const { return subtitle_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    IconTile* tile_;
    ClampedText* value_;
    ClampedText* title_;
    ClampedText* subtitle_;
    bool pressed_ = false;
};
