/*
 * Describes the services page as a ListScreenSpec and hands it to the shared list screen through
 * build(). The constructor first fills in the missing dependencies, then sets the texts, figures,
 * file actions, columns, row actions and deletion. Rows, paging and search go through
 * ServiceListFeed, while the form, the import and the deletion are given the notifier itself.
 * Creation, file actions, edition and deletion all carry the one permission of
 * ServiceAbility::manage.
 */
#include "features/services/presentation/service_list_page.h"

#include "core/domain/active_statuses.h"
#include "core/theme/tone_colours.h"
#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/services/domain/service_abilities.h"
#include "features/services/presentation/service_form_dialog.h"
#include "features/services/presentation/service_list_feed.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/referential_list.h"
#include "shared/shell/shell_icons.h"

namespace {

using Column = TableColumn<Service>;

QIcon servicesIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::category, colour);
}

ListChip codeChip(const Service& s) {
    return {s.code, ToneColours::of(Tone::progress)};
}

ListChip statusChip(const Service& s) {
    return codedChip(activeStatuses, activeStatusOf(s.actif));
}

// A value that is absent or blank shows the column's "—".
QString orDash(const std::optional<QString>& text) {
    // Blankness is judged on a trimmed copy, but the text is returned as stored.
    return text && !text->trimmed().isEmpty() ? *text : QString();
}

// The card's details: the non-empty values among structure, region and manager.
QString detailsLine(const Service& s) {
    // Structure "Nord", region "Est" and no manager give "Nord • Est"; with none of the three the
    // line is a lone dash, so it is never empty.
    QStringList parts;
    for (const std::optional<QString>& value : {s.structure, s.region, s.responsableNom}) {
        if (value && !value->isEmpty()) {
            parts.append(*value);
        }
    }
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(" • "));
}

}  // namespace

const QString ServiceListPage::kTemplateName = QStringLiteral("modele-import-services.xlsx");

ServiceListPage::ServiceListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Service>(parent), deps_(std::move(dependencies)) {
    // The default form. openForm() reads openForm_ at each call, so a replacement set after
    // construction still takes effect.
    openForm_ = [](QWidget* parent, std::shared_ptr<ServicesNotifier> services,
                   std::optional<Service> service) {
        return showServiceFormDialog(parent, std::move(services), std::move(service));
    };
    // Calling an empty std::function throws, so the default must be in place before deps_ is
    // passed to the file actions below.
    if (!deps_.save) {
        deps_.save = saveBytesToDownloads;
    }
    // This raw pointer does not own a presenter given from outside: deps_ keeps that one alive as
    // long as the page.
    SnackBarPresenter* bars = deps_.snackBars ? deps_.snackBars.get() : new InlineSnackBar(this);
    // Captured by value below, so the lambda for the figures holds its own share of the notifier
    // and does not need the page.
    const std::shared_ptr<ServicesNotifier> services = deps_.services;
    const QString manage = permissionOf(ServiceAbility::manage).toString();

    ListScreenSpec<Service> spec;
    spec.objectName = QStringLiteral("serviceListPage");
    spec.title = QStringLiteral("Services");
    spec.subtitle = l10n().twin(
        u"Référentiel des services par DREN — utilisé pour la numérotation automatique des "
        u"équipements",
        u"Service directory by DREN — used for automatic equipment numbering");
    spec.icon = servicesIcon;
    spec.navigator = deps_.navigator;
    spec.backTo = deps_.backTo;
    spec.create = {l10n().twin(u"Nouveau service", u"New service"),
                   QStringLiteral("createServiceButton"), manage, [this] {
                       // Empty braces make an empty optional, which opens the form for a new
                       // service.
                       openForm({});
                   }};
    spec.actionsName = QStringLiteral("serviceActions");
    spec.searchHint = l10n().twin(u"Rechercher un service", u"Search for a service");
    // The status filter must stay first: statusChoice() asks for the filter at index 0.
    spec.filters = {ServiceListFeed::status(services)};
    spec.emptyTitle = l10n().twin(u"Aucun service", u"No services");
    spec.emptyText = l10n().twin(
        u"Aucun service enregistré pour le moment.\nCréez un service (ex. « Service "
        u"Informatique », code SI) pour activer la numérotation automatique des équipements.",
        u"No service registered yet.\nCreate a service (e.g. “IT Service”, code SI) to enable "
        u"automatic equipment numbering.");
    spec.itemLabel = QStringLiteral("service(s)");
    spec.stats = [services] {
        return heroStats(services->state());
    };
    spec.busy = ReferentialList::busy(services);
    // The three permission slots all take `manage`, as one ability covers both import and export.
    // The member function pointer names the notifier method that takes the picked file.
    spec.referentialFiles =
        ReferentialList::files(services, &ServicesNotifier::importServices,
                               {ShellIcons::icon(ShellGlyph::description, Qt::white),
                                ShellIcons::icon(ShellGlyph::fileUpload, Qt::white),
                                l10n().twin(u"Importer les services", u"Import services"),
                                {l10n().twin(u"Import terminé", u"Import completed"),
                                 l10n().twin(u" service(s) créé(s)", u" service(s) created"),
                                 l10n().twin(u" service(s) mis à jour", u" service(s) updated")},
                                kTemplateName,
                                QStringLiteral("services"),
                                manage,
                                manage,
                                manage},
                               deps_);
    spec.notice = noticeThrough(bars, SnackBarKind::success, SnackBarKind::error);
    spec.abilities = abilitiesOf(deps_.session);

    spec.feed = ServiceListFeed::of(services);
    // Services without an id would share the key 0, so the keys tell rows apart only while the
    // listed services have their ids.
    spec.key = [](const Service& s) {
        return ListKey(s.id.value_or(0));
    };
    // Structure, region and manager are optional and go through orDash; code and name are plain
    // strings, shown as they are.
    spec.columns = {
        Column::chip(QStringLiteral("CODE"), {0, 96}, codeChip),
        Column::text(l10n().twin(u"LIBELLÉ", u"NAME"), {4, 200},
                     [](const Service& s) { return s.libelle; }),
        Column::text(QStringLiteral("STRUCTURE"), {3, 160, 1},
                     [](const Service& s) { return orDash(s.structure); }),
        Column::text(l10n().twin(u"RÉGION", u"REGION"), {0, 130, 2},
                     [](const Service& s) { return orDash(s.region); }),
        Column::text(
            l10n().twin(u"RESPONSABLE", u"MANAGER"), {0, 140, 3},
            [](const Service& s) { return orDash(s.responsableNom); }, true),
        Column::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 96}, statusChip),
    };
    spec.rowActions = {
        ListScreenActions::edit<Service>([this](const Service& s) { openForm(s); }, manage),
        ListScreenActions::remove<Service>([this](const Service& s) { removeItem(s); }, manage),
    };
    // The card reuses the chip functions of the table, so a change to either chip shows in both
    // layouts. The optional columns are folded into the one line of detailsLine().
    spec.card.content = [](const Service& s) {
        ListCard c;
        c.title = s.libelle;
        c.chips = {codeChip(s), statusChip(s)};
        c.lines = {detailsLine(s)};
        return c;
    };
    spec.card.height = 120;
    // deleteQuestion is passed as a function, not called here, because its text needs the name of
    // the service being deleted.
    spec.deletion = ReferentialList::deletion<Service>(
        services, deleteQuestion, l10n().twin(u"Service supprimé", u"Service deleted"));
    // The spec is moved away here, so everything has to be set on it before this line.
    build(std::move(spec));
}

// Asks about the same permission that the constructor gives to the buttons, so the two must stay
// in step.
bool ServiceListPage::canManage() const {
    return may(permissionOf(ServiceAbility::manage).toString());
}

// The list's own total goes in beside the figures, because those come from a separate request and
// may arrive later than the list or fail.
QList<ListPageHeroStat> ServiceListPage::heroStats(const ServicesState& s) {
    return ReferentialList::figures(
        servicesIcon, ReferentialList::countsOf(s.stats, s.total),
        {QStringLiteral("service(s)"), l10n().twin(u"actifs", u"active"),
         l10n().twin(u"inactifs", u"inactive")});
}

// The name is set between two halves of a sentence, so both translations need their quotes and
// spaces at the cut: "Archives" gives "Supprimer « Archives » ?" and then the remark on the
// equipment.
ConfirmQuestion ServiceListPage::deleteQuestion(const Service& service) {
    return {l10n().twin(u"Supprimer le service", u"Delete service"),
            l10n().twin(u"Supprimer « ", u"Delete “") + service.libelle +
                l10n().twin(u" » ? Les équipements liés conserveront leur numéro d'inventaire.",
                            u"”? Linked equipment will keep their inventory number."),
            l10n().twin(u"Supprimer", u"Delete")};
}

// An empty `service` opens a creation, a filled one an edition. The form's task, which ends in
// true after a save, goes to noticeWhenSaved with the notice's text; this method does not await
// it.
void ServiceListPage::openForm(std::optional<Service> service) {
    ReferentialList::noticeWhenSaved(this, openForm_(this, deps_.services, std::move(service)),
                                     l10n().twin(u"Service enregistré", u"Service saved"));
}
