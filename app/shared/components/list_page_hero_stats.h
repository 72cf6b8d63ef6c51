#pragma once

#include "shared/components/list_page_hero_stat.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

enum class AppIcon;

// The hero's figures in its usual looks: a count under the screen's glyph or another, and the
// counts of active and inactive items (a tick, a cross). Glyphs are drawn in the hero's ink.
namespace HeroStats {

ListPageHeroStat count(const std::function<QIcon(const QColor& colour)>& icon, QString label,
                       qsizetype n);
ListPageHeroStat count(AppIcon glyph, QString label, qsizetype n);
ListPageHeroStat active(QString label, qsizetype n);
ListPageHeroStat inactive(QString label, qsizetype n);

}  // namespace HeroStats
