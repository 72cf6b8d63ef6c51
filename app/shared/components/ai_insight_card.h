#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>

class ClampedText;
class IconTile;

// One line of an analysis: the category's icon in its accent colour, the category as title, the
// recommendation beneath, and an optional trailing element (a figure, a button).
class AiInsightCard : public QFrame {
    Q_OBJECT
  public:
    AiInsightCard(const QString& title, const QString& recommendation, const QIcon& icon,
                  const QColor& accent, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    ClampedText* titleText() const { return title_; }
    ClampedText* recommendationText() const { return recommendation_; }
    QWidget* trailing() const { return trailing_; }

  private:
    IconTile* tile_;
    ClampedText* title_;
    ClampedText* recommendation_;
    QWidget* trailing_;
};
