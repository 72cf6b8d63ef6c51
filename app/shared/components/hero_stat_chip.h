#pragma once

#include "shared/components/list_page_hero_stat.h"

#include <QPixmap>
#include <QWidget>

// A pill of translucent white on the hero holding, on one line, the icon, the value in bold and
// the label in lighter, smaller type.
class HeroStatChip : public QWidget {
    Q_OBJECT
  public:
    explicit HeroStatChip(ListPageHeroStat stat, QWidget* parent = nullptr);

    const ListPageHeroStat& stat() const { return stat_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ListPageHeroStat stat_;
    QFont valueFont_;
    QFont labelFont_;
    QPixmap icon_;
};
