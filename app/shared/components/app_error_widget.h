#pragma once

#include "shared/components/centered_scroll.h"

#include <QIcon>

#include <functional>

class AnimatedErrorIcon;
class ClampedText;
class QPushButton;

// A centred error view: the animated icon in the error colour, a title, the failure's text and a
// "Réessayer" button (the same word in both languages) that calls `onRetry`.
class AppErrorWidget : public CenteredScroll {
    Q_OBJECT
  public:
    AppErrorWidget(const QString& title, const QString& message, std::function<void()> onRetry,
                   const QIcon& icon, QWidget* parent = nullptr);

    ClampedText* titleText() const { return title_; }
    ClampedText* messageText() const { return message_; }
    QPushButton* retryButton() const { return retry_; }
    AnimatedErrorIcon* icon() const { return icon_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    std::function<void()> onRetry_;
    AnimatedErrorIcon* icon_;
    ClampedText* title_;
    ClampedText* message_;
    QPushButton* retry_;
};
