#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

// A rounded square filled with a tint and holding an icon in another colour: the illustration of
// empty and error views, the icon boxes of statistic and insight cards. It can be drawn scaled
// about its centre and shifted up or down (entrance and floating animations) without moving in
// its layout; `setTravel` keeps room above and below for the shift.
class IconTile : public QWidget {
    Q_OBJECT
  public:
    IconTile(QIcon icon, int side, double radius, int iconSize, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    void setColors(const QColor& fill, const QColor& iconColor);
    void setScale(double scale);
    void setShift(double pixels);
    void setTravel(int pixels);

    double scale() const { return scale_; }
    double shift() const { return shift_; }
    QColor fillColor() const { return fill_; }
    QColor iconColor() const { return iconColour_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon icon_;
    int side_;
    double radius_;
    int iconSize_;
    int travel_ = 0;
    QColor fill_;
    QColor iconColour_;
    double scale_ = 1.0;
    double shift_ = 0.0;
    QPixmap tinted_;
};
