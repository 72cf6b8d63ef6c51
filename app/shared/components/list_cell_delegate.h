#pragma once

#include "shared/components/list_cell.h"
#include "shared/components/list_zone.h"

#include <QAbstractItemDelegate>
#include <QList>

class ListModelBase;
class ListTableView;
class QHeaderView;

// Paints the cells of a ListTableView from the model's ListCell values (text, two lines with an
// avatar, chip, switch, actions, check box) and the row's state (selected, under the pointer,
// current), and answers clicks on the cells' zones: a check box ticks the row, a switch or an
// action button calls the feature, anywhere else opens the item.
class ListCellDelegate : public QAbstractItemDelegate {
    Q_OBJECT
  public:
    // Between the row's ends and the first and last cells' content, and between cells.
    static constexpr int kEdge = 16;
    static constexpr int kCellGap = 16;
    static constexpr int kAvatar = 36;

    explicit ListCellDelegate(ListTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where a cell's content goes within its rectangle (the same for the header's titles): the
    // row's edge before the first column and after the last, half a gap between cells.
    static QRect contentRect(const QRect& cell, int column, int columns);
    static QRect contentRect(const QRect& cell, bool first, bool last);
    // The same among the columns `header` shows (a narrow table hides some).
    static QRect contentRect(const QRect& cell, const QHeaderView* header, int column);
    // What a cell's content needs to show whole, without the room around it (contentRect).
    static int naturalWidth(const ListColumnInfo& info, const ListCell& cell);
    // The least width of an inner column whose cells are these chips: the widest shows whole.
    static int chipColumnWidth(const QList<ListChip>& chips);
    // The clickable parts of a cell where they are painted, and the one under `pos`.
    QList<ListZone> zones(const QRect& cell, const QModelIndex& index) const;
    ListZone zoneAt(const QRect& cell, const QModelIndex& index, const QPoint& pos) const;

  private:
    struct Press {
        int row = -1;
        int column = -1;
        ListZone zone;
    };

    ListModelBase* model() const;
    void paintRow(QPainter& painter, const QRect& cell, const QModelIndex& index) const;
    QString fullText(const QModelIndex& index, const QRect& cell) const;

    ListTableView* view_;
    Press press_;
};
