#pragma once

#include <QLayout>
#include <QList>

#include <functional>

// Cells of one shape in rows: the number of columns follows the width it is given (a rule such as
// "4 above 1024 pixels, else 3 above 768, else 2"), every cell takes the column's width and a
// height from its width-to-height ratio, and the grid is exactly as tall as its rows. It never
// scrolls: the page around it does.
class AspectGridLayout : public QLayout {
  public:
    using ColumnRule = std::function<int(int width)>;

    AspectGridLayout(ColumnRule columns, double aspect, int spacing, QWidget* parent = nullptr);
    ~AspectGridLayout() override;

    int columnsFor(int width) const;
    double aspect() const { return aspect_; }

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

  private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    ColumnRule columns_;
    double aspect_;
    int spacing_;
};
