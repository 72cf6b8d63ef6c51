#pragma once

#include <QList>
#include <QScrollArea>

class QVBoxLayout;

// The scrolling body of a list page: its items as table rows on desktop (one header, columns in
// proportion to their stretch) and as a grid of cards otherwise (as many columns as fit). The rows
// and cards come from the typed ItemList<Item>; this base only arranges them.
//
// Items are made when the list is first shown, the first screenful at once and any rest in
// batches on the following turns of the event loop: a long list never holds up the first frame.
class ItemListView : public QScrollArea {
    Q_OBJECT
  public:
    struct Column {
        QString title;
        int stretch = 1;
    };

    // Items made before the first frame (a screenful), then in each later turn.
    static constexpr int kFirstBatch = 12;
    static constexpr int kBatch = 24;

    explicit ItemListView(QList<Column> columns, QWidget* parent = nullptr);

    void setDesktop(bool desktop);
    bool isDesktop() const { return desktop_; }
    void setMinimumCardWidth(int width);
    // Cards per line at the current width (cards mode).
    int cardColumns() const { return cardColumns_; }
    // The built rows (desktop) or cards, in item order; the list builds them when first shown.
    QList<QWidget*> itemWidgets() const { return built_; }
    bool isBuilding() const { return stale_ || built_.size() < itemCount(); }

  Q_SIGNALS:
    // Every item has its row or card.
    void itemsBuilt();

  protected:
    virtual int itemCount() const = 0;
    virtual QWidget* buildCard(int index) = 0;
    virtual QWidget* buildCell(int index, int column) = 0;

    // Builds every row or card again from the items (at once if shown, else when shown).
    void rebuild();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildNow();
    void appendBatch();
    int columnsFor(int width) const;
    void placeCards();
    QWidget* buildRow(int index);
    QWidget* buildHeader();

    QList<Column> columns_;
    bool desktop_ = false;
    int minCardWidth_ = 300;
    int cardColumns_ = 1;
    QWidget* page_;
    QVBoxLayout* pageLayout_;
    QWidget* body_ = nullptr;
    QList<QWidget*> built_;
    bool stale_ = false;
    int generation_ = 0;
};
