#pragma once

#include <QHeaderView>

class ListModelBase;

// The header of a ListTableView: a tinted band with rounded top corners, the columns' titles in
// small semi-bold capitals' colour, and over a check column the check box of the page: checked
// when every checkable row of the page is selected, partly when some are; a click selects the
// page, or clears it when it was all selected.
class ListHeader : public QHeaderView {
    Q_OBJECT
  public:
    static constexpr int kHeight = 44;

    explicit ListHeader(QWidget* parent = nullptr);

    ListModelBase* listModel() const;
    // The page's check box, in header coordinates; empty without a check column.
    QRect checkRect() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool pressedCheck_ = false;
};
