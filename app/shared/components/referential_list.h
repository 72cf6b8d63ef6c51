#pragma once

#include "shared/components/app_icons.h"
#include "shared/components/list_screen.h"

#include <QCoroTask>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What every referential's list (structures, services) does the same way, in the referential's
// own words. Its notifier offers the ReferentialFiles calls, `load()`, `loadStats()`,
// `remove(id)`, and holds `isImporting`, `isDownloading` and the server's figures (`stats`:
// total, actifs, inactifs) in its state; its items carry an optional `id`.
namespace ReferentialList {

// How the referential names its files, and who may touch each.
struct Files {
    QIcon templateIcon;
    QIcon importIcon;
    QString importToolTip;          // "Importer les services"
    ReferentialReportWords report;  // the import report's title and what follows each count
    QString templateName;           // "modele-import-services.xlsx"
    QString exportBase;             // "services" → services_2026-03-05.csv
    QString templatePermission;
    QString importPermission;
    QString exportPermission;
};

// The template, import and export actions on the notifier, with the page's seams (`picker`,
// `showReport`, `save`, `clock`).
template <typename Notifier, typename Answer, typename Seams>
ListScreenReferentialFiles files(
    const std::shared_ptr<Notifier>& notifier,
    QCoro::Task<std::optional<Answer>> (Notifier::*importCall)(QByteArray, QString), Files files,
    const Seams& seams) {
    ListScreenReferentialFiles made = referentialFilesOf(
        notifier, importCall,
        {std::move(files.templateIcon), std::move(files.importIcon), std::move(files.importToolTip),
         std::move(files.report), std::move(files.templateName), std::move(files.exportBase)},
        seams);
    made.templatePermission = std::move(files.templatePermission);
    made.importPermission = std::move(files.importPermission);
    made.exportPermission = std::move(files.exportPermission);
    return made;
}

// An import or a download of the referential's files holds the screen's actions.
template <typename Notifier>
std::function<bool()> busy(const std::shared_ptr<Notifier>& notifier) {
    return [weak = std::weak_ptr<Notifier>(notifier)] {
        const std::shared_ptr<Notifier> held = weak.lock();
        return held && (held->state().isImporting || held->state().isDownloading);
    };
}

// The list's load brings the figures again too.
template <typename Notifier>
std::function<void()> loadWithFigures(const std::shared_ptr<Notifier>& notifier) {
    return [weak = std::weak_ptr<Notifier>(notifier)] {
        if (const std::shared_ptr<Notifier> held = weak.lock()) {
            held->load();
            held->loadStats();
        }
    };
}

// The words of the hero's figures: "structure(s)", "actives", "inactives".
struct FigureWords {
    QString items;
    QString active;
    QString inactive;
};

// The figures the server counted, or only the list's total while it has not.
struct Counts {
    int total = 0;
    std::optional<int> active;
    int inactive = 0;
};

// The count first (none while nothing is listed nor counted), then, once counted, the active
// ones and the inactive ones when there are some. `icon` is the screen's glyph (its hero's).
QList<ListPageHeroStat> figures(const std::function<QIcon(const QColor&)>& icon,
                                const Counts& counts, const FigureWords& words);

// The counts of a notifier's state: its `stats` when the server sent them, else `listed`.
template <typename Stats>
Counts countsOf(const std::optional<Stats>& stats, int listed) {
    if (!stats) {
        return {listed, std::nullopt, 0};
    }
    return {stats->total, stats->actifs, stats->inactifs};
}

// A deletion through the notifier (`remove(id)`) of items that have an id; the page adds its
// look (the save dialog, its refusal's words).
template <typename Item, typename Notifier>
ListScreenDeletion<Item> deletion(const std::shared_ptr<Notifier>& notifier,
                                  std::function<ConfirmQuestion(const Item&)> question,
                                  QString done) {
    ListScreenDeletion<Item> made;
    made.question = std::move(question);
    made.remove = [notifier](const Item& item) {
        return notifier->remove(*item.id);
    };
    made.done = std::move(done);
    made.removable = [](const Item& item) {
        return item.id.has_value();
    };
    return made;
}

// A form dialog opened over the screen (`dialog` runs it and answers whether it saved); once
// saved, the screen says `done`. A screen closed meanwhile says nothing.
QCoro::Task<void> noticeWhenSaved(QPointer<ListScreenBase> screen, QCoro::Task<bool> dialog,
                                  QString done);

}  // namespace ReferentialList
