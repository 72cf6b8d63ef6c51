#pragma once

#include <QAbstractButton>

// The header's bell, with a red bubble of the unread notification count when there is one.
class HoverPressTracker;

class NotificationBadge : public QAbstractButton {
    Q_OBJECT
  public:
    explicit NotificationBadge(QWidget* parent = nullptr);

    void setCount(int count);
    int count() const { return count_; }
    // What the bubble shows: nothing for 0, the number up to 99, "99+" above.
    static QString bubbleText(int count);

    QSize sizeHint() const override { return {44, 44}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int count_ = 0;
    HoverPressTracker* tracker_;
};
