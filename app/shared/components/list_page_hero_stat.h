#pragma once

#include <QIcon>
#include <QString>

// One statistic chip of a hero: an icon, a label and its value, already formatted.
struct ListPageHeroStat {
    QIcon icon;
    QString label;
    QString value;
};
