#include "features/tickets/presentation/ticket_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "core/time/clock.h"
#include "features/auth/domain/access_policy.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/domain/ticket_abilities.h"
#include "features/tickets/presentation/ticket_badges.h"
#include "features/tickets/presentation/ticket_card.h"
#include "features/tickets/presentation/ticket_glyphs.h"
#include "features/tickets/ticket_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "shared/components/table_column.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/bulk_runner.h"
#include "shared/kit/paged_list_binding.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Bind = PagedListBinding<Ticket, TicketFilters>;
using Column = TableColumn<Ticket>;

QString idText(const Ticket& t) {
    return t.id ? QString::number(*t.id) : QStringLiteral("...");
}

QString dateText(const Ticket& t, const QString& format) {
    return t.dateCreation ? t.dateCreation->toLocalTime().toString(format) : QString();
}

ListChip statusChip(const Ticket& t) {
    return TicketBadges::status(t.statut);
}

ListChip priorityChip(const Ticket& t) {
    return TicketBadges::priority(t.priorite);
}

ListChip categoryChip(const Ticket& t) {
    return TicketBadges::category(t.categorie);
}

// Every chip of one kind, for its column to show the widest whole: the text columns take what
// the table has left.
template <typename Enum, std::size_t N>
QList<ListChip> allTicketChips(const CodedValues<Enum, N>& values, ListChip (*chipOf)(Enum)) {
    QList<ListChip> chips;
    for (const CodedValue<Enum>& row : values) {
        chips.append(chipOf(row.value));
    }
    return chips;
}

// A banner action in the hero's white glass.
QPushButton* heroButton(const QString& text, const QIcon& icon) {
    auto* button = new QPushButton(icon, text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgba(255,255,255,46); color: white; font-weight: 600;"
        " border: 1px solid rgba(255,255,255,90); border-radius: 10px; min-height: 38px;"
        " padding: 0 16px; }"
        "QPushButton:hover { background-color: rgba(255,255,255,70); }"));
    return button;
}

// The status chips: outlined and muted, or tinted in the primary colour when chosen.
QString chipStyle(const ColorScheme& c) {
    return QStringLiteral(
               "QPushButton { border: 1px solid %1; border-radius: 14px; padding: 0 14px;"
               " min-height: 28px; max-height: 28px; font-size: 12px; font-weight: 400;"
               " color: %2; background: transparent; }"
               "QPushButton:hover { background: %4; }"
               "QPushButton:checked { border-color: %3; color: %5; font-weight: 600;"
               " background: %4; }")
        .arg(c.outline.name(), c.onSurfaceVariant.name(), c.primary.name(),
             c.primaryContainer.name(), c.onPrimaryContainer.name());
}

// One deletion, holding the notifier until it ends: how it ended, for the dialog to say it.
QCoro::Task<Result<void>> ticketDeletion(std::shared_ptr<TicketNotifier> tickets, int id) {
    Result<void> done = co_await tickets->deleteTicket(id);
    co_return done;
}

// The operations bound to the page, built outside coroutine bodies.
BulkRunner::Operation deletionOf(std::shared_ptr<TicketNotifier> tickets) {
    return [tickets](ListKey key) {
        return ticketDeletion(tickets, static_cast<int>(key));
    };
}

SaveAction singleDeletion(std::shared_ptr<TicketNotifier> tickets, int id) {
    return [tickets, id] {
        return ticketDeletion(tickets, id);
    };
}

// The words of a refused deletion: the server's, as the failure carries them.
std::optional<QString> ticketDeletionFailure(const Failure& failure) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString message = failure.message();
    return l10n.twin(u"Échec de la suppression : ", u"Delete failed: ") +
           (message.isEmpty() ? l10n.twin(u"erreur inconnue", u"unknown error") : message);
}

}  // namespace

int TicketListPage::pageCount(int total) {
    return total <= 0 ? 0 : (total + TicketRepository::kPageSize - 1) / TicketRepository::kPageSize;
}

TicketListPage::TicketListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), list_(deps_.tickets->list()) {
    setObjectName(QStringLiteral("ticketListPage"));
    if (!deps_.save) {
        deps_.save = FileExport::temporaryFolder();
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    bulk_ = new BulkRunner(&selection_, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(l10n.twin(u"Tickets d'assistance", u"Support tickets"));
    scaffold_->setSubtitle(l10n.twin(u"Guichet unique digital — Suivi des incidents et demandes",
                                     u"Digital single window — Incident and request tracking"));
    scaffold_->setLeadingIcon(ShellIcons::icon(ShellGlyph::ticket, QColor(0x1E, 0x8E, 0x5A)));
    layout->addWidget(scaffold_);

    scaffold_->setActions(buildActions());
    scaffold_->setFilterBar(buildFilters());
    buildSelectionBar();
    buildList();

    pagination_ =
        new PaginationBar(QStringLiteral("ticket(s)"), [this](int page) { list_->goToPage(page); });
    scaffold_->setFooter(pagination_);
    scaffold_->setOnRetry([this] { deps_.tickets->loadTickets(); });
    auto* empty =
        new PremiumEmptyState(PremiumEmptyStateType::empty,
                              ShellIcons::icon(ShellGlyph::ticket, QColor(0x1E, 0x8E, 0x5A)),
                              l10n.twin(u"Aucun ticket trouvé", u"No ticket found"),
                              l10n.twin(u"Créez un nouveau ticket pour commencer",
                                        u"Create a new ticket to get started"));
    scaffold_->setEmptyState(empty);

    connect(scaffold_, &ListPageScaffold::desktopChanged, this,
            [this](bool desktop) { category_->setVisible(desktop); });
    category_->setVisible(scaffold_->isDesktop());

    list_->watch(this, [this](const TicketList::State& s) { render(s); });
    if (deps_.session) {
        deps_.session->listenSession(this,
                                     [this](const std::optional<UserSession>&) { renderRights(); });
    }
    renderRights();
    renderExporting();
}

TicketListPage::~TicketListPage() = default;

bool TicketListPage::mayCreate() const {
    return deps_.session &&
           AccessPolicy(deps_.session->currentSession()).may(TicketAbility::create);
}

bool TicketListPage::mayEdit() const {
    return deps_.session && AccessPolicy(deps_.session->currentSession()).may(TicketAbility::edit);
}

bool TicketListPage::mayDelete() const {
    return deps_.session &&
           AccessPolicy(deps_.session->currentSession()).may(TicketAbility::remove);
}

QWidget* TicketListPage::buildActions() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    FileExport::Dependencies exportDeps;
    const std::shared_ptr<TicketNotifier> tickets = deps_.tickets;
    exportDeps.download = [tickets](ExportFormat format) {
        const TicketFilters f = tickets->list()->state().filters;
        TicketExportQuery query{
            ExportFormats::code(format), f.statut, f.priorite, f.categorie, f.search, {}};
        return tickets->repository()->exportTickets(std::move(query));
    };
    exportDeps.fileBase = QStringLiteral("tickets");
    exportDeps.clock = deps_.clock;
    const FileExport::Texts texts{[](ExportFormat format, const QString&) {
                                      const AppLocalizations& t = AppLocalizations::current();
                                      return format == ExportFormat::pdf
                                                 ? t.twin(u"Point des tickets exporté en PDF",
                                                          u"Ticket overview exported as PDF")
                                                 : t.twin(u"Export CSV téléchargé",
                                                          u"CSV export downloaded");
                                  },
                                  [](ExportFormat, const Failure& failure) {
                                      return AppLocalizations::current().twin(
                                                 u"Erreur lors de l'export : ", u"Export error: ") +
                                             failure.message();
                                  }};
    exportDeps.texts = texts;
    QPointer<TicketListPage> self(this);
    exportDeps.notice = [self](const QString& text, bool isError) {
        if (self) {
            self->notify(text, isError);
        }
    };
    exportDeps.save = deps_.save;

    FileExport::Dependencies selectionDeps = exportDeps;
    selectionDeps.fileBase = QStringLiteral("tickets_selection");
    selectionDeps.download = [self, tickets](ExportFormat format) {
        TicketExportQuery query;
        query.format = ExportFormats::code(format);
        if (self) {
            for (ListKey key : self->selection_.keys()) {
                query.ids.append(static_cast<int>(key));
            }
        }
        return tickets->repository()->exportTickets(std::move(query));
    };
    selectionExport_ = new FileExport(selectionDeps, this);

    export_ = new ExportMenuButton({{ExportFormat::pdf, QStringLiteral("PDF"),
                                     l10n.twin(u"Point des tickets", u"Ticket overview")},
                                    {ExportFormat::csv, QStringLiteral("CSV"),
                                     l10n.twin(u"Virgule séparée", u"Comma separated")}},
                                   new FileExport(exportDeps));
    export_->setTexts(QString(), l10n.twin(u"Exporter", u"Export"));
    connect(export_->exporter(), &FileExport::busyChanged, this, [this] { renderExporting(); });
    connect(selectionExport_, &FileExport::busyChanged, this, [this] { renderExporting(); });
    row->addWidget(export_);

    auto* create = heroButton(l10n.twin(u"Nouveau ticket", u"New ticket"),
                              AppIcons::icon(AppIcon::add, Qt::white));
    create->setObjectName(QStringLiteral("newTicketButton"));
    create->setToolTip(l10n.twin(u"Nouveau ticket", u"New ticket"));
    connect(create, &QPushButton::clicked, this, [this] {
        if (deps_.navigator) {
            deps_.navigator->push(TicketPaths::create());
        }
    });
    connect(scaffold_, &ListPageScaffold::desktopChanged, create, [create](bool desktop) {
        create->setText(desktop ? AppLocalizations::current().twin(u"Nouveau ticket", u"New ticket")
                                : QString());
    });
    newTicket_ = create;
    row->addWidget(create);
    return actions;
}

QWidget* TicketListPage::buildFilters() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    filters_ = new FilterBar(l10n.twin(u"Rechercher...", u"Search..."));
    // Each "all" entry names its list: a drop-down shows no label of its own.
    status_ = filters_->addChoice(new FilterChoice(l10n.twin(u"Tous les statuts", u"All statuses"),
                                                   codedOptions(ticketStatuses)));
    status_->setToolTip(l10n.twin(u"Statut", u"Status"));
    priority_ = filters_->addChoice(new FilterChoice(
        l10n.twin(u"Toutes les priorités", u"All priorities"), codedOptions(ticketPriorities)));
    priority_->setToolTip(l10n.twin(u"Priorité", u"Priority"));
    category_ = filters_->addChoice(new FilterChoice(
        l10n.twin(u"Toutes les catégories", u"All categories"), codedOptions(ticketCategories)));
    category_->setToolTip(l10n.twin(u"Catégorie", u"Category"));
    Bind::search(filters_, list_, &TicketFilters::search);
    Bind::choice<QString>(status_, list_, &TicketFilters::statut);
    Bind::choice<QString>(priority_, list_, &TicketFilters::priorite);
    Bind::choice<QString>(category_, list_, &TicketFilters::categorie);
    Bind::reset(filters_, list_, [](const TicketFilters& f) { return f.isActive(); });
    column->addWidget(filters_);

    // The status chips: one tap sets the status filter ("Tous" clears it).
    auto* chipRow = new QWidget;
    auto* chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    chips_ = new QButtonGroup(this);
    chips_->setExclusive(true);
    const auto addChip = [&](const QString& text, std::optional<QString> value) {
        auto* chip = new QPushButton(text);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setProperty("statusValue", value ? QVariant(*value) : QVariant());
        chips_->addButton(chip);
        chips->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, value] { chooseStatus(value); });
    };
    addChip(l10n.twin(u"Tous", u"All"), std::nullopt);
    for (const CodedValue<TicketStatus>& s : ticketStatuses) {
        addChip(ticketStatuses.label(s.value, l10n), s.wire.toString());
    }
    chips->addStretch(1);
    column->addWidget(chipRow);
    applyChipColours();
    return box;
}

void TicketListPage::applyChipColours() {
    const QString style = chipStyle(ThemeColors::of(this));
    for (QAbstractButton* chip : chips_->buttons()) {
        chip->setStyleSheet(style);
    }
}

void TicketListPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && chips_ != nullptr) {
        applyChipColours();
    }
}

QList<QAbstractButton*> TicketListPage::statusChips() const {
    return chips_->buttons();
}

void TicketListPage::chooseStatus(const std::optional<QString>& value) {
    list_->updateFilters([&value](TicketFilters& f) { f.statut = value; });
}

void TicketListPage::buildSelectionBar() {
    const AppLocalizations& l10n = AppLocalizations::current();
    selectionBar_ = new SelectionBar(&selection_, [](int n) {
        return QString::number(n) +
               AppLocalizations::current().twin(u" sélectionné(s)", u" selected");
    });
    selectAll_ = selectionBar_->addSelectAll(
        AppIcons::icon(AppIcon::checkCircle, &ColorScheme::primary), [this] { return pageKeys(); });
    selectionPdf_ = selectionBar_->addAction(
        AppIcons::icon(AppIcon::pdfFile, &ColorScheme::error),
        l10n.twin(u"Exporter la sélection en PDF", u"Export selection as PDF"),
        [this] { selectionExport_->run(ExportFormat::pdf); });
    selectionPdf_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    selectionPdf_->setToolTip(
        l10n.twin(u"Exporter la sélection en PDF", u"Export selection as PDF"));
    selectionDelete_ = selectionBar_->addAction(
        AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
        l10n.twin(u"Supprimer la sélection", u"Delete selection"), [this] { deleteSelection(); },
        true);
    selectionDelete_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    selectionDelete_->setToolTip(l10n.twin(u"Supprimer la sélection", u"Delete selection"));
    connect(bulk_, &BulkRunner::runningChanged, selectionBar_, &SelectionBar::setBusy);
    scaffold_->setSelectionBar(selectionBar_);
    // Shown only while something is ticked (the frame shows what it is given).
    selectionBar_->setVisible(!selection_.isEmpty());
}

void TicketListPage::buildList() {
    const AppLocalizations& l10n = AppLocalizations::current();
    model_ = new ListModel<Ticket>(
        [](const Ticket& t) { return t.id ? ListKey(*t.id) : ListKey(-1); }, this);
    const RowAction<Ticket> view{
        {AppIcons::icon(AppIcon::visibility, Qt::black),
         l10n.twin(u"Voir la fiche", u"View details"), &ColorScheme::primary},
        [this](const Ticket& t) {
            open(t);
        }};
    const RowAction<Ticket> editAction{{AppIcons::icon(AppIcon::edit, Qt::black),
                                        l10n.twin(u"Modifier", u"Edit"), &ColorScheme::primary},
                                       [this](const Ticket& t) { edit(t); },
                                       [this](const Ticket&) {
                                           return mayEdit();
                                       }};
    const RowAction<Ticket> removeAction{{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                                          l10n.twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                                         [this](const Ticket& t) { deleteOne(t); },
                                         [this](const Ticket&) {
                                             return mayDelete();
                                         }};
    model_->setColumns({
        Column::check(),
        Column::text(l10n.twin(u"N°", u"No."), {0, 56},
                     [](const Ticket& t) { return QLatin1Char('#') + idText(t); }),
        Column::text(l10n.twin(u"Sujet", u"Subject"), {4, 120},
                     [](const Ticket& t) { return t.sujet; }),
        Column::chip(l10n.twin(u"Catégorie", u"Category"),
                     {0, ListCellDelegate::chipColumnWidth(
                             allTicketChips(ticketCategories, TicketBadges::category))},
                     categoryChip),
        Column::chip(l10n.twin(u"Statut", u"Status"),
                     {0, ListCellDelegate::chipColumnWidth(
                             allTicketChips(ticketStatuses, TicketBadges::status))},
                     statusChip),
        Column::chip(l10n.twin(u"Priorité", u"Priority"),
                     {0, ListCellDelegate::chipColumnWidth(
                             allTicketChips(ticketPriorities, TicketBadges::priority))},
                     priorityChip),
        Column::text(l10n.twin(u"Technicien", u"Technician"), {3, 96},
                     [](const Ticket& t) { return t.technicienFullName(); }),
        Column::twoLine(l10n.twin(u"Agent QELT", u"QELT agent"), {3, 96},
                        [](const Ticket& t) {
                            return ListTwoLine{t.agentQeltNom.value_or(QString()),
                                               t.agentQeltContact.value_or(QString()),
                                               std::nullopt};
                        }),
        Column::text(QStringLiteral("Date"), {0, 104},
                     [](const Ticket& t) { return dateText(t, QStringLiteral("dd/MM/yyyy")); }),
        Column::actions(QStringLiteral("Actions"), {0, 104}, {view, editAction, removeAction}),
    });
    ListCardSpec<Ticket> card;
    card.paint = [](QPainter& painter, const QStyleOptionViewItem& option, const Ticket& t) {
        TicketCard::paint(painter, option, t);
    };
    card.actions = {
        {{TicketGlyphs::icon(TicketGlyph::moreVert), l10n.twin(u"Plus d'actions", u"More actions"),
          &ColorScheme::onSurfaceVariant},
         [this](const Ticket& t) {
             openCardMenu(t)->popup(QCursor::pos());
         }}};
    card.actionRects = [](const QRect& box, const Ticket&) {
        return QList<QRect>{TicketCard::menuButtonRect(box)};
    };
    card.height = TicketCard::kHeight;
    card.minWidth = TicketCard::kMinWidth;
    model_->setCard(card);
    model_->setCheckable([](const Ticket& t) { return t.id.has_value(); });
    model_->setOnOpen([this](const Ticket& t) { open(t); });
    model_->setSelection(&selection_);
    content_ = new ListContent(model_);
    scaffold_->setContent(content_);
}

QMenu* TicketListPage::openCardMenu(const Ticket& ticket) {
    QPointer<TicketListPage> self(this);
    std::function<void()> onDelete;
    if (mayDelete()) {
        onDelete = [self, ticket] {
            if (self) {
                self->deleteOne(ticket);
            }
        };
    }
    return TicketCard::menu(
        AppLocalizations::current(),
        [self, ticket] {
            if (self) {
                self->open(ticket);
            }
        },
        onDelete, this);
}

void TicketListPage::render(const TicketList::State& s) {
    model_->setItems(s.items);
    const bool failed = s.error.has_value() && s.items.isEmpty();
    scaffold_->setBodyState(
        {.isLoading = s.isLoading,
         .error = failed ? std::optional<QString>(s.error->message()) : std::nullopt,
         .isEmpty = s.items.isEmpty()});
    pagination_->setPage(s.page, pageCount(s.total), s.total);
    const std::optional<QString> status = s.filters.statut;
    for (QAbstractButton* chip : chips_->buttons()) {
        const QVariant value = chip->property("statusValue");
        chip->setChecked(status ? value.toString() == *status : !value.isValid());
    }
    selectionBar_->refreshSelectAll();
}

void TicketListPage::renderRights() {
    newTicket_->setVisible(mayCreate());
    selectionDelete_->setVisible(mayDelete());
    model_->refresh();
}

QList<ListKey> TicketListPage::pageKeys() const {
    QList<ListKey> keys;
    for (const Ticket& t : list_->state().items) {
        if (t.id) {
            keys.append(ListKey(*t.id));
        }
    }
    return keys;
}

void TicketListPage::renderExporting() {
    const bool busy = export_->exporter()->isBusy() || selectionExport_->isBusy();
    export_->setEnabled(!busy);
    selectionPdf_->setEnabled(!busy && !bulk_->isRunning());
}

void TicketListPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::success);
    }
}

void TicketListPage::open(const Ticket& ticket) {
    if (deps_.navigator && ticket.id) {
        deps_.navigator->push(TicketPaths::detail(*ticket.id));
    }
}

void TicketListPage::edit(const Ticket& ticket) {
    if (deps_.navigator && ticket.id) {
        deps_.navigator->push(TicketPaths::edit(*ticket.id), ticket);
    }
}

QCoro::Task<void> TicketListPage::deleteOne(Ticket ticket) {
    if (!ticket.id) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString number = QString::number(*ticket.id);
    ConfirmQuestion question{l10n.twin(u"Supprimer ce ticket ?", u"Delete this ticket?"),
                             l10n.twin(u"Le ticket #", u"Ticket #") + number +
                                 QStringLiteral(" — ") + ticket.sujet +
                                 l10n.twin(u" sera supprimé.", u" will be deleted."),
                             l10n.twin(u"Supprimer", u"Delete")};
    SaveProgressOptions options;
    options.refusalMessage = ticketDeletionFailure;
    co_await confirmed_.run(this, std::move(question), singleDeletion(deps_.tickets, *ticket.id),
                            l10n.twin(u"Ticket supprimé", u"Ticket deleted"), std::move(options));
}

QCoro::Task<void> TicketListPage::deleteSelection() {
    if (selection_.isEmpty() || !mayDelete()) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString count = QString::number(selection_.count());
    ConfirmQuestion question{
        l10n.twin(u"Supprimer ", u"Delete ") + count + l10n.twin(u" ticket(s) ?", u" ticket(s)?"),
        l10n.twin(u"Les tickets sélectionnés seront supprimés.",
                  u"The selected tickets will be deleted."),
        l10n.twin(u"Supprimer", u"Delete")};
    BulkTexts texts{
        [](int done) {
            return QString::number(done) + AppLocalizations::current().twin(
                                               u" ticket(s) supprimé(s)", u" ticket(s) deleted");
        },
        [](int done, int failed) {
            const AppLocalizations& t = AppLocalizations::current();
            return QString::number(done) + t.twin(u" supprimés, ", u" deleted, ") +
                   QString::number(failed) + t.twin(u" en échec", u" failed");
        },
        [](int done, int queued, int failed) {
            const AppLocalizations& t = AppLocalizations::current();
            QString text;
            if (done > 0) {
                text = QString::number(done) + t.twin(u" supprimés, ", u" deleted, ");
            }
            text += QString::number(queued) + t.twin(u" mis en file d'attente", u" queued");
            if (failed > 0) {
                text += QStringLiteral(", ") + QString::number(failed) +
                        t.twin(u" en échec", u" failed");
            }
            return text;
        }};
    co_await confirmed_.runBulk(this, std::move(question), bulk_, deletionOf(deps_.tickets),
                                std::move(texts));
}

void TicketListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loadedOnce_) {
        return;
    }
    loadedOnce_ = true;
    // After the first frame: the current filters and page, as the list state keeps them.
    QPointer<TicketListPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->deps_.tickets->loadTickets();
        }
    });
}
