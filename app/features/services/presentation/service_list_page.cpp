#include "features/services/presentation/service_list_page.h"

#include "core/theme/tone_colours.h"
#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/services/domain/service_abilities.h"
#include "features/services/presentation/service_form_dialog.h"
#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

namespace {

using Column = TableColumn<Service>;

QIcon servicesIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::category, colour);
}

ListChip serviceStatusChip(const Service& s) {
    return s.actif ? ListChip{l10n().twin(u"Actif", u"Active"), ToneColours::of(Tone::success)}
                   : ListChip{l10n().twin(u"Inactif", u"Inactive"), ToneColours::of(Tone::danger)};
}

// A value that is absent or blank shows the column's "—".
QString serviceOrDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? *text : QString();
}

// The card's details: the non-empty values among structure, region and manager.
QString serviceDetailsLine(const Service& s) {
    QStringList parts;
    for (const std::optional<QString>& value : {s.structure, s.region, s.responsableNom}) {
        if (value && !value->isEmpty()) {
            parts.append(*value);
        }
    }
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(" • "));
}

ListFeed<Service> servicesFeed(const std::shared_ptr<ServicesNotifier>& services) {
    const std::weak_ptr<ServicesNotifier> weak = services;
    ListFeed<Service> feed;
    feed.items = [weak] {
        const auto held = weak.lock();
        return held ? held->state().services : QList<Service>();
    };
    feed.status = [weak] {
        const auto held = weak.lock();
        const ServicesState s = held ? held->state() : ServicesState{};
        const int pages = s.perPage < 1 || s.total < 1 ? 1 : (s.total + s.perPage - 1) / s.perPage;
        return ListFeedStatus{s.isLoading,
                              s.errorMessage,
                              s.currentPage,
                              pages,
                              s.total,
                              s.search.value_or(QString()),
                              s.search.has_value() || s.actif.has_value()};
    };
    feed.listen = [weak](QObject* context, std::function<void()> changed) {
        if (const auto held = weak.lock()) {
            held->listen(context, [changed](const ServicesState&) { changed(); });
        }
    };
    feed.load = [weak] {
        if (const auto held = weak.lock()) {
            held->load();
            held->loadStats();
        }
    };
    feed.goToPage = [weak](int page) {
        if (const auto held = weak.lock()) {
            held->goToPage(page);
        }
    };
    feed.search = [weak](const QString& text) {
        if (const auto held = weak.lock()) {
            held->setSearch(text);
            held->load();
        }
    };
    feed.reset = [weak] {
        if (const auto held = weak.lock()) {
            held->setSearch(std::nullopt);
            held->setActif(std::nullopt);
            held->load();
        }
    };
    return feed;
}

ListFilter serviceStatusFilter(const std::shared_ptr<ServicesNotifier>& services) {
    const std::weak_ptr<ServicesNotifier> weak = services;
    return {
        l10n().twin(u"Statut", u"Status"),
        l10n().twin(u"Tous les statuts", u"All statuses"),
        {{l10n().twin(u"Actif", u"Active"), true}, {l10n().twin(u"Inactif", u"Inactive"), false}},
        [weak]() -> std::optional<QVariant> {
            const auto held = weak.lock();
            return held && held->state().actif ? std::optional<QVariant>(*held->state().actif)
                                               : std::nullopt;
        },
        [weak](const std::optional<QVariant>& value) {
            if (const auto held = weak.lock()) {
                held->setActif(value ? std::optional<bool>(value->toBool()) : std::nullopt);
                held->load();
            }
        }};
}

}  // namespace

const QString ServiceListPage::kTemplateName = QStringLiteral("modele-import-services.xlsx");

ServiceListPage::ServiceListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Service>(parent), deps_(std::move(dependencies)) {
    openForm_ = [](QWidget* parent, std::shared_ptr<ServicesNotifier> services,
                   std::optional<Service> service) {
        return showServiceFormDialog(parent, std::move(services), std::move(service));
    };
    if (!deps_.save) {
        deps_.save = saveBytesToDownloads;
    }
    SnackBarPresenter* bars = deps_.snackBars ? deps_.snackBars.get() : new InlineSnackBar(this);
    const std::shared_ptr<ServicesNotifier> services = deps_.services;
    const QString manage = permissionOf(ServiceAbility::manage).toString();
    const QString createText = l10n().twin(u"Nouveau service", u"New service");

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
    spec.create = {createText, QStringLiteral("createServiceButton"), manage, [this] {
                       openForm(std::nullopt);
                   }};
    spec.actionsName = QStringLiteral("serviceActions");
    spec.searchHint = l10n().twin(u"Rechercher un service", u"Search for a service");
    spec.filters = {serviceStatusFilter(services)};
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
    spec.busy = [services] {
        return services->state().isImporting || services->state().isDownloading;
    };
    spec.referentialFiles =
        referentialFilesOf(services, &ServicesNotifier::importServices,
                           {ShellIcons::icon(ShellGlyph::description, Qt::white),
                            ShellIcons::icon(ShellGlyph::fileUpload, Qt::white),
                            l10n().twin(u"Importer les services", u"Import services"),
                            {l10n().twin(u"Import terminé", u"Import completed"),
                             l10n().twin(u" service(s) créé(s)", u" service(s) created"),
                             l10n().twin(u" service(s) mis à jour", u" service(s) updated")},
                            kTemplateName,
                            QStringLiteral("services")},
                           deps_);
    spec.referentialFiles->templatePermission = manage;
    spec.referentialFiles->importPermission = manage;
    spec.referentialFiles->exportPermission = manage;
    spec.notice = noticeThrough(bars, SnackBarKind::success, SnackBarKind::error);
    spec.abilities = abilitiesOf(deps_.session);

    spec.feed = servicesFeed(services);
    spec.key = [](const Service& s) {
        return ListKey(s.id.value_or(0));
    };
    spec.columns = {
        Column::chip(QStringLiteral("CODE"), {0, 96},
                     [](const Service& s) {
                         return ListChip{s.code, ToneColours::of(Tone::progress)};
                     }),
        Column::text(l10n().twin(u"LIBELLÉ", u"NAME"), {4, 200},
                     [](const Service& s) { return s.libelle; }),
        Column::text(QStringLiteral("STRUCTURE"), {3, 160, 1},
                     [](const Service& s) { return serviceOrDash(s.structure); }),
        Column::text(l10n().twin(u"RÉGION", u"REGION"), {0, 130, 2},
                     [](const Service& s) { return serviceOrDash(s.region); }),
        Column::text(
            l10n().twin(u"RESPONSABLE", u"MANAGER"), {0, 140, 3},
            [](const Service& s) { return serviceOrDash(s.responsableNom); }, true),
        Column::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 96}, serviceStatusChip),
    };
    spec.rowActions = {
        ListScreenActions::edit<Service>([this](const Service& s) { openForm(s); }, manage),
        ListScreenActions::remove<Service>([this](const Service& s) { confirmDelete(s); }, manage),
    };
    spec.card.content = [](const Service& s) {
        ListCard c;
        c.title = s.libelle;
        c.chips = {{s.code, ToneColours::of(Tone::progress)}, serviceStatusChip(s)};
        c.lines = {serviceDetailsLine(s)};
        return c;
    };
    spec.card.height = 120;
    spec.deletion = ListScreenDeletion<Service>{
        deleteQuestion,
        [services](const Service& s) { return services->remove(*s.id); },
        l10n().twin(u"Service supprimé", u"Service deleted"),
        false,
        QString(),
        [](const Service& s) {
            return s.id.has_value();
        }};
    build(std::move(spec));
}

bool ServiceListPage::canManage() const {
    return may(permissionOf(ServiceAbility::manage).toString());
}

QList<ListPageHeroStat> ServiceListPage::heroStats(const ServicesState& s) {
    if (!s.stats && s.total == 0) {
        return {};
    }
    QList<ListPageHeroStat> stats{{servicesIcon(Qt::white), QStringLiteral("service(s)"),
                                   QString::number(s.stats ? s.stats->total : s.total)}};
    if (s.stats) {
        stats.append({AppIcons::icon(AppIcon::checkCircle, Qt::white),
                      l10n().twin(u"actifs", u"active"), QString::number(s.stats->actifs)});
        if (s.stats->inactifs > 0) {
            stats.append({AppIcons::icon(AppIcon::cancel, Qt::white),
                          l10n().twin(u"inactifs", u"inactive"),
                          QString::number(s.stats->inactifs)});
        }
    }
    return stats;
}

ConfirmQuestion ServiceListPage::deleteQuestion(const Service& service) {
    return {l10n().twin(u"Supprimer le service", u"Delete service"),
            l10n().twin(u"Supprimer « ", u"Delete “") + service.libelle +
                l10n().twin(u" » ? Les équipements liés conserveront leur numéro d'inventaire.",
                            u"”? Linked equipment will keep their inventory number."),
            l10n().twin(u"Supprimer", u"Delete")};
}

void ServiceListPage::openForm(std::optional<Service> service) {
    runForm(std::move(service));
}

QCoro::Task<void> ServiceListPage::runForm(std::optional<Service> service) {
    QPointer<ServiceListPage> self(this);
    const OpenForm open = openForm_;
    const bool saved = co_await open(this, deps_.services, std::move(service));
    if (!self || !saved) {
        co_return;
    }
    self->notice(l10n().twin(u"Service enregistré", u"Service saved"), false);
}

void ServiceListPage::downloadTemplate() {
    importer()->runTemplate();
}

void ServiceListPage::importFile() {
    importer()->run(this);
}
