/*
 * Sets up the structures list by filling one ListScreenSpec (texts, filters, columns, actions,
 * files, deletion) and handing it to the shared list screen. The data comes from the structures'
 * notifier, which the spec's callbacks share. Opening an item leads to showDetail(), whose sheet
 * sends its edit and remove back to openForm() and removeItem(), the same calls the row actions
 * make. A technician view is added after the screen is built and uses the same contact actions as
 * the sheet.
 */
#include "features/structures/presentation/structure_list_page.h"

#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/structures/domain/structure_abilities.h"
#include "features/structures/presentation/structure_card.h"
#include "features/structures/presentation/structure_detail_sheet.h"
#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/structure_list_feed.h"
#include "features/structures/presentation/structure_technician_view.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/referential_list.h"
#include "shared/shell/shell_icons.h"

#include <QDesktopServices>

const QString StructureListPage::kTemplateName = QStringLiteral("modele-import-structures.xlsx");

StructureListPage::StructureListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Structure>(parent), deps_(std::move(dependencies)) {
    // The form's dependencies are copied once here, and a call hands the dialog its own copy.
    // Whether the user is national is passed per call, since openForm() reads the session anew
    // each time.
    openForm_ = [form = deps_.form](QWidget* parent, bool national,
                                    std::optional<Structure> structure) {
        return showStructureFormDialog(parent, form, national, std::move(structure));
    };
    openUrl_ = [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
    // The raw pointer stays valid because `deps_` holds the presenter as long as the page; without
    // one, a snack bar is made on the page itself.
    SnackBarPresenter* bars = deps_.snackBars ? deps_.snackBars.get() : new InlineSnackBar(this);
    const std::shared_ptr<StructuresNotifier> structures = deps_.structures;
    const std::shared_ptr<StructureList> list = structures->list();
    // One permission serves the add button and two of the file actions below.
    const QString creates = permissionOf(StructureAbility::create).toString();
    using Feed = PagedFeed<Structure, StructureFilters>;
    using Column = TableColumn<Structure>;

    ListScreenSpec<Structure> spec;
    spec.objectName = QStringLiteral("structureListPage");
    spec.title = QStringLiteral("Structures");
    spec.subtitle =
        l10n().twin(u"Liste des structures de votre DREN \u2014 import Excel/CSV et export",
                    u"List of your DREN's structures \u2014 Excel/CSV import and export");
    spec.icon = StructureListFeed::icon;
    spec.navigator = deps_.navigator;
    spec.backTo = deps_.backTo;
    spec.create = {l10n().twin(u"Ajouter une structure", u"Add a structure"),
                   QStringLiteral("addStructureButton"), creates, [this] {
                       openForm({});
                   }};
    spec.searchHint = l10n().twin(u"Rechercher une structure", u"Search for a structure");
    // Each filter is bound to one member of StructureFilters. The status one turns the table's
    // codes into a boolean: active gives true, another status false.
    spec.filters = {
        Feed::choice(list, &StructureFilters::type, QStringLiteral("Type"),
                     l10n().twin(u"Tous les types", u"All types"), codedOptions(structureTypes)),
        Feed::choice(list, &StructureFilters::actif, l10n().twin(u"Statut", u"Status"),
                     l10n().twin(u"Tous les statuts", u"All statuses"),
                     codedOptions(structureStatuses,
                                  [](StructureStatus s) { return s == StructureStatus::active; })),
    };
    spec.emptyTitle = l10n().twin(u"Aucune structure", u"No structures");
    spec.emptyText = l10n().twin(
        u"Aucune structure enregistrée pour le moment.\nTéléchargez le modèle, remplissez-le "
        u"puis importez-le pour charger la liste des structures de votre DREN.",
        u"No structures recorded yet.\nDownload the template, fill it in and import it to load "
        u"your DREN's structure list.");
    spec.itemLabel = QStringLiteral("structure(s)");
    // The figures are worked out afresh at each call from the notifier's current state.
    spec.stats = [structures] {
        return StructureListFeed::figures(*structures);
    };
    spec.busy = ReferentialList::busy(structures);
    spec.referentialFiles = ReferentialList::files(
        structures, &StructuresNotifier::importStructures,
        {ShellIcons::icon(ShellGlyph::description, Qt::white),
         ShellIcons::icon(ShellGlyph::fileUpload, Qt::white),
         l10n().twin(u"Importer des structures", u"Import structures"),
         {l10n().twin(u"Import terminé", u"Import complete"),
          l10n().twin(u" structure(s) créée(s)", u" structure(s) created"),
          l10n().twin(u" structure(s) mise(s) à jour", u" structure(s) updated")},
         kTemplateName,
         QStringLiteral("structures"),
         creates,
         creates,
         permissionOf(StructureAbility::read).toString()},
        deps_);
    spec.notice = noticeThrough(bars, SnackBarKind::success, SnackBarKind::error);
    spec.abilities = abilitiesOf(deps_.session);

    spec.feed = StructureListFeed::of(structures);
    spec.places = ListScreenPlaces<Structure>{[](const Structure& s) {
        return s.id;
    }};
    spec.open = [this](const Structure& s) {
        showDetail(s);
    };
    spec.columns = {
        Column::text(
            QStringLiteral("CODE"), {0, 120}, [](const Structure& s) { return s.code; }, true)
            .keptWhole(),
        Column::text(l10n().twin(u"NOM DE L'ÉTABLISSEMENT", u"ESTABLISHMENT NAME"), {4, 200},
                     [](const Structure& s) { return s.libelle; }),
        Column::chip(QStringLiteral("TYPE"), {0, 132}, StructureCard::typeChip),
        Column::text(l10n().twin(u"LOCALITÉ", u"LOCALITY"), {0, 110, 2},
                     [](const Structure& s) { return StructureCard::orDash(s.ville); }),
        Column::twoLine(l10n().twin(u"AGENT QELT", u"QELT AGENT"), {3, 140, 1},
                        StructureCard::agentLines),
        Column::text(
            l10n().twin(u"CHEF DE STRUCTURE", u"HEAD OF STRUCTURE"), {2, 120, 3},
            [](const Structure& s) { return StructureCard::orDash(s.responsableNom); }, true),
        Column::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 96},
                     [](const Structure& s) {
                         return codedChip(structureStatuses, structureStatusOf(s.actif));
                     }),
    };
    // The details action reuses `spec.open`, which must therefore be set above. It is kept in a
    // variable so that its card flag can be cleared before it joins the row actions.
    auto details = ListScreenActions::details<Structure>(spec.open);
    details.inCards = false;
    // showDetail() checks the same edit and remove permissions for the sheet's buttons, so a
    // change here belongs there too.
    spec.rowActions = {
        details,
        ListScreenActions::edit<Structure>([this](const Structure& s) { openForm(s); },
                                           permissionOf(StructureAbility::edit).toString()),
        ListScreenActions::remove<Structure>([this](const Structure& s) { removeItem(s); },
                                             permissionOf(StructureAbility::remove).toString()),
    };
    spec.card.content = [](const Structure& s) {
        return StructureCard::content(l10n(), s);
    };
    spec.card.height = 132;
    // Archiving runs behind the save dialog, which says how it went.
    spec.deletion = ReferentialList::deletion<Structure>(
        structures, archiveQuestion, l10n().twin(u"Structure archivée", u"Structure archived"));
    // These two settings reach into the deletion, so it has to be assigned first.
    spec.deletion->withProgress = true;
    spec.deletion->refused =
        l10n().twin(u"Impossible de supprimer la structure", u"Unable to delete the structure");
    // `spec` is moved away here, so every setting has to be made before this line.
    build(std::move(spec));

    // Its copy, call and mail go through contactActions(), so they behave as the sheet's do.
    technician_ =
        new StructureTechnicianView({[this] { goBack(); }, [this] { reload(); }, contactActions()});
    technician_->follow(this, deps_.session, list);
}

// Leaves edit and remove for showDetail() to fill in. The callbacks hold the page through a
// QPointer, so one that outlasts the page does nothing instead of using a dangling pointer.
StructureDetailSheet::Actions StructureListPage::contactActions() {
    const QPointer<StructureListPage> self(this);
    return StructureDetailSheet::contacts(
        [self] {
            if (self) {
                self->notice(
                    l10n().twin(u"Code copié dans le presse-papiers", u"Code copied to clipboard"),
                    false);
            }
        },
        [self](const QUrl& url) {
            // An empty std::function would throw when called.
            if (self && self->openUrl_) {
                self->openUrl_(url);
            }
        });
}

// A dismissed overlay may still exist, so a non-null pointer alone doesn't mean an open sheet. The
// cast also gives null for a panel of another type.
StructureDetailSheet* StructureListPage::openSheet() const {
    return sheet_ && !sheet_->isDismissed() ? qobject_cast<StructureDetailSheet*>(sheet_->panel())
                                            : nullptr;
}

// A former sheet is dismissed before the new one opens. The callbacks copy the structure, as the
// reference need not outlive this call.
void StructureListPage::showDetail(const Structure& structure) {
    if (sheet_) {
        sheet_->dismiss();
    }
    // The sheet closes with the page: `this` outlives its actions.
    StructureDetailSheet::Actions actions = contactActions();
    actions.edit = [this, structure] {
        openForm(structure);
    };
    actions.remove = [this, structure] {
        removeItem(structure);
    };
    // The permissions are read once, at opening: a sheet already shown keeps its buttons if the
    // rights change.
    sheet_ = StructureDetailSheet::open(
        this, structure, may(permissionOf(StructureAbility::edit).toString()),
        may(permissionOf(StructureAbility::remove).toString()), std::move(actions));
}

// With no structure the form creates, otherwise it edits. The text is chosen first because
// `structure` is moved into the form below.
void StructureListPage::openForm(std::optional<Structure> structure) {
    const QString done =
        structure ? l10n().twin(u"Structure mise à jour", u"Structure updated")
                  : l10n().twin(u"Structure créée avec succès", u"Structure created successfully");
    // Without a session the user counts as regional, and the form then has no region choice.
    const std::optional<UserSession> user =
        deps_.session ? deps_.session->currentSession() : std::optional<UserSession>();
    const bool national = user && user->isNationalUser();
    // The form opens at once; its task gives true only after a successful save, the case `done` is
    // worded for.
    ReferentialList::noticeWhenSaved(this, openForm_(this, national, std::move(structure)), done);
}

// The title and button say delete, but the text tells the user that the structure is archived. The
// name goes between two translated halves: for Lycée A the English reads Archive "Lycée A"? It
// will no longer appear in lists.
ConfirmQuestion StructureListPage::archiveQuestion(const Structure& structure) {
    return {l10n().twin(u"Supprimer la structure", u"Delete structure"),
            l10n().twin(u"Archiver « ", u"Archive \"") + structure.libelle +
                l10n().twin(u" » ? Elle n'apparaîtra plus dans les listes.",
                            u"\"? It will no longer appear in lists."),
            l10n().twin(u"Supprimer", u"Delete")};
}
