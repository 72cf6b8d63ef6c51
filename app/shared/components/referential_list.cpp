/*
 * Builds the hero's figures from a set of counts, and has a screen announce a form dialog's save
 * once the dialog's task has ended.
 */
#include "shared/components/referential_list.h"

namespace ReferentialList {

QList<ListPageHeroStat> figures(const std::function<QIcon(const QColor&)>& icon,
                                const Counts& counts, const FigureWords& words) {
    if (!counts.active && counts.total == 0) {
        return {};
    }
    const QColor onHero(Qt::white);  // the hero's figures sit on the brand's gradient
    QList<ListPageHeroStat> shown{
        {icon ? icon(onHero) : QIcon(), words.items, QString::number(counts.total)}};
    // Counts of 12, 9 and 3 give three figures, 12, 12 and 0 give two, and a server count of
    // nothing still shows two zeros.
    if (counts.active) {
        shown.append({AppIcons::icon(AppIcon::checkCircle, onHero), words.active,
                      QString::number(*counts.active)});
        if (counts.inactive > 0) {
            shown.append({AppIcons::icon(AppIcon::cancel, onHero), words.inactive,
                          QString::number(counts.inactive)});
        }
    }
    return shown;
}

QCoro::Task<void> noticeWhenSaved(QPointer<ListScreenBase> screen, QCoro::Task<bool> dialog,
                                  QString done) {
    const bool saved = co_await std::move(dialog);
    // The screen is tested after the wait, as it may have been destroyed while the dialog ran.
    if (screen && saved) {
        screen->notice(done, false);
    }
}

}  // namespace ReferentialList
