#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

// The usual leading box of a hero: a white rounded square holding the page's icon in the brand
// green, 56 pixels on desktop and 44 otherwise (the hero tells it which).
class HeroIconBox : public QWidget {
    Q_OBJECT
  public:
    explicit HeroIconBox(QIcon icon, QWidget* parent = nullptr);

    void setDesktop(bool desktop);
    bool isDesktop() const { return desktop_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon icon_;
    bool desktop_ = false;
    QPixmap tinted_;
};
