#pragma once

#include "shared/components/list_column_fit.h"
#include "shared/components/list_zone.h"

#include <QTableView>

class ListCellDelegate;
class ListHeader;
class ListModelBase;

// A list page's items as table rows: a rounded, outlined table with a tinted header (titles, and
// the page's check box over a check column), rows of one height painted by ListCellDelegate, a
// faint wash under the pointer, and the columns sharing the width by their stretch without going
// under their minimum. Only the rows in sight are painted, so a list costs what is visible.
//
// A click on a row outside its check box, switch and buttons opens the item, as does Enter; Space
// ticks the current row; up and down move through the rows.
class ListTableView : public QTableView {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 56;
    static constexpr int kRadius = 12;

    explicit ListTableView(ListModelBase* model, QWidget* parent = nullptr);

    ListModelBase* listModel() const { return model_; }
    ListHeader* header() const { return header_; }
    ListCellDelegate* cellDelegate() const { return delegate_; }
    void setUniformRowHeight(int height);

    QSize sizeHint() const override;

    int hoveredRow() const { return hoveredRow_; }
    // The current row is marked while the keyboard moves through the rows, not after a click.
    bool showsCurrent() const { return hasFocus() && keyboardFocus_; }
    // The pointer in viewport coordinates; outside the viewport when it is elsewhere.
    QPoint hoverPos() const { return hoverPos_; }
    // The whole width of a row, in viewport coordinates.
    QRect rowRect(int row) const;
    ListZone zoneAt(const QPoint& pos) const;
    // Whether the table shows the column now: a narrow table hides the columns of least
    // priority first (ListColumnWidth::priority), and the titles of those it shows.
    bool isColumnShown(int column) const;
    QStringList shownTitles() const;

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

  private:
    void layoutColumns();
    void measureRows(int first, int last);
    ListColumnNeed needOf(int column) const;
    void updateMask();
    void updateHover(const QPoint& pos);
    void updateRow(int row);
    void repaintAvatar(const QString& key);
    void paintFrame();
    void applySurface();

    ListModelBase* model_;
    ListHeader* header_;
    ListCellDelegate* delegate_;
    int hoveredRow_ = -1;
    QPoint hoverPos_{-1, -1};
    ListZone hoveredZone_;
    bool keyboardFocus_ = false;
    QList<int> widest_;  // per column never cut: its widest value's width
};
