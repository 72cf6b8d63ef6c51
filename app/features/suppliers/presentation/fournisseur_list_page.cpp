#include "features/suppliers/presentation/fournisseur_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/structures/presentation/structure_l10n.h"
#include "features/suppliers/domain/supplier_abilities.h"
#include "features/suppliers/presentation/fournisseur_card.h"
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/navigation/app_paths.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace {

using TableCol = TableColumn<Fournisseur>;
using Col = FournisseurListPage::Column;

const QColor kBrand = QColor(0x0B, 0x6E, 0x4F);
const QColor kOrange = QColor(0xF7, 0x7F, 0x00);
constexpr int kCompactWidth = 1200;

QIcon storeIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::store, colour);
}

QString orDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? text->trimmed() : QStringLiteral("\u2014");
}

ListChip statusChip(bool actif) {
    return {StructureL10n::statusLabel(l10n(), actif),
            QColor::fromRgba(actif ? StructureColours::kActive : StructureColours::kInactive)};
}

FournisseurListPage::OpenForm dialogForm() {
    return [](QWidget* parent, std::shared_ptr<FournisseursNotifier> fournisseurs,
              std::optional<Fournisseur> fournisseur) {
        return showFournisseurFormDialog(parent, std::move(fournisseurs), std::move(fournisseur));
    };
}

}  // namespace

QList<Col> FournisseurListPage::columnsFor(int tableWidth, bool withActions) {
    QList<Col> columns{Col::name};
    if (tableWidth >= 900) {
        columns.append(Col::contact);
    }
    if (tableWidth >= 1040) {
        columns.append(Col::phone);
    }
    if (tableWidth >= 1240) {
        columns.append(Col::email);
    }
    columns.append({Col::linked, Col::status});
    if (withActions) {
        columns.append(Col::actions);
    }
    return columns;
}

QList<Fournisseur> FournisseurListPage::visible(const QList<Fournisseur>& all,
                                                std::optional<bool> actif) {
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

ConfirmQuestion FournisseurListPage::deleteQuestion(const Fournisseur& f) {
    return {l10n().twin(u"Supprimer le fournisseur", u"Delete supplier"),
            l10n().twin(u"Supprimer « ", u"Delete \"") + f.nom +
                l10n().twin(u" » ? Le fournisseur reste lié aux équipements existants.",
                            u"\"? The supplier remains linked to existing equipment."),
            l10n().twin(u"Supprimer", u"Delete")};
}

FournisseurListPage::FournisseurListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("fournisseurListPage"));
    openForm_ = dialogForm();
    confirm_ = askConfirmation;
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(l10n().twin(u"Fournisseurs", u"Suppliers"));
    layout->addWidget(scaffold_);
    snackBar_ = new InlineSnackBar(this);

    buildHero();
    scaffold_->setFilterBar(buildFilters());
    buildList();
    scaffold_->setOnRetry([this] { reload(); });
    scaffold_->setOnBack([this] { goBack(); });
    // Full-window pages name their way back "backButton", as the application looks for it.
    if (auto* back = scaffold_->hero()->findChild<QAbstractButton*>(QStringLiteral("heroBack"))) {
        back->setObjectName(QStringLiteral("backButton"));
    }
    deps_.fournisseurs->listen(this, [this](const FournisseursState&) { render(); });
    if (deps_.session) {
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            applyRights();
            render();
        });
    }
    applyRights();
    render();
    QPointer<FournisseurListPage> guard(this);
    QTimer::singleShot(0, this, [guard] {
        if (guard) {
            guard->reload();
        }
    });
}

FournisseurListPage::~FournisseurListPage() = default;

bool FournisseurListPage::can(SupplierAbility ability) const {
    return session_ && session_->may(ability);
}

void FournisseurListPage::reload() {
    deps_.fournisseurs->load();
}

void FournisseurListPage::goBack() {
    if (!deps_.navigator) {
        return;
    }
    if (deps_.navigator->canPop()) {
        deps_.navigator->pop();
    } else {
        deps_.navigator->go(AppPaths::settings());
    }
}

void FournisseurListPage::buildHero() {
    scaffold_->setSubtitle(l10n().twin(
        u"Référentiel des fournisseurs d'équipements \u2014 utilisé par le module Équipements",
        u"Equipment suppliers directory \u2014 used by the Equipment module"));
    scaffold_->setLeadingIcon(storeIcon(kBrand));
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    addButton_ = new QPushButton(AppIcons::icon(AppIcon::add, Qt::white),
                                 l10n().twin(u"Ajouter un fournisseur", u"Add a supplier"));
    addButton_->setObjectName(QStringLiteral("addFournisseurButton"));
    addButton_->setCursor(Qt::PointingHandCursor);
    addButton_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                       " border-radius: 10px; min-height: 40px; padding: 0 16px;"
                       " font-weight: 600; }"
                       "QPushButton:hover { background-color: %2; }"
                       "QPushButton:disabled { background-color: %3; }")
            .arg(kOrange.name(), kOrange.lighter(110).name(), kOrange.lighter(140).name()));
    connect(addButton_, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    row->addWidget(addButton_);
    scaffold_->setActions(actions);
}

QWidget* FournisseurListPage::buildFilters() {
    filterBar_ = new FilterBar(l10n().twin(u"Rechercher un fournisseur", u"Search a supplier"));
    statusChoice_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Tous les statuts", u"All statuses"),
                         {{StructureL10n::statusLabel(l10n(), true), true},
                          {StructureL10n::statusLabel(l10n(), false), false}}));
    statusChoice_->setToolTip(l10n().twin(u"Statut", u"Status"));
    // The search goes to the server (the notifier keeps it trimmed, a blank one clears it); the
    // status only filters what is loaded.
    const std::weak_ptr<FournisseursNotifier> weak = deps_.fournisseurs;
    filterBar_->setOnSearch([weak](const QString& text) {
        if (auto notifier = weak.lock()) {
            notifier->load(text);
        }
    });
    statusChoice_->setOnChanged([this](const std::optional<QVariant>& value) {
        setActifFilter(value ? std::optional<bool>(value->toBool()) : std::nullopt);
    });
    filterBar_->setOnReset([this] { resetFilters(); });
    return filterBar_;
}

void FournisseurListPage::setActifFilter(std::optional<bool> actif) {
    actifFilter_ = actif;
    statusChoice_->setValue(actif ? std::optional<QVariant>(*actif) : std::nullopt);
    render();
}

void FournisseurListPage::resetFilters() {
    filterBar_->setSearchText(QString());
    actifFilter_.reset();
    statusChoice_->setValue(std::nullopt);
    render();
    deps_.fournisseurs->load(QString());
}

void FournisseurListPage::buildList() {
    model_ = new ListModel<Fournisseur>(
        [](const Fournisseur& f) { return ListKey(f.id.value_or(0)); }, this);
    ListCardSpec<Fournisseur> card;
    card.content = [](const Fournisseur& f) {
        return FournisseurCard::content(l10n(), f);
    };
    // While a deletion runs the cards offer nothing.
    card.actions = {
        {{AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
          &ColorScheme::primary},
         [this](const Fournisseur& f) { openForm(f); },
         [this](const Fournisseur&) {
             return can(SupplierAbility::edit) && !deletingId_;
         }},
        {{AppIcons::icon(AppIcon::deleteOutline, Qt::black), l10n().twin(u"Supprimer", u"Delete"),
          &ColorScheme::error},
         [this](const Fournisseur& f) { confirmDelete(f); },
         [this](const Fournisseur&) {
             return can(SupplierAbility::remove) && !deletingId_;
         }},
    };
    card.height = 128;
    model_->setCard(card);
    content_ = new ListContent(model_);
    content_->installEventFilter(this);
    scaffold_->setContent(content_);

    empty_ = new PremiumEmptyState(
        PremiumEmptyStateType::empty, storeIcon(Qt::black),
        l10n().twin(u"Aucun fournisseur", u"No supplier"),
        l10n().twin(u"Aucun fournisseur enregistré pour le moment.\nAjoutez un fournisseur pour "
                    u"l'associer aux équipements.",
                    u"No supplier registered yet.\nAdd a supplier to link it to equipment."));
    scaffold_->setEmptyState(empty_);
}

bool FournisseurListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) {
        applyColumns(false);
    }
    return QWidget::eventFilter(watched, event);
}

void FournisseurListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A compact window shows the add action as an icon alone.
    const bool compact = event->size().width() < kCompactWidth;
    addButton_->setText(compact ? QString()
                                : l10n().twin(u"Ajouter un fournisseur", u"Add a supplier"));
}

void FournisseurListPage::applyColumns(bool force) {
    const bool edit = can(SupplierAbility::edit);
    const bool remove = can(SupplierAbility::remove);
    const QList<Col> ids = columnsFor(content_->width(), edit || remove);
    QString key;
    for (const Col id : ids) {
        key += QString::number(static_cast<int>(id));
    }
    key += QStringLiteral("/%1%2").arg(edit).arg(remove);
    if (!force && key == columnsKey_) {
        return;
    }
    columnsKey_ = key;
    columns_ = ids;
    QList<RowAction<Fournisseur>> actions;
    if (edit) {
        // Editing stays open while a deletion runs.
        actions.append({{AppIcons::icon(AppIcon::edit, Qt::black),
                         l10n().twin(u"Modifier", u"Edit"), &ColorScheme::primary},
                        [this](const Fournisseur& f) {
                            openForm(f);
                        }});
    }
    if (remove) {
        actions.append({{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                         l10n().twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                        [this](const Fournisseur& f) { confirmDelete(f); },
                        [this](const Fournisseur&) {
                            return !deletingId_;
                        }});
    }
    const int buttons = static_cast<int>(actions.size());
    QList<TableCol> columns;
    for (const Col id : ids) {
        switch (id) {
            case Col::name:
                columns.append(TableCol::text(l10n().twin(u"NOM", u"NAME"), {4, 160},
                                              [](const Fournisseur& f) { return f.nom; }));
                break;
            case Col::contact:
                columns.append(TableCol::text(
                    QStringLiteral("CONTACT"), {2, 120},
                    [](const Fournisseur& f) { return orDash(f.contact); }, true));
                break;
            case Col::phone:
                columns.append(TableCol::text(
                    l10n().twin(u"TÉLÉPHONE", u"PHONE"), {2, 120},
                    [](const Fournisseur& f) { return orDash(f.telephone); }, true));
                break;
            case Col::email:
                columns.append(TableCol::text(
                    QStringLiteral("EMAIL"), {2, 160},
                    [](const Fournisseur& f) { return orDash(f.email); }, true));
                break;
            case Col::linked:
                columns.append(TableCol::text(
                    l10n().twin(u"ÉQUIPEMENTS LIÉS", u"LINKED EQUIPMENT"), {0, 140},
                    [](const Fournisseur& f) { return QString::number(f.equipementsCount); }));
                break;
            case Col::status:
                columns.append(
                    TableCol::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 100},
                                   [](const Fournisseur& f) { return statusChip(f.actif); }));
                break;
            case Col::actions:
                columns.append(TableCol::actions(QStringLiteral("ACTIONS"),
                                                 {0, buttons * 48 + (buttons - 1) * 8 + 16},
                                                 actions));
                break;
        }
    }
    model_->setColumns(columns);
}

void FournisseurListPage::applyRights() {
    const bool creates = can(SupplierAbility::create);
    addButton_->setVisible(creates);
    addButton_->parentWidget()->setVisible(creates);
    if (creates) {
        empty_->setAction(
            l10n().twin(u"Ajouter un fournisseur", u"Add a supplier"),
            [this] { openForm(std::nullopt); }, AppIcons::icon(AppIcon::add, Qt::black));
    } else {
        empty_->setAction(QString(), nullptr);
    }
    applyColumns(true);
    model_->refresh();
}

void FournisseurListPage::render() {
    const FournisseursState& s = deps_.fournisseurs->state();
    const QList<Fournisseur> shown = visible(s.fournisseurs, actifFilter_);
    model_->setItems(shown);
    ListBodyState body;
    body.isLoading = s.isLoading && s.fournisseurs.isEmpty();
    // A failure over a list still shown leaves the list.
    if (s.errorMessage && s.fournisseurs.isEmpty()) {
        body.error = *s.errorMessage;
    }
    body.isEmpty = shown.isEmpty();
    scaffold_->setBodyState(body);

    const bool busy = s.isSaving || s.isLoading;
    addButton_->setEnabled(!busy);
    addButton_->setToolTip(busy ? l10n().twin(u"Opération en cours…", u"Operation in progress…")
                                : l10n().twin(u"Ajouter un fournisseur", u"Add a supplier"));
    filterBar_->setResetVisible(s.search.has_value() || actifFilter_.has_value());

    // The counts are over everything loaded, whatever the status filter shows.
    if (s.fournisseurs.isEmpty()) {
        scaffold_->setStats({});
        return;
    }
    QList<ListPageHeroStat> stats{{storeIcon(Qt::white),
                                   l10n().twin(u"fournisseur(s)", u"supplier(s)"),
                                   QString::number(s.fournisseurs.size())}};
    if (const int actifs = s.totalActifs(); actifs > 0) {
        stats.append({AppIcons::icon(AppIcon::checkCircle, Qt::white),
                      l10n().twin(u"actifs", u"active"), QString::number(actifs)});
    }
    if (const int inactifs = s.totalInactifs(); inactifs > 0) {
        stats.append({AppIcons::icon(AppIcon::cancel, Qt::white),
                      l10n().twin(u"inactifs", u"inactive"), QString::number(inactifs)});
    }
    scaffold_->setStats(stats);
}

void FournisseurListPage::notice(const QString& text, bool error) {
    snackBar_->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::success);
}

void FournisseurListPage::openForm(std::optional<Fournisseur> fournisseur) {
    runForm(std::move(fournisseur));
}

QCoro::Task<void> FournisseurListPage::runForm(std::optional<Fournisseur> fournisseur) {
    QPointer<FournisseurListPage> self(this);
    const OpenForm open = openForm_;
    const FournisseurFormEnding ending =
        co_await open(this, deps_.fournisseurs, std::move(fournisseur));
    if (!self) {
        co_return;
    }
    if (ending.saved) {
        self->notice(l10n().twin(u"Fournisseur enregistré", u"Supplier saved"), false);
    } else if (ending.failure) {
        // A save that failed after its form was closed: its words are said here.
        self->notice(*ending.failure, true);
    }
}

void FournisseurListPage::confirmDelete(const Fournisseur& fournisseur) {
    runDelete(fournisseur);
}

QCoro::Task<void> FournisseurListPage::runDelete(Fournisseur fournisseur) {
    // One deletion at a time, whichever control asked.
    if (deletingId_ || !fournisseur.id) {
        co_return;
    }
    QPointer<FournisseurListPage> self(this);
    const ConfirmSeam confirm = confirm_;
    const bool yes = co_await confirm(this, deleteQuestion(fournisseur));
    if (!self || !yes || self->deletingId_) {
        co_return;
    }
    const int id = *fournisseur.id;
    const std::shared_ptr<FournisseursNotifier> fournisseurs = deps_.fournisseurs;
    deletingId_ = id;
    model_->refresh();
    const Result<void> removed = co_await fournisseurs->remove(id);
    if (!self) {
        co_return;
    }
    if (!removed) {
        self->notice(removed.error().message(), true);
    } else {
        self->notice(l10n().twin(u"Fournisseur supprimé", u"Supplier deleted"), false);
    }
    self->deletingId_.reset();
    self->model_->refresh();
}
