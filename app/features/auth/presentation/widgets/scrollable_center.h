#pragma once

#include <QMargins>
#include <QScrollArea>

// Centres its child vertically in the room it is given and lets it scroll when the room is too
// short. `horizontal` places the child across (its maximum width is respected); a top-aligned
// variant keeps the child at the top instead of the middle.
class ScrollableCenter : public QScrollArea {
    Q_OBJECT
  public:
    ScrollableCenter(QWidget* child, QMargins padding, Qt::Alignment horizontal = Qt::AlignHCenter,
                     bool alignTop = false, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    QWidget* content() const { return content_; }
    void setPadding(QMargins padding);

  private:
    QWidget* child_;
    QWidget* content_;
};
