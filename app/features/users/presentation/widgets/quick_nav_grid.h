#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QWidget>

// Shortcuts in a grid of equal cells, each 1.5 times as wide as high, 10 pixels apart both ways.
// The grid is as tall as its rows: it grows with its entries and never scrolls by itself.
class QuickNavGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kGap = 10;
    static constexpr double kAspect = 1.5;

    struct Entry {
        QIcon icon;
        QString label;
        QString route;
    };

    explicit QuickNavGrid(QWidget* parent = nullptr);

    void setEntries(const QList<Entry>& entries);
    void setColumns(int columns);
    int columns() const { return columns_; }
    QList<QAbstractButton*> cells() const { return cells_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void entryActivated(const QString& route);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Cell;

    double cellWidth(int width) const;
    void place();

    QList<QAbstractButton*> cells_;
    int columns_ = 2;
};
