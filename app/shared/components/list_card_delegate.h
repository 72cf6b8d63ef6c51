#pragma once

#include "shared/components/list_zone.h"

#include <QAbstractItemDelegate>

class ListCardView;
class ListModelBase;

// Paints the cards of a ListCardView from the model's ListCard values (check box, avatar, title,
// subtitle, chips, detail lines, trailing switch or action buttons) or, for a list that paints its
// own cards, through the model; and answers clicks on the card's zones like ListCellDelegate.
class ListCardDelegate : public QAbstractItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kPadding = 16;
    static constexpr int kAvatar = 44;
    static constexpr int kRadius = 12;

    explicit ListCardDelegate(ListCardView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    QList<ListZone> zones(const QRect& card, int row) const;
    ListZone zoneAt(const QRect& card, int row, const QPoint& pos) const;

  private:
    struct Press {
        int row = -1;
        ListZone zone;
    };

    ListModelBase* model() const;
    void paintFrame(QPainter& painter, const QRect& card, int row) const;

    ListCardView* view_;
    Press press_;
};
