#pragma once

#include <QAbstractButton>

// One page number of the pagination bar: a compact outlined chip. The chip of the current page is
// drawn selected, in a heavier weight, and does nothing when pressed.
class HoverPressTracker;
class PageChip : public QAbstractButton {
    Q_OBJECT
  public:
    PageChip(int page, bool selected, QWidget* parent = nullptr);

    int page() const { return page_; }
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

  Q_SIGNALS:
    void pageSelected(int page);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int page_;
    bool selected_;
    HoverPressTracker* tracker_;
};
