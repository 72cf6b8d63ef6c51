/*
 * Joins the structures' notifier to the generic list page: a feed for its pages and a set of
 * figures for its hero. The list and the figures live in separate states, so the feed listens to
 * both and loads them together.
 */
#include "features/structures/presentation/structure_list_feed.h"

#include "features/structures/presentation/structure_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/referential_list.h"
#include "shared/shell/shell_icons.h"

QIcon StructureListFeed::icon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::accountBalance, colour);
}

ListFeed<Structure> StructureListFeed::of(const std::shared_ptr<StructuresNotifier>& structures) {
    ListFeed<Structure> feed = PagedFeed<Structure, StructureFilters>::of(
        structures->list(), &StructureFilters::search, &StructureFilters::isActive);
    // Overrides the paged feed's listener. The notifier is held weakly, so this callback doesn't
    // keep it alive, and listening once it is gone does nothing.
    feed.listen = [weak = std::weak_ptr(structures)](QObject* context,
                                                     std::function<void()> changed) {
        if (const auto held = weak.lock()) {
            held->list()->listen(context, [changed](const StructureList::State&) { changed(); });
            held->listen(context, [changed](const StructuresState&) { changed(); });
        }
    };
    feed.load = ReferentialList::loadWithFigures(structures);
    return feed;
}

QList<ListPageHeroStat> StructureListFeed::figures(const StructuresNotifier& structures) {
    const StructuresState& s = structures.state();
    QList<ListPageHeroStat> stats = ReferentialList::figures(
        icon, ReferentialList::countsOf(s.stats, structures.list()->state().total),
        {QStringLiteral("structure(s)"), l10n().twin(u"actives", u"active"),
         l10n().twin(u"inactives", u"inactive")});
    for (const StructureType type :
         {StructureType::etablissement, StructureType::service, StructureType::direction}) {
        const QString code = structureTypes.wire(type);
        // Without statistics the count is 0 and the type is skipped. With 12 establishments, no
        // service and 3 directions, two figures are added.
        if (const int count = s.stats ? s.stats->countForType(code) : 0; count > 0) {
            stats.append({StructureTypeStyle::iconOf(code, Qt::white), structureTypes.label(type),
                          QString::number(count)});
        }
    }
    return stats;
}
