#include "features/structures/presentation/structure_list_page.h"

#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/structures/domain/structure_abilities.h"
#include "features/structures/presentation/structure_card.h"
#include "features/structures/presentation/structure_detail_sheet.h"
#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/structure_technician_view.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/modal_overlay.h"
#include "shared/shell/shell_icons.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace {

using StructureColumn = TableColumn<Structure>;

QIcon structuresIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::accountBalance, colour);
}

QString structureOrDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? text->trimmed() : QString();
}

ListTwoLine agentLines(const Structure& s) {
    if (!s.hasAgent()) {
        return {l10n().twin(u"Aucun agent QELT", u"No QELT agent"), QString(), std::nullopt};
    }
    return {*s.agentDisplayNom(), s.agentContact().value_or(QString()), std::nullopt};
}

// The list's pages with the notifier's own loads: the figures, the import and the downloads.
ListFeed<Structure> structuresFeed(const std::shared_ptr<StructuresNotifier>& structures) {
    ListFeed<Structure> feed = PagedFeed<Structure, StructureFilters>::of(
        structures->list(), &StructureFilters::search, &StructureFilters::isActive);
    const std::weak_ptr<StructuresNotifier> weak = structures;
    feed.listen = [weak](QObject* context, std::function<void()> changed) {
        if (const auto held = weak.lock()) {
            held->list()->listen(context, [changed](const StructureList::State&) { changed(); });
            held->listen(context, [changed](const StructuresState&) { changed(); });
        }
    };
    feed.load = [weak] {
        if (const auto held = weak.lock()) {
            held->load();
            held->loadStats();
        }
    };
    return feed;
}

}  // namespace

const QString StructureListPage::kTemplateName = QStringLiteral("modele-import-structures.xlsx");

StructureListPage::StructureListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Structure>(parent), deps_(std::move(dependencies)) {
    openForm_ = [form = deps_.form](QWidget* parent, bool national,
                                    std::optional<Structure> structure) {
        return showStructureFormDialog(parent, form, national, std::move(structure));
    };
    openUrl_ = [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
    if (deps_.session) {
        session_ = deps_.session->currentSession();
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            showItems();
        });
    }
    SnackBarPresenter* bars = deps_.snackBars ? deps_.snackBars.get() : new InlineSnackBar(this);
    const std::shared_ptr<StructuresNotifier> structures = deps_.structures;
    const std::shared_ptr<StructureList> list = structures->list();
    const QString creates = permissionOf(StructureAbility::create).toString();
    const QString edits = permissionOf(StructureAbility::edit).toString();
    const QString removes = permissionOf(StructureAbility::remove).toString();

    ListScreenSpec<Structure> spec;
    spec.objectName = QStringLiteral("structureListPage");
    spec.title = QStringLiteral("Structures");
    spec.subtitle =
        l10n().twin(u"Liste des structures de votre DREN \u2014 import Excel/CSV et export",
                    u"List of your DREN's structures \u2014 Excel/CSV import and export");
    spec.icon = structuresIcon;
    spec.navigator = deps_.navigator;
    spec.backTo = deps_.backTo;
    spec.create = {l10n().twin(u"Ajouter une structure", u"Add a structure"),
                   QStringLiteral("addStructureButton"), creates, [this] {
                       openForm(std::nullopt);
                   }};
    spec.searchHint = l10n().twin(u"Rechercher une structure", u"Search for a structure");
    using Feed = PagedFeed<Structure, StructureFilters>;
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
    spec.stats = [this] {
        return heroStats();
    };
    spec.busy = [structures] {
        return structures->state().isImporting || structures->state().isDownloading;
    };
    spec.referentialFiles = referentialFilesOf(
        structures, &StructuresNotifier::importStructures,
        {ShellIcons::icon(ShellGlyph::description, Qt::white),
         ShellIcons::icon(ShellGlyph::fileUpload, Qt::white),
         l10n().twin(u"Importer des structures", u"Import structures"),
         {l10n().twin(u"Import terminé", u"Import complete"),
          l10n().twin(u" structure(s) créée(s)", u" structure(s) created"),
          l10n().twin(u" structure(s) mise(s) à jour", u" structure(s) updated")},
         kTemplateName,
         QStringLiteral("structures")},
        deps_);
    spec.referentialFiles->templatePermission = creates;
    spec.referentialFiles->importPermission = creates;
    spec.referentialFiles->exportPermission = permissionOf(StructureAbility::read).toString();
    spec.notice = noticeThrough(bars, SnackBarKind::success, SnackBarKind::error);
    spec.abilities = abilitiesOf(deps_.session);

    spec.feed = structuresFeed(structures);
    spec.key = [](const Structure& s) {
        return ListKey(s.id.value_or(0));
    };
    spec.columns = {
        StructureColumn::text(
            QStringLiteral("CODE"), {0, 120}, [](const Structure& s) { return s.code; }, true)
            .keptWhole(),
        StructureColumn::text(l10n().twin(u"NOM DE L'ÉTABLISSEMENT", u"ESTABLISHMENT NAME"),
                              {4, 200}, [](const Structure& s) { return s.libelle; }),
        StructureColumn::chip(QStringLiteral("TYPE"), {0, 132},
                              [](const Structure& s) {
                                  return ListChip{StructureL10n::typeLabel(l10n(), s.type),
                                                  StructureTypeStyle::of(s.type).colour};
                              }),
        StructureColumn::text(l10n().twin(u"LOCALITÉ", u"LOCALITY"), {0, 110, 2},
                              [](const Structure& s) { return structureOrDash(s.ville); }),
        StructureColumn::twoLine(l10n().twin(u"AGENT QELT", u"QELT AGENT"), {3, 140, 1},
                                 agentLines),
        StructureColumn::text(
            l10n().twin(u"CHEF DE STRUCTURE", u"HEAD OF STRUCTURE"), {2, 120, 3},
            [](const Structure& s) { return structureOrDash(s.responsableNom); }, true),
        StructureColumn::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 96},
                              [](const Structure& s) {
                                  return codedChip(structureStatuses, structureStatusOf(s.actif));
                              }),
    };
    ListScreenRowAction<Structure> details =
        ListScreenActions::details<Structure>([this](const Structure& s) { showDetail(s); });
    details.inCards = false;
    spec.rowActions = {
        details,
        ListScreenActions::edit<Structure>([this](const Structure& s) { openForm(s); }, edits),
        ListScreenActions::remove<Structure>([this](const Structure& s) { confirmArchive(s); },
                                             removes),
    };
    spec.card.content = [](const Structure& s) {
        return StructureCard::content(l10n(), s);
    };
    spec.card.height = 132;
    spec.open = [this](const Structure& s) {
        showDetail(s);
    };
    // Archiving runs behind the save dialog, which says how it went.
    spec.deletion = ListScreenDeletion<Structure>{
        archiveQuestion,
        [structures](const Structure& s) { return structures->remove(*s.id); },
        l10n().twin(u"Structure archivée", u"Structure archived"),
        true,
        l10n().twin(u"Impossible de supprimer la structure", u"Unable to delete the structure"),
        [](const Structure& s) {
            return s.id.has_value();
        }};
    build(std::move(spec));

    technician_ = new StructureTechnicianView(
        {[this] { goBack(); }, [this] { reload(); }, [this](const QString& c) { copyCode(c); },
         [this](const QString& n) { openLink(QStringLiteral("tel"), n); },
         [this](const QString& a) {
             openLink(QStringLiteral("mailto"), a);
         }});
    setStandIn(technician_);
    showItems();
}

void StructureListPage::showItems() {
    ListScreen<Structure>::showItems();
    if (!technician_) {
        return;
    }
    // A technician sees their own structure, whatever the permissions.
    showStandIn(isTechnician());
    if (isTechnician()) {
        const StructureList::State& s = deps_.structures->list()->state();
        technician_->show(
            s.items.isEmpty() ? std::nullopt : std::optional<Structure>(s.items.first()),
            s.isLoading, session_);
    }
}

QList<ListPageHeroStat> StructureListPage::heroStats() const {
    const StructuresState& s = deps_.structures->state();
    const int total = s.stats ? s.stats->total : deps_.structures->list()->state().total;
    if (!s.stats && total == 0) {
        return {};
    }
    QList<ListPageHeroStat> stats{
        {structuresIcon(Qt::white), QStringLiteral("structure(s)"), QString::number(total)}};
    if (s.stats) {
        stats.append({AppIcons::icon(AppIcon::checkCircle, Qt::white),
                      l10n().twin(u"actives", u"active"), QString::number(s.stats->actifs)});
        if (s.stats->inactifs > 0) {
            stats.append({AppIcons::icon(AppIcon::cancel, Qt::white),
                          l10n().twin(u"inactives", u"inactive"),
                          QString::number(s.stats->inactifs)});
        }
        for (const StructureType type :
             {StructureType::etablissement, StructureType::service, StructureType::direction}) {
            const QString code = structureTypes.wire(type);
            if (const int count = s.stats->countForType(code); count > 0) {
                stats.append({StructureTypeStyle::iconOf(code, Qt::white),
                              structureTypes.label(type), QString::number(count)});
            }
        }
    }
    return stats;
}

void StructureListPage::downloadTemplate() {
    importer()->runTemplate();
}

void StructureListPage::importFile() {
    importer()->run(this);
}

void StructureListPage::copyCode(const QString& code) {
    QGuiApplication::clipboard()->setText(code);
    notice(l10n().twin(u"Code copié dans le presse-papiers", u"Code copied to clipboard"), false);
}

void StructureListPage::openLink(const QString& scheme, const QString& target) {
    QUrl url;
    url.setScheme(scheme);
    url.setPath(target.trimmed());
    if (url.isValid() && !target.trimmed().isEmpty() && openUrl_) {
        openUrl_(url);
    }
}

StructureDetailSheet* StructureListPage::openSheet() const {
    return sheet_ && !sheet_->isDismissed() ? qobject_cast<StructureDetailSheet*>(sheet_->panel())
                                            : nullptr;
}

void StructureListPage::showDetail(const Structure& structure) {
    if (sheet_) {
        sheet_->dismiss();
    }
    QPointer<StructureListPage> self(this);
    const auto afterClosing = [self](std::function<void(StructureListPage*)> then) {
        return [self, then] {
            if (!self || !self->sheet_) {
                return;
            }
            ModalOverlay* overlay = self->sheet_;
            QObject::connect(
                overlay, &ModalOverlay::closed, self,
                [self, then] {
                    if (self) {
                        then(self);
                    }
                },
                Qt::SingleShotConnection);
            overlay->dismiss();
        };
    };
    StructureDetailSheet::Actions actions;
    actions.close = [self] {
        if (self && self->sheet_) {
            self->sheet_->dismiss();
        }
    };
    actions.edit =
        afterClosing([structure](StructureListPage* page) { page->openForm(structure); });
    actions.remove =
        afterClosing([structure](StructureListPage* page) { page->confirmArchive(structure); });
    actions.copyCode = [self](const QString& code) {
        if (self) {
            self->copyCode(code);
        }
    };
    actions.call = [self](const QString& number) {
        if (self) {
            self->openLink(QStringLiteral("tel"), number);
        }
    };
    actions.mail = [self](const QString& address) {
        if (self) {
            self->openLink(QStringLiteral("mailto"), address);
        }
    };
    auto* sheet = new StructureDetailSheet(
        structure, may(permissionOf(StructureAbility::edit).toString()),
        may(permissionOf(StructureAbility::remove).toString()), std::move(actions));
    ModalOverlay::Options options;
    options.maxWidth = 680;
    options.maxHeightShare = 0.92;
    sheet_ = ModalOverlay::open(this, sheet, options);
}

void StructureListPage::openForm(std::optional<Structure> structure) {
    runForm(std::move(structure));
}

QCoro::Task<void> StructureListPage::runForm(std::optional<Structure> structure) {
    QPointer<StructureListPage> self(this);
    const bool national = session_ && session_->isNationalUser();
    const bool creating = !structure.has_value();
    const OpenForm open = openForm_;
    const bool saved = co_await open(this, national, std::move(structure));
    if (!self || !saved) {
        co_return;
    }
    self->notice(
        creating ? l10n().twin(u"Structure créée avec succès", u"Structure created successfully")
                 : l10n().twin(u"Structure mise à jour", u"Structure updated"),
        false);
}

ConfirmQuestion StructureListPage::archiveQuestion(const Structure& structure) {
    return {l10n().twin(u"Supprimer la structure", u"Delete structure"),
            l10n().twin(u"Archiver « ", u"Archive \"") + structure.libelle +
                l10n().twin(u" » ? Elle n'apparaîtra plus dans les listes.",
                            u"\"? It will no longer appear in lists."),
            l10n().twin(u"Supprimer", u"Delete")};
}
