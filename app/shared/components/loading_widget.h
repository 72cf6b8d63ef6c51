#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

// What a skeleton placeholder looks like.
enum class LoadingType {
    card,       // a card: a 40-pixel square, a full-width bar, a short bar
    statsGrid,  // four card skeletons, 4 columns on a desktop window (1024+), else 2
    textLines,  // one bar 14 pixels high, 60 % of the width
    circle,     // a 48-pixel circle
    tableRows,  // five rows of three bars in proportions 3, 2, 1
    box,        // a plain rounded box filling the room
};

// Skeleton placeholders swept by a moving highlight. The sweep runs on the shared ticker, so it
// stops whenever the placeholder cannot be seen.
class LoadingWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSweepMs = 1500;

    explicit LoadingWidget(LoadingType type = LoadingType::card, QWidget* parent = nullptr);

    LoadingType type() const { return type_; }
    // Columns of the statistics grid at the current window width.
    int columns() const;

    struct Shape {
        QRectF rect;
        double radius = 8;
        bool frame = false;  // a card's outline, not swept
    };
    QList<Shape> shapes() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void addCard(QList<Shape>& shapes, const QRectF& card) const;

    LoadingType type_;
    double phase_ = 0.0;
    int columns_ = 2;
};
