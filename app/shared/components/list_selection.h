#pragma once

#include <QList>
#include <QObject>
#include <QSet>

using ListKey = qint64;

// Ticked keys as the server's ids, in the same order.
inline QList<int> listKeyIds(const QList<ListKey>& keys) {
    QList<int> ids;
    ids.reserve(keys.size());
    for (const ListKey key : keys) {
        ids.append(static_cast<int>(key));
    }
    return ids;
}

// The items a person ticked, by key, in the order they were ticked. It outlives the items on
// screen: going to another page of results, or reloading one, keeps what was ticked elsewhere. The
// list views read it for their check boxes and write it when one is clicked.
class ListSelection : public QObject {
    Q_OBJECT
  public:
    explicit ListSelection(QObject* parent = nullptr);

    bool contains(ListKey key) const { return lookup_.contains(key); }
    int count() const { return static_cast<int>(order_.size()); }
    bool isEmpty() const { return order_.isEmpty(); }
    // In the order they were selected.
    const QList<ListKey>& keys() const { return order_; }

    void select(ListKey key);
    void deselect(ListKey key);
    void toggle(ListKey key);
    void setSelected(ListKey key, bool selected);
    // Every key of a page on or off at once (one change signal); keys of other pages stay.
    void selectPage(const QList<ListKey>& keys, bool selected);
    void clear();

    // How much of a page is selected: none, part or all (an empty page is unchecked).
    Qt::CheckState stateOf(const QList<ListKey>& keys) const;

  Q_SIGNALS:
    void changed();

  private:
    bool add(ListKey key);
    bool remove(ListKey key);

    QList<ListKey> order_;
    QSet<ListKey> lookup_;
};
