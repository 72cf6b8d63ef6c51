#pragma once

#include "shared/components/centered_scroll.h"

#include <QIcon>

class ClampedText;
class IconTile;

// A quiet, centred message for an empty list: an illustration, a title and a line of
// explanation. It holds no state and has no action.
class EmptyState : public CenteredScroll {
    Q_OBJECT
  public:
    EmptyState(const QString& title, const QString& message, const QIcon& icon,
               QWidget* parent = nullptr);

    ClampedText* titleText() const { return title_; }
    ClampedText* messageText() const { return message_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyColors();

    IconTile* tile_;
    ClampedText* title_;
    ClampedText* message_;
};
