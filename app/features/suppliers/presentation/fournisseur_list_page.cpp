/*
 * Describes the supplier directory in one ListScreenSpec and hands it to build(), which ListScreen
 * provides. The rows come from the notifier's state through feed(): a search goes to load() and so
 * to the server, while actifFilter_ belongs to the page and only narrows the loaded list in
 * visible(). Creation and edition share one coroutine, which waits for the form's ending and turns
 * it into a notice. A stored write reloads the list from inside the notifier, so the page never
 * changes the list itself.
 */
#include "features/suppliers/presentation/fournisseur_list_page.h"

#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/structures/domain/structure_coded_values.h"
#include "features/suppliers/domain/supplier_abilities.h"
#include "features/suppliers/presentation/fournisseur_card.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/list_page_hero_stats.h"
#include "shared/kit/notifier_feed.h"
#include "shared/shell/shell_icons.h"

namespace {

using SupplierColumn = TableColumn<Fournisseur>;

// Passed by name both as the page's icon and as the icon of the hero's count; whoever calls it
// supplies the colour.
QIcon storeIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::store, colour);
}

// Absent, empty and whitespace-only texts all give the em dash; any other is shown trimmed, so "
// abc " reads "abc".
QString supplierOrDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? text->trimmed() : QStringLiteral("\u2014");
}

}  // namespace

QList<Fournisseur> FournisseurListPage::visible(const QList<Fournisseur>& all,
                                                std::optional<bool> actif) {
    // Tests whether a filter is set, not its value: an optional holding false passes on to the
    // loop. With flags true, false, true and the filter false, only the second supplier remains.
    if (!actif) {
        return all;
    }
    QList<Fournisseur> out;
    for (const Fournisseur& f : all) {
        if (f.actif == *actif) {
            out.append(f);
        }
    }
    return out;
}

// The name goes in as typed between two translated halves, which carry each language's own quotes:
// « X » in French, "X" in English.
ConfirmQuestion FournisseurListPage::deleteQuestion(const Fournisseur& f) {
    return ListScreenRuns::deletionQuestion(
        l10n().twin(u"Supprimer le fournisseur", u"Delete supplier"),
        l10n().twin(u"Supprimer « ", u"Delete \"") + f.nom +
            l10n().twin(u" » ? Le fournisseur reste lié aux équipements existants.",
                        u"\"? The supplier remains linked to existing equipment."));
}

FournisseurListPage::FournisseurListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Fournisseur>(parent), deps_(std::move(dependencies)) {
    // The default form. runForm() reads openForm_ at each opening, so one set later with
    // setOpenForm() serves from the next opening on.
    openForm_ = [](QWidget* parent, std::shared_ptr<FournisseursNotifier> fournisseurs,
                   std::optional<Fournisseur> fournisseur) {
        return showFournisseurFormDialog(parent, std::move(fournisseurs), std::move(fournisseur));
    };
    auto* snackBar = new InlineSnackBar(this);
    // The callbacks that need only the notifier copy this pointer instead of capturing the page,
    // so each holds its own share of the notifier.
    const std::shared_ptr<FournisseursNotifier> fournisseurs = deps_.fournisseurs;

    ListScreenSpec<Fournisseur> spec;
    spec.objectName = QStringLiteral("fournisseurListPage");
    spec.title = l10n().twin(u"Fournisseurs", u"Suppliers");
    spec.subtitle = l10n().twin(
        u"Référentiel des fournisseurs d'équipements \u2014 utilisé par le module Équipements",
        u"Equipment suppliers directory \u2014 used by the Equipment module");
    spec.icon = storeIcon;
    spec.navigator = deps_.navigator;
    spec.backTo = deps_.backTo;
    spec.create = {l10n().twin(u"Ajouter un fournisseur", u"Add a supplier"),
                   QStringLiteral("addFournisseurButton"),
                   permissionOf(SupplierAbility::create).toString(), [this] {
                       // An absent supplier asks the form for a creation; the edit action below
                       // passes the row's supplier instead.
                       openForm(std::nullopt);
                   }};
    spec.searchHint = l10n().twin(u"Rechercher un fournisseur", u"Search a supplier");
    // The only filter, hence index 0, which statusChoice() relies on: a filter put before this one
    // would shift it. Each status is mapped to a bool, true for active and false otherwise, the
    // type that the two functions below exchange with actifFilter_.
    spec.filters = {
        {l10n().twin(u"Statut", u"Status"), l10n().twin(u"Tous les statuts", u"All statuses"),
         codedOptions(structureStatuses,
                      [](StructureStatus s) { return s == StructureStatus::active; }),
         [this]() -> std::optional<QVariant> {
             // "Inactive" travels as a QVariant holding false, which is still a choice; only an
             // empty optional means all statuses.
             return actifFilter_ ? std::optional<QVariant>(*actifFilter_) : std::nullopt;
         },
         [this](const std::optional<QVariant>& value) {
             setActifFilter(value ? std::optional<bool>(value->toBool()) : std::nullopt);
         }}};
    spec.emptyTitle = l10n().twin(u"Aucun fournisseur", u"No supplier");
    spec.emptyText = l10n().twin(
        u"Aucun fournisseur enregistré pour le moment.\nAjoutez un fournisseur pour l'associer "
        u"aux équipements.",
        u"No supplier registered yet.\nAdd a supplier to link it to equipment.");
    spec.stats = [this] {
        return heroStats();
    };
    // Saving and loading both count as busy, so the page stays busy from a save through the reload
    // that follows it.
    spec.busy = [fournisseurs] {
        return fournisseurs->state().isSaving || fournisseurs->state().isLoading;
    };
    spec.notice = noticeThrough(snackBar, SnackBarKind::success, SnackBarKind::error);
    spec.abilities = abilitiesOf(deps_.session);

    spec.feed = feed();
    // Stored suppliers only are deleted; a tap opens nothing (the pen edits).
    spec.places = ListScreenPlaces<Fournisseur>{.id = &Fournisseur::id};
    // Optional texts pass through supplierOrDash(), so a missing contact shows a dash, while a
    // supplier without linked equipment shows 0.
    spec.columns = {
        SupplierColumn::text(l10n().twin(u"NOM", u"NAME"), {4, 200},
                             [](const Fournisseur& f) { return f.nom; }),
        SupplierColumn::text(
            QStringLiteral("CONTACT"), {2, 120, 1},
            [](const Fournisseur& f) { return supplierOrDash(f.contact); }, true),
        SupplierColumn::text(
            l10n().twin(u"TÉLÉPHONE", u"PHONE"), {2, 120, 2},
            [](const Fournisseur& f) { return supplierOrDash(f.telephone); }, true)
            .keptWhole(),
        SupplierColumn::text(
            QStringLiteral("EMAIL"), {2, 160, 3},
            [](const Fournisseur& f) { return supplierOrDash(f.email); }, true),
        SupplierColumn::text(
            l10n().twin(u"ÉQUIPEMENTS LIÉS", u"LINKED EQUIPMENT"), {0, 140},
            [](const Fournisseur& f) { return QString::number(f.equipementsCount); })
            .keptWhole(),
        SupplierColumn::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 100},
                             [](const Fournisseur& f) {
                                 // The chip draws on structureStatuses, the same coded table as
                                 // the status filter's options, so the two stay in step.
                                 return codedChip(structureStatuses, structureStatusOf(f.actif));
                             }),
    };
    spec.rowActions = {
        ListScreenActions::edit<Fournisseur>([this](const Fournisseur& f) { openForm(f); },
                                             permissionOf(SupplierAbility::edit).toString()),
        ListScreenActions::remove<Fournisseur>([this](const Fournisseur& f) { confirmDelete(f); },
                                               permissionOf(SupplierAbility::remove).toString()),
    };
    spec.card.content = [](const Fournisseur& f) {
        return FournisseurCard::content(l10n(), f);
    };
    spec.card.height = 128;
    // The removal dereferences the id, so it needs a supplier the server has already numbered.
    // Nothing is taken out of the list here: remove() loads it again once the server has deleted
    // the supplier.
    spec.deletion = ListScreenDeletion<Fournisseur>{
        deleteQuestion,
        [fournisseurs](const Fournisseur& f) { return fournisseurs->remove(*f.id); },
        l10n().twin(u"Fournisseur supprimé", u"Supplier deleted")};
    // Comes last because the spec is moved away; a field set after this line would not reach the
    // screen.
    build(std::move(spec));
}

ListFeed<Fournisseur> FournisseurListPage::feed() {
    // The whole directory in one answer: the search goes to the server, the status filter only
    // narrows what is loaded, and the reset clears both in one load.
    using Feed = NotifierFeed<FournisseursNotifier>;
    // Both functions read actifFilter_ at the time they are called, not when the feed is made, so
    // the same feed serves every later filter.
    ListFeed<Fournisseur> feed = Feed::of<Fournisseur>(
        deps_.fournisseurs,
        [this](const FournisseursState& s) { return visible(s.fournisseurs, actifFilter_); },
        [this](const FournisseursState& s) {
            ListFeedStatus status;
            status.isLoading = s.isLoading;
            // The state keeps one text for loads and writes, so a refused save or deletion can
            // appear here too, until the next load or save clears it.
            status.error = s.errorMessage;
            status.search = s.search.value_or(QString());
            // Either restriction is enough. The filter is tested with has_value() because
            // filtering on inactive suppliers stores false.
            status.filtered = s.search.has_value() || actifFilter_.has_value();
            return status;
        });
    // Called without a text, load() sends the stored search again, so a plain reload keeps what
    // the user searched for.
    feed.load = Feed::call(deps_.fournisseurs, [](FournisseursNotifier& n) { n.load(); });
    const auto search = Feed::withText(
        deps_.fournisseurs, [](FournisseursNotifier& n, const QString& text) { n.load(text); });
    feed.search = search;
    // The filter goes first, so the loaded rows are shown unfiltered while the server answers. The
    // empty text is passed on purpose: load() takes it as a blank search and clears the stored
    // one, whereas a call without a text would repeat the old search.
    feed.reset = [this, search] {
        actifFilter_.reset();
        showItems();
        search(QString());
    };
    return feed;
}

void FournisseurListPage::setActifFilter(std::optional<bool> actif) {
    actifFilter_ = actif;
    // Changing the filter leaves the notifier's state as it was, so the list has to be told to
    // show its rows again.
    showItems();
}

// A search replaces the loaded list with the server's answer, so these counts follow the search
// though they ignore the status filter.
QList<ListPageHeroStat> FournisseurListPage::heroStats() const {
    // The counts are over everything loaded, whatever the status filter shows.
    const FournisseursState& s = deps_.fournisseurs->state();
    if (s.fournisseurs.isEmpty()) {
        return {};
    }
    QList<ListPageHeroStat> stats{HeroStats::count(
        storeIcon, l10n().twin(u"fournisseur(s)", u"supplier(s)"), s.fournisseurs.size())};
    // A count of zero gets no entry. Five suppliers with three active give 5, 3 and 2; five with
    // all active give only 5 and 5.
    if (const int actifs = s.totalActifs(); actifs > 0) {
        stats.append(HeroStats::active(l10n().twin(u"actifs", u"active"), actifs));
    }
    if (const int inactifs = s.totalInactifs(); inactifs > 0) {
        stats.append(HeroStats::inactive(l10n().twin(u"inactifs", u"inactive"), inactifs));
    }
    return stats;
}

// The returned task is dropped: a QCoro task starts at once and runs on without its handle, so the
// caller does not wait for the form.
void FournisseurListPage::openForm(std::optional<Fournisseur> fournisseur) {
    runForm(std::move(fournisseur));
}

QCoro::Task<void> FournisseurListPage::runForm(std::optional<Fournisseur> fournisseur) {
    // The page can be destroyed while the form is open, and the coroutine would still resume; this
    // pointer then reads null.
    QPointer<FournisseurListPage> self(this);
    // A copy kept in the coroutine's frame, so the function being awaited survives both the page's
    // destruction and a call to setOpenForm() in the meantime.
    const OpenForm open = openForm_;
    const FournisseurFormEnding ending =
        co_await open(this, deps_.fournisseurs, std::move(fournisseur));
    // Checked before any member is touched, since `this` may no longer exist after the wait.
    if (!self) {
        co_return;
    }
    // An ending with neither a save nor a failure, such as a cancelled form, says nothing.
    if (ending.saved) {
        self->notice(l10n().twin(u"Fournisseur enregistré", u"Supplier saved"), false);
    } else if (ending.failure) {
        // A save that failed after its form was closed: its words are said here.
        self->notice(*ending.failure, true);
    }
}
