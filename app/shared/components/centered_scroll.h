#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A column centred in the room it has, that scrolls when the room is too short: the frame of the
// empty, error and loading views.
class CenteredScroll : public QScrollArea {
    Q_OBJECT
  public:
    explicit CenteredScroll(int padding, QWidget* parent = nullptr);

    // The centred column; add the view's items to it.
    QVBoxLayout* column() const { return column_; }
    QWidget* content() const { return content_; }

  private:
    QWidget* content_;
    QVBoxLayout* column_;
};
