#include "shared/components/list_page_hero_stats.h"

#include "shared/components/app_icons.h"

namespace HeroStats {

namespace {

// The hero is a band of the accent: its figures are in white on it, in either theme.
const QColor& heroInk() {
    static const QColor ink(Qt::white);
    return ink;
}

}  // namespace

ListPageHeroStat count(const std::function<QIcon(const QColor& colour)>& icon, QString label,
                       qsizetype n) {
    return {icon(heroInk()), std::move(label), QString::number(n)};
}

ListPageHeroStat count(AppIcon glyph, QString label, qsizetype n) {
    return {AppIcons::icon(glyph, heroInk()), std::move(label), QString::number(n)};
}

ListPageHeroStat active(QString label, qsizetype n) {
    return count(AppIcon::checkCircle, std::move(label), n);
}

ListPageHeroStat inactive(QString label, qsizetype n) {
    return count(AppIcon::cancel, std::move(label), n);
}

}  // namespace HeroStats
