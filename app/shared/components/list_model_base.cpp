/*
 * Answers the table views' questions from two sources: the column list kept here and the row
 * functions a subclass supplies, such as size, key and cell. Selection runs through an external
 * ListSelection: toggles and page changes go into it by key, and its changed signal comes back out
 * as selectionChanged for the views to repaint. Avatar loading is passed on the same way, from a
 * ListAvatars owned here to avatarLoaded.
 */
#include "shared/components/list_model_base.h"

ListModelBase::ListModelBase(QObject* parent) : QAbstractTableModel(parent) {}

ListModelBase::~ListModelBase() = default;

int ListModelBase::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

int ListModelBase::columnCount(const QModelIndex& parent) const {
    // At least one: the cards are the rows' first column, whether or not the list has a table.
    return parent.isValid() ? 0 : qMax(1, static_cast<int>(columns_.size()));
}

// The test against columns_ is needed even for a valid index: columnCount reports one column when
// columns_ is empty, so a list with cards alone would otherwise read past its end.
QVariant ListModelBase::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= size() ||
        index.column() >= columns_.size()) {
        return {};
    }
    switch (columns_[index.column()].kind) {
        case ListCellKind::text:
        case ListCellKind::twoLine:
        case ListCellKind::chip:
            return cell(index.row(), index.column()).text;
        case ListCellKind::toggle:
            return cell(index.row(), index.column()).toggle.label;
        case ListCellKind::actions:
        case ListCellKind::check:
            return {};
    }
    return {};
}

QVariant ListModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns_.size()) {
        return columns_[section].title;
    }
    return {};
}

int ListModelBase::checkColumn() const {
    for (int c = 0; c < columns_.size(); ++c) {
        if (columns_[c].kind == ListCellKind::check) {
            return c;
        }
    }
    return -1;
}

void ListModelBase::setColumnInfos(QList<ListColumnInfo> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void ListModelBase::setSelection(ListSelection* selection) {
    if (selection == selection_) {
        return;
    }
    // Drops the link to the previous selection first, or its later changes would still be
    // announced as this model's.
    disconnect(selectionLink_);
    selection_ = selection;
    if (selection) {
        selectionLink_ =
            connect(selection, &ListSelection::changed, this, &ListModelBase::selectionChanged);
    }
    Q_EMIT selectionChanged();
}

bool ListModelBase::isSelected(int row) const {
    return selection_ && row >= 0 && row < size() && selection_->contains(key(row));
}

void ListModelBase::toggleSelected(int row) {
    if (selection_ && row >= 0 && row < size() && isCheckable(row)) {
        selection_->toggle(key(row));
    }
}

QList<ListKey> ListModelBase::checkableKeys() const {
    QList<ListKey> keys;
    const int count = size();
    for (int row = 0; row < count; ++row) {
        if (isCheckable(row)) {
            keys.append(key(row));
        }
    }
    return keys;
}

Qt::CheckState ListModelBase::pageState() const {
    return selection_ ? selection_->stateOf(checkableKeys()) : Qt::Unchecked;
}

void ListModelBase::selectPage(bool selected) {
    if (selection_) {
        selection_->selectPage(checkableKeys(), selected);
    }
}

// The guard matters on an empty page, where size() - 1 would ask for row -1.
void ListModelBase::refresh() {
    if (size() > 0 && columnCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(size() - 1, columnCount() - 1));
    }
}

// Deleting the previous loader also ends its connection, so images it was still fetching are no
// longer announced. An empty fetch leaves avatars() null.
void ListModelBase::setAvatarFetch(ListAvatars::Fetch fetch) {
    delete avatars_;
    avatars_ = nullptr;
    if (fetch) {
        avatars_ = new ListAvatars(std::move(fetch), this);
        connect(avatars_, &ListAvatars::loaded, this, &ListModelBase::avatarLoaded);
    }
}
