#pragma once

#include <QLayout>
#include <QList>

// Cards in rows of equal columns: every card takes the column's width and each row is as tall as
// its tallest card. Each card is measured once per width, where QGridLayout would measure it many
// times over when cards' heights depend on their widths; a page of a hundred cards stays cheap.
class CardGridLayout : public QLayout {
  public:
    explicit CardGridLayout(QWidget* parent = nullptr, int spacing = 16);
    ~CardGridLayout() override;

    void setColumns(int columns);
    int columns() const { return columns_; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void invalidate() override;

  private:
    int arrange(const QRect& rect, bool apply) const;
    int cellHeight(QLayoutItem* item, int width) const;

    QList<QLayoutItem*> items_;
    int spacing_;
    int columns_ = 1;
    mutable int cachedWidth_ = -1;
    mutable int cachedHeight_ = 0;
};
