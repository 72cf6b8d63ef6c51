#pragma once

#include "shared/components/list_avatars.h"
#include "shared/components/list_card.h"
#include "shared/components/list_cell.h"
#include "shared/components/list_selection.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QRect>

class QPainter;
class QStyleOptionViewItem;

// The items of a list page as Qt's table model, for the table and the cards to paint: one row per
// item, one column per table column. The typed ListModel<Item> holds the items and the feature's
// functions; this base is what the views and delegates see: the columns, each cell and card as a
// value to paint, the keys, the clicks to hand back, and the selection.
//
// The selection is not a model role: ticking a box changes the ListSelection, whose change the
// views answer with a repaint; no row is rebuilt.
class ListModelBase : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ListModelBase(QObject* parent = nullptr);
    ~ListModelBase() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The cell's text (text, title or chip) for Qt's keyboard search and accessibility.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<ListColumnInfo>& columns() const { return columns_; }
    // The column of selection check boxes, -1 when there is none.
    int checkColumn() const;
    const ListCardInfo& cardInfo() const { return cardInfo_; }

    virtual int size() const = 0;
    virtual ListKey key(int row) const = 0;
    // The row of an item, -1 when it is not on this page.
    virtual int rowOf(ListKey key) const = 0;
    virtual ListCell cell(int row, int column) const = 0;
    virtual ListCard card(int row) const = 0;
    // Cards the feature paints itself (cardInfo().custom).
    virtual void paintCard(QPainter& painter, const QStyleOptionViewItem& option,
                           int row) const = 0;
    // Where a painted card shows its actions (action i in rect i; an empty rect: not shown).
    virtual QList<QRect> customActionRects(const QRect& card, int row) const {
        Q_UNUSED(card);
        Q_UNUSED(row);
        return {};
    }
    // The item's check box takes clicks.
    virtual bool isCheckable(int row) const = 0;
    // A click on a switch or on an action button; column -1 is the card's.
    virtual void toggle(int row, int column) = 0;
    virtual void runAction(int row, int column, int action) = 0;
    // A click on the row or card elsewhere, or Enter.
    virtual void open(int row) = 0;
    virtual bool opens() const = 0;

    // Not owned; the page keeps it across pages of results.
    void setSelection(ListSelection* selection);
    ListSelection* selection() const { return selection_; }
    bool isSelected(int row) const;
    // Ticks or unticks a checkable row.
    void toggleSelected(int row);
    // The keys of this page's checkable rows, and how many of them are selected.
    QList<ListKey> checkableKeys() const;
    Qt::CheckState pageState() const;
    void selectPage(bool selected);

    // Something the cells read besides the items changed (the person's rights, say): every row in
    // sight is painted again; nothing is rebuilt.
    void refresh();

    // How avatar keys become images; without it avatars show their initials.
    void setAvatarFetch(ListAvatars::Fetch fetch);
    ListAvatars* avatars() const { return avatars_; }

  Q_SIGNALS:
    // The selection changed (or was replaced): views repaint their checks.
    void selectionChanged();
    // An avatar image arrived: views repaint the visible rows that show it.
    void avatarLoaded(const QString& key);

  protected:
    void setColumnInfos(QList<ListColumnInfo> columns);
    void setCardInfo(ListCardInfo info) { cardInfo_ = std::move(info); }

  private:
    QList<ListColumnInfo> columns_;
    ListCardInfo cardInfo_;
    QPointer<ListSelection> selection_;
    QMetaObject::Connection selectionLink_;
    ListAvatars* avatars_ = nullptr;
};
