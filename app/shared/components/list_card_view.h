#pragma once

#include "shared/components/list_zone.h"

#include <QAbstractItemView>

class ListCardDelegate;
class ListModelBase;

// A list page's items as a grid of painted cards: as many columns as fit at the list's minimum
// card width, cards of one height (the list's), a lift under the pointer and a pressed look.
// Only the cards in sight are painted. A click on a card outside its check box, switch and buttons
// opens the item, as does Enter; Space ticks the current card; the arrow keys move through them.
class ListCardView : public QAbstractItemView {
    Q_OBJECT
  public:
    static constexpr int kGap = 16;
    static constexpr int kMargin = 16;

    explicit ListCardView(ListModelBase* model, QWidget* parent = nullptr);

    ListModelBase* listModel() const { return model_; }
    ListCardDelegate* cardDelegate() const { return delegate_; }
    // Cards per line at the current width.
    int columns() const { return columns_; }
    static int columnsFor(int viewportWidth, int minCardWidth);
    // The height every card needs at a width, none scrolled out.
    int contentHeightFor(int viewportWidth) const;

    int hoveredRow() const { return hoveredRow_; }
    // The current card is marked while the keyboard moves through the cards, not after a click.
    bool showsCurrent() const { return hasFocus() && keyboardFocus_; }
    QPoint hoverPos() const { return hoverPos_; }
    int pressedRow() const { return pressedRow_; }
    ListZone zoneAt(const QPoint& pos) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

  protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // A card's place in the whole grid, before scrolling.
    QRect cardRect(int row) const;
    int cardWidth() const;
    int contentHeight() const;
    void relayout();
    void updateHover(const QPoint& pos);
    void updateCard(int row);
    void repaintAvatar(const QString& key);
    QPair<int, int> shownRows() const;

    ListModelBase* model_;
    ListCardDelegate* delegate_;
    int columns_ = 1;
    int hoveredRow_ = -1;
    int pressedRow_ = -1;
    QPoint hoverPos_{-1, -1};
    ListZone hoveredZone_;
    bool keyboardFocus_ = false;
};
