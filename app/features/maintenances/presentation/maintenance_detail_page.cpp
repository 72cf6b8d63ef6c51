#include "features/maintenances/presentation/maintenance_detail_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "features/maintenances/presentation/maintenance_receipt_file.h"
#include "features/maintenances/presentation/widgets/maintenance_priority_badge.h"
#include "features/maintenances/presentation/widgets/maintenance_status_badge.h"
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"
#include "features/maintenances/presentation/widgets/maintenance_timeline.h"
#include "features/maintenances/presentation/widgets/receipt_preview.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/detail_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/write_run.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy HH:mm");
const QString kDash = QStringLiteral("—");
const QColor kWrenchGreen(0x0B, 0x6E, 0x4F);
constexpr int kDeleteDelayMs = 2000;

// A status change whose page went before the dialog confirmed: nothing was sent.
QCoro::Task<Result<void>> maintenanceStatusGone() {
    co_return fail(ServerFailure());
}

// The change's ending as the dialog's form reads it: the stored job is the page's business.
Result<void> asMaintenanceStatusEnding(const Result<Maintenance>& updated) {
    if (!updated) {
        return fail(updated.error());
    }
    return ok();
}

// A flat card with a thin border; the caller fills the layout it answers.
QFrame* section(const QString& name, int margin, QVBoxLayout** body) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setProperty("card", true);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(12);
    *body = column;
    return frame;
}

QHBoxLayout* titleRow(const QIcon& icon, const QString& title, qreal dpr) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* glyph = new QLabel;
    glyph->setPixmap(icon.pixmap(QSize(20, 20), dpr));
    row->addWidget(glyph);
    QLabel* text = StyledLabel::wrapped(title, "titleSmall");
    text->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(text, 1);
    return row;
}

// One label and value of the information grid, with its icon.
QWidget* infoTile(const QString& name, const QIcon& icon, const QString& label,
                  const QString& value, qreal dpr) {
    auto* tile = new QWidget;
    tile->setObjectName(name);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* glyph = new QLabel;
    glyph->setPixmap(icon.pixmap(QSize(18, 18), dpr));
    glyph->setFixedSize(18, 18);
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(StyledLabel::wrapped(label, "labelSmall", "muted"));
    QLabel* shown = StyledLabel::wrapped(value, "bodyMedium");
    shown->setObjectName(QStringLiteral("value"));
    shown->setStyleSheet(QStringLiteral("font-weight: 500;"));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return tile;
}

// Two tiles a row; the gap between them follows the grid's own width.
class InfoGrid : public QWidget {
  public:
    InfoGrid() {
        setObjectName(QStringLiteral("infoGrid"));
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setVerticalSpacing(16);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    }
    void addRow(QWidget* left, QWidget* right) {
        const int row = grid_->rowCount();
        if (right) {
            grid_->addWidget(left, row, 0);
            grid_->addWidget(right, row, 1);
        } else {
            grid_->addWidget(left, row, 0, 1, 2);
        }
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        grid_->setHorizontalSpacing(width() > 500 ? 24 : 12);
    }

  private:
    QGridLayout* grid_;
};

QString dated(const std::optional<QDateTime>& date) {
    return date ? date->toString(kDateFormat) : kDash;
}

QCoro::Task<MaintenanceReceiptPrinter::Outcome> systemPrint(QWidget* parent, QByteArray pdf) {
    return MaintenanceReceiptPrinter::print(parent, std::move(pdf));
}

}  // namespace

MaintenanceDetailPage::MaintenanceDetailPage(int id, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), id_(id), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("maintenanceDetailPage"));
    const AppLocalizations& l10n = AppLocalizations::current();
    desktop_ = ListPageScaffold::isDesktopOf(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new DetailFrame(l10n.twin(u"Maintenance introuvable", u"Maintenance not found"), this);
    layout->addWidget(frame_);
    frame_->setOnLoad([this] {
        started_ = true;
        if (deps_.maintenances) {
            deps_.maintenances->loadMaintenanceById(id_);
        }
    });
    if (deps_.maintenances) {
        deps_.maintenances->watch(this, [this](const MaintenanceState& s) { render(s); });
    }
    if (deps_.session) {
        deps_.session->listenSession(this,
                                     [this](const std::optional<UserSession>&) { rebuild(); });
    }
}

MaintenanceDetailPage::~MaintenanceDetailPage() = default;

void MaintenanceDetailPage::render(const MaintenanceState& state) {
    // Only this page's job: the shared state may still hold the one opened before.
    std::optional<Maintenance> job;
    if (started_ && state.selectedMaintenance && state.selectedMaintenance->id == id_) {
        job = state.selectedMaintenance;
    }
    DetailView view;
    view.started = started_;
    view.isLoading = state.isLoading && !job;
    view.hasItem = job.has_value();
    if (started_ && !job && !state.isLoading && state.error) {
        view.error = failureMessage(AppLocalizations::current(), *state.error);
    }
    const bool fromCache = job && state.selectedFromCache;
    if (job && (job != shown_ || fromCache != shownFromCache_)) {
        shown_ = job;
        shownFromCache_ = fromCache;
        frame_->setContent(buildContent(*job));
    } else if (!job) {
        shown_.reset();
        shownFromCache_ = false;
    }
    frame_->render(view);
}

ListPageHero* MaintenanceDetailPage::hero() const {
    return hero_;
}
QComboBox* MaintenanceDetailPage::statusSelector() const {
    return status_;
}
QPushButton* MaintenanceDetailPage::editButton() const {
    return edit_;
}
QPushButton* MaintenanceDetailPage::deleteButton() const {
    return delete_;
}
ModalOverlay* MaintenanceDetailPage::statusDialog() const {
    return statusDialog_ && !statusDialog_->isDismissed() ? statusDialog_.data() : nullptr;
}

bool MaintenanceDetailPage::may(MaintenanceAbility ability) const {
    if (!deps_.session) {
        return false;
    }
    const std::optional<UserSession> session = deps_.session->currentSession();
    return session && session->may(ability);
}

bool MaintenanceDetailPage::mayModify() const {
    return may(MaintenanceAbility::edit);
}

bool MaintenanceDetailPage::mayDelete() const {
    return may(MaintenanceAbility::remove);
}

QList<QWidget*> MaintenanceDetailPage::mainColumn() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : main_) {
        if (w) {
            out.append(w);
        }
    }
    return out;
}

QList<QWidget*> MaintenanceDetailPage::sideColumn() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : side_) {
        if (w) {
            out.append(w);
        }
    }
    return out;
}

void MaintenanceDetailPage::rebuild() {
    if (shown_) {
        frame_->setContent(buildContent(*shown_));
    }
}

void MaintenanceDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool desktop = ListPageScaffold::isDesktopOf(this);
    if (desktop != desktop_) {
        desktop_ = desktop;
        rebuild();
    }
}

void MaintenanceDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const bool desktop = ListPageScaffold::isDesktopOf(this);
    if (desktop != desktop_) {
        desktop_ = desktop;
        rebuild();
    }
}

void MaintenanceDetailPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Colours are taken from the theme when the content is built; rebuilt in the next turn, not
    // while the new theme's pass walks the widgets.
    if (event->type() == QEvent::PaletteChange && !restylePending_) {
        restylePending_ = true;
        QTimer::singleShot(0, this, [this] {
            restylePending_ = false;
            rebuild();
        });
    }
}

QWidget* MaintenanceDetailPage::buildContent(const Maintenance& job) {
    main_.clear();
    side_.clear();
    const int margin = desktop_ ? 32 : 16;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("maintenanceDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, margin);
    column->setSpacing(0);

    auto* heroHolder = new QVBoxLayout;
    heroHolder->setContentsMargins(QMargins(margin, margin, margin, 0) -
                                   QMargins(ListPageHero::kShadowMargins.left(),
                                            ListPageHero::kShadowMargins.top(),
                                            ListPageHero::kShadowMargins.right(), 0));
    heroHolder->addWidget(buildHeader(job));
    column->addLayout(heroHolder);
    if (shownFromCache_) {
        auto* noteHolder = new QVBoxLayout;
        noteHolder->setContentsMargins(margin, 12, margin, 0);
        noteHolder->addWidget(buildCacheNote());
        column->addLayout(noteHolder);
    }

    QWidget* info = buildInfo(job);
    QWidget* diagnostic = buildDiagnostic(job);
    QWidget* pieces = buildPieces(job);
    QWidget* actionsCard = buildActionsCard(job);
    auto* timelineCard = new QFrame;
    timelineCard->setObjectName(QStringLiteral("timelineCard"));
    timelineCard->setProperty("card", true);
    auto* timelineBody = new QVBoxLayout(timelineCard);
    timelineBody->setContentsMargins(20, 20, 20, 20);
    timelineBody->addWidget(new MaintenanceTimeline(job));
    QPointer<MaintenanceDetailPage> self(this);
    auto* preview = new ReceiptPreview(
        job,
        [self] {
            if (self) {
                self->generateReceipt();
            }
        },
        [self] {
            if (self) {
                self->printReceipt();
            }
        });
    if (shownFromCache_) {
        // Made by the server and never queued: a receipt needs the server to answer.
        const QString why =
            AppLocalizations::current().twin(u"Le reçu est fait par le serveur, hors d'atteinte",
                                             u"The receipt is made by the server, out of reach");
        for (QPushButton* button : {preview->generateButton(), preview->printButton()}) {
            if (button) {
                button->setEnabled(false);
                button->setToolTip(why);
            }
        }
    }
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("actionsDivider"));
    divider->setFrameShape(QFrame::HLine);
    QWidget* actionsRow = buildActionsRow(job);

    const auto place = [](QVBoxLayout* into, QList<QPointer<QWidget>>& record,
                          const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets) {
            if (w) {
                into->addWidget(w);
                record.append(w);
            }
        }
    };
    auto* body = new QHBoxLayout;
    body->setContentsMargins(margin, margin, margin, 0);
    body->setSpacing(24);
    auto* first = new QVBoxLayout;
    if (desktop_) {
        first->setSpacing(24);
        auto* second = new QVBoxLayout;
        second->setSpacing(24);
        place(first, main_, {info, diagnostic, pieces, divider, actionsRow});
        place(second, side_, {actionsCard, timelineCard, preview});
        first->addStretch(1);
        second->addStretch(1);
        body->addLayout(first, 3);
        body->addLayout(second, 2);
    } else {
        first->setSpacing(16);
        place(first, main_,
              {info, actionsCard, timelineCard, diagnostic, pieces, preview, divider, actionsRow});
        body->addLayout(first, 1);
    }
    column->addLayout(body);
    column->addStretch(1);
    return content;
}

QWidget* MaintenanceDetailPage::buildHeader(const Maintenance& job) {
    hero_ = new ListPageHero(job.numeroRecu.value_or(QStringLiteral("Maintenances")));
    const QString equipment = job.equipementLabel();
    if (!equipment.isEmpty()) {
        hero_->setSubtitle(equipment);
    }
    auto* icon = new HeroIconBox(ShellIcons::icon(ShellGlyph::build, kWrenchGreen));
    icon->setDesktop(desktop_);
    hero_->setLeading(icon);
    hero_->setDesktop(desktop_);
    QPointer<MaintenanceDetailPage> self(this);
    hero_->setOnBack([self] {
        if (self && self->deps_.navigator) {
            if (self->deps_.navigator->canPop()) {
                self->deps_.navigator->pop();
            } else {
                self->deps_.navigator->go(MaintenancePaths::list());
            }
        }
    });
    return hero_;
}

QWidget* MaintenanceDetailPage::buildInfo(const Maintenance& job) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& scheme = ThemeColors::island();
    const qreal dpr = devicePixelRatioF();
    QVBoxLayout* body = nullptr;
    QFrame* frame = section(QStringLiteral("infoSection"), 20, &body);
    body->setSpacing(20);

    auto* badges = new QHBoxLayout;
    badges->setSpacing(8);
    badges->addWidget(new MaintenanceStatusBadge(job.statut, true));
    badges->addWidget(new MaintenancePriorityBadge(job.priorite, true));
    badges->addStretch(1);
    if (job.cout) {
        QLabel* cost = StyledLabel::wrapped(MaintenanceFigures::amount(*job.cout), "labelLarge");
        cost->setObjectName(QStringLiteral("costChip"));
        cost->setWordWrap(false);
        cost->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2;"
                                           " border-radius: 12px; padding: 6px 12px;"
                                           " font-weight: 700; }")
                                .arg(scheme.primaryContainer.name(), scheme.primary.name()));
        badges->addWidget(cost);
    }
    body->addLayout(badges);

    const QColor muted = scheme.outline;
    auto* grid = new InfoGrid;
    const QString equipment = job.equipementLabel();
    grid->addRow(
        infoTile(QStringLiteral("depositor"), ShellIcons::icon(ShellGlyph::person, muted),
                 l10n.twin(u"Déposant", u"Depositor"), job.deposantNom, dpr),
        infoTile(QStringLiteral("department"), ShellIcons::icon(ShellGlyph::accountBalance, muted),
                 l10n.twin(u"Service", u"Department"), job.deposantService.value_or(kDash), dpr));
    grid->addRow(
        infoTile(QStringLiteral("equipment"), ShellIcons::icon(ShellGlyph::devices, muted),
                 l10n.twin(u"Équipement", u"Equipment"),
                 equipment.isEmpty() ? l10n.twin(u"N/R", u"N/A") : equipment, dpr),
        infoTile(QStringLiteral("inventory"), ShellIcons::icon(ShellGlyph::inventory, muted),
                 l10n.twin(u"Inventaire", u"Inventory"), job.numeroInventaire.value_or(kDash),
                 dpr));
    grid->addRow(
        infoTile(QStringLiteral("receptionDate"),
                 ShellIcons::icon(ShellGlyph::calendarMonth, muted),
                 l10n.twin(u"Date de réception", u"Reception date"), dated(job.dateReception), dpr),
        infoTile(QStringLiteral("technician"), ShellIcons::icon(ShellGlyph::engineering, muted),
                 l10n.twin(u"Technicien", u"Technician"),
                 MaintenanceL10n::maintenanceTechnicianName(l10n, job), dpr));
    if (job.agentQeltNom) {
        grid->addRow(
            infoTile(QStringLiteral("qeltAgent"), ShellIcons::icon(ShellGlyph::people, muted),
                     l10n.twin(u"Agent QELT", u"QELT agent"), *job.agentQeltNom, dpr),
            infoTile(QStringLiteral("qeltContact"),
                     ShellIcons::icon(ShellGlyph::chatBubbleOutline, muted),
                     l10n.twin(u"Contact Agent QELT", u"QELT agent contact"),
                     job.agentQeltContact.value_or(kDash), dpr));
    }
    if (job.numeroRecu) {
        grid->addRow(
            infoTile(QStringLiteral("receiptNumber"),
                     ShellIcons::icon(ShellGlyph::description, muted),
                     l10n.twin(u"Numéro de reçu", u"Receipt number"), *job.numeroRecu, dpr),
            nullptr);
    }
    body->addWidget(grid);
    return frame;
}

QWidget* MaintenanceDetailPage::buildDiagnostic(const Maintenance& job) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& scheme = ThemeColors::island();
    QVBoxLayout* body = nullptr;
    QFrame* frame = section(QStringLiteral("diagnosticSection"), 20, &body);
    body->addLayout(titleRow(ShellIcons::icon(ShellGlyph::description, scheme.primary),
                             l10n.twin(u"Description de la panne", u"Fault description"),
                             devicePixelRatioF()));
    QLabel* fault = StyledLabel::wrapped(job.descriptionPanne, "bodyMedium");
    fault->setObjectName(QStringLiteral("faultText"));
    fault->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(fault);
    if (job.diagnostic && !job.diagnostic->isEmpty()) {
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        body->addWidget(divider);
        body->addLayout(titleRow(AppIcons::icon(AppIcon::search, scheme.tertiary),
                                 QStringLiteral("Diagnostic"), devicePixelRatioF()));
        QLabel* text = StyledLabel::wrapped(*job.diagnostic, "bodyMedium");
        text->setObjectName(QStringLiteral("diagnosticText"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        body->addWidget(text);
    }
    return frame;
}

QWidget* MaintenanceDetailPage::buildPieces(const Maintenance& job) {
    if (job.pieces.isEmpty()) {
        return nullptr;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& scheme = ThemeColors::island();
    QVBoxLayout* body = nullptr;
    QFrame* frame = section(QStringLiteral("piecesSection"), 20, &body);
    body->setSpacing(8);
    QHBoxLayout* heading =
        titleRow(ShellIcons::icon(ShellGlyph::inventory, scheme.primary),
                 l10n.twin(u"Pièces détachées", u"Spare parts"), devicePixelRatioF());
    QLabel* total = StyledLabel::wrapped(
        l10n.twin(u"Total : ", u"Total: ") + MaintenanceFigures::amount(job.totalPiecesCost()),
        "labelMedium");
    total->setObjectName(QStringLiteral("piecesTotal"));
    total->setWordWrap(false);
    total->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(scheme.primary.name()));
    heading->addWidget(total);
    body->addLayout(heading);
    for (const MaintenancePiece& piece : job.pieces) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("pieceRow"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        QLabel* name = StyledLabel::wrapped(piece.libelle, "bodyMedium");
        name->setObjectName(QStringLiteral("pieceName"));
        row->addWidget(name, 1);
        if (piece.reference) {
            QLabel* reference = StyledLabel::wrapped(
                l10n.twin(u"Réf : ", u"Ref: ") + *piece.reference, "bodySmall", "muted");
            reference->setObjectName(QStringLiteral("pieceReference"));
            reference->setWordWrap(false);
            row->addWidget(reference);
        }
        QLabel* quantity = StyledLabel::wrapped(
            QStringLiteral("x") + QString::number(piece.quantite), "bodyMedium");
        quantity->setObjectName(QStringLiteral("pieceQuantity"));
        quantity->setWordWrap(false);
        row->addWidget(quantity);
        QLabel* price = StyledLabel::wrapped(
            piece.prixUnitaire ? MaintenanceFigures::amount(*piece.prixUnitaire) : kDash,
            "bodyMedium");
        price->setObjectName(QStringLiteral("piecePrice"));
        price->setWordWrap(false);
        price->setStyleSheet(QStringLiteral("font-weight: 600;"));
        row->addWidget(price);
        body->addWidget(line);
    }
    return frame;
}

QWidget* MaintenanceDetailPage::buildActionsCard(const Maintenance& job) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& scheme = ThemeColors::island();
    QVBoxLayout* body = nullptr;
    QFrame* frame = section(QStringLiteral("actionsCard"), 16, &body);
    body->addLayout(titleRow(AppIcons::icon(AppIcon::bolt, scheme.primary),
                             QStringLiteral("Actions"), devicePixelRatioF()));
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("statusSelector"));
    status_->setAccessibleName(l10n.twin(u"Changer le statut", u"Change status"));
    addCodedItems(*status_, maintenanceStatuses);
    status_->setCurrentIndex(status_->findData(MaintenanceStatuses::value(job.statut)));
    status_->setEnabled(mayModify());
    QPointer<MaintenanceDetailPage> self(this);
    connect(status_, &QComboBox::activated, this, [self](int index) {
        if (!self || !self->status_) {
            return;
        }
        const QString value = self->status_->itemData(index).toString();
        // The selector shows the job's status until a change is saved.
        if (self->shown_) {
            self->status_->setCurrentIndex(
                self->status_->findData(MaintenanceStatuses::value(self->shown_->statut)));
        }
        self->chooseStatus(MaintenanceStatuses::fromValue(value));
    });
    body->addWidget(new QLabel(l10n.twin(u"Changer le statut", u"Change status")));
    body->addWidget(status_);
    return frame;
}

QWidget* MaintenanceDetailPage::buildActionsRow(const Maintenance&) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("actionsRow"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    edit_ = nullptr;
    delete_ = nullptr;
    if (mayModify()) {
        edit_ = new QPushButton(AppIcons::icon(AppIcon::edit, &ColorScheme::primary),
                                l10n.twin(u"Modifier", u"Edit"));
        edit_->setObjectName(QStringLiteral("editMaintenance"));
        edit_->setProperty("variant", QStringLiteral("outlined"));
        edit_->setCursor(Qt::PointingHandCursor);
        connect(edit_, &QPushButton::clicked, this, [this] { edit(); });
        row->addWidget(edit_, 1);
    }
    if (mayDelete()) {
        const QColor red = ThemeColors::of(this).error;
        delete_ = new QPushButton(AppIcons::icon(AppIcon::deleteOutline, red),
                                  l10n.twin(u"Supprimer", u"Delete"));
        delete_->setObjectName(QStringLiteral("deleteMaintenance"));
        delete_->setProperty("variant", QStringLiteral("outlined"));
        delete_->setCursor(Qt::PointingHandCursor);
        delete_->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border-color: rgba(%2, %3, %4, 80); }")
                .arg(red.name())
                .arg(red.red())
                .arg(red.green())
                .arg(red.blue()));
        connect(delete_, &QPushButton::clicked, this, [this] { confirmDelete(); });
        row->addWidget(delete_, 1);
    }
    return holder;
}

QWidget* MaintenanceDetailPage::buildCacheNote() {
    const AppLocalizations& l10n = AppLocalizations::current();
    QLabel* note = StyledLabel::wrapped(
        MaintenanceL10n::cacheNotice(l10n) + QStringLiteral(" — ") +
            l10n.twin(u"le serveur est hors d'atteinte ; un changement de statut sera mis en file "
                      u"d'attente.",
                      u"the server is out of reach; a status change will be queued."),
        "labelSmall", "muted");
    note->setObjectName(QStringLiteral("maintenanceCacheNote"));
    note->setAlignment(Qt::AlignCenter);
    return note;
}

void MaintenanceDetailPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

void MaintenanceDetailPage::edit() {
    if (deps_.navigator && shown_ && shown_->id) {
        deps_.navigator->push(MaintenancePaths::edit(*shown_->id), *shown_);
    }
}

void MaintenanceDetailPage::chooseStatus(MaintenanceStatus target) {
    if (!shown_ || !shown_->id || target == shown_->statut || !mayModify()) {
        return;
    }
    QPointer<MaintenanceDetailPage> self(this);
    statusDialog_ = MaintenanceStatusDialog::open(
        this, *shown_, target,
        [self, target](QString diagnostic, QString cost) -> QCoro::Task<Result<void>> {
            if (!self) {
                return maintenanceStatusGone();
            }
            return self->confirmStatus(target, std::move(diagnostic), std::move(cost));
        });
}

QCoro::Task<Result<void>> MaintenanceDetailPage::confirmStatus(MaintenanceStatus target,
                                                               QString diagnostic, QString cost) {
    if (!shown_ || !shown_->id || !deps_.maintenances) {
        co_return fail(ServerFailure());
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const int id = *shown_->id;
    const std::optional<double> sent = MaintenanceFigures::costToSend(cost, shown_->cout);
    QPointer<MaintenanceDetailPage> self(this);
    const std::shared_ptr<MaintenanceNotifier> maintenances = deps_.maintenances;
    const Result<Maintenance> updated = co_await maintenances->updateStatus(
        id, MaintenanceStatuses::value(target), sent, std::move(diagnostic));
    if (!self) {
        co_return asMaintenanceStatusEnding(updated);
    }
    switch (writeEnding(updated)) {
        case WriteEnding::stored:
            self->notify(l10n.twin(u"Maintenance mise à jour avec succès",
                                   u"Maintenance updated successfully"),
                         false);
            break;
        case WriteEnding::queued:
            // Queued for later: saying "failed" would invite a second, duplicate change.
            self->notify(failureMessage(l10n, updated.error()), false);
            break;
        case WriteEnding::refused:
            self->notify(
                l10n.twin(u"Impossible de mettre à jour le statut", u"Could not update the status"),
                true);
            break;
    }
    co_return asMaintenanceStatusEnding(updated);
}

QCoro::Task<std::optional<QByteArray>> MaintenanceDetailPage::fetchReceipt(int id) {
    const AppLocalizations& l10n = AppLocalizations::current();
    QPointer<MaintenanceDetailPage> self(this);
    const std::shared_ptr<MaintenanceNotifier> maintenances = deps_.maintenances;
    const std::optional<QString> made = co_await maintenances->generateReceipt(id);
    if (!self) {
        co_return std::nullopt;
    }
    if (!made) {
        self->notify(
            l10n.twin(u"Erreur lors de la génération du reçu", u"Error generating the receipt"),
            true);
        co_return std::nullopt;
    }
    std::optional<QByteArray> bytes = co_await maintenances->downloadReceipt(id);
    if (!self) {
        co_return std::nullopt;
    }
    if (!bytes || bytes->isEmpty()) {
        self->notify(
            l10n.twin(u"Erreur lors du téléchargement du reçu", u"Error downloading the receipt"),
            true);
        co_return std::nullopt;
    }
    QByteArray out = *bytes;
    co_return out;
}

QCoro::Task<void> MaintenanceDetailPage::generateReceipt() {
    if (!shown_ || !shown_->id || !deps_.maintenances) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const int id = *shown_->id;
    const QString name = MaintenanceReceiptFile::name(*shown_);
    QPointer<MaintenanceDetailPage> self(this);
    std::optional<QByteArray> bytes = co_await fetchReceipt(id);
    if (!self || !bytes) {
        co_return;
    }
    const SaveReceipt save =
        self->deps_.save ? self->deps_.save : SaveReceipt(saveBytesToUserFolder);
    const OpenFile open = self->deps_.open ? self->deps_.open : OpenFile(openDownloadedFile);
    const Result<QString> saved = co_await save(std::move(*bytes), name);
    if (!self) {
        co_return;
    }
    if (!saved) {
        // The saver's own words name the file or folder at fault.
        const QString why = saved.error().message().isEmpty() ? failureMessage(l10n, saved.error())
                                                              : saved.error().message();
        self->notify(
            l10n.twin(u"Impossible d'enregistrer le reçu : ", u"Could not save the receipt: ") +
                why,
            true);
        co_return;
    }
    const QString path = *saved;
    const bool opened = co_await open(path);
    if (!self) {
        co_return;
    }
    if (!opened) {
        self->notify(l10n.twin(u"Reçu enregistré, mais impossible de l'ouvrir : ",
                               u"Receipt saved, but it could not be opened: ") +
                         path,
                     true);
        co_return;
    }
    self->notify(l10n.twin(u"Reçu téléchargé dans Téléchargements : ",
                           u"Receipt downloaded to Downloads: ") +
                     path,
                 false);
}

QCoro::Task<void> MaintenanceDetailPage::printReceipt() {
    if (!shown_ || !shown_->id || !deps_.maintenances) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    if (!deps_.print && !MaintenanceReceiptPrinter::canPrint()) {
        notify(l10n.twin(u"Aucune imprimante n'est disponible", u"No printer is available"), true);
        co_return;
    }
    const int id = *shown_->id;
    QPointer<MaintenanceDetailPage> self(this);
    std::optional<QByteArray> bytes = co_await fetchReceipt(id);
    if (!self || !bytes) {
        co_return;
    }
    const PrintReceipt print = self->deps_.print ? self->deps_.print : PrintReceipt(systemPrint);
    const MaintenanceReceiptPrinter::Outcome outcome = co_await print(self, std::move(*bytes));
    if (!self) {
        co_return;
    }
    using Outcome = MaintenanceReceiptPrinter::Outcome;
    switch (outcome) {
        case Outcome::printed:
            self->notify(l10n.twin(u"Reçu envoyé à l'impression", u"Receipt sent to the printer"),
                         false);
            break;
        case Outcome::cancelled:
            break;
        case Outcome::noPrinter:
            self->notify(
                l10n.twin(u"Aucune imprimante n'est disponible", u"No printer is available"), true);
            break;
        case Outcome::unreadable:
            self->notify(l10n.twin(u"Le reçu reçu du serveur est illisible",
                                   u"The receipt from the server cannot be read"),
                         true);
            break;
        case Outcome::failed:
            self->notify(l10n.twin(u"L'impression a échoué", u"Printing failed"), true);
            break;
    }
}

QCoro::Task<void> MaintenanceDetailPage::confirmDelete() {
    if (!shown_ || !shown_->id || !deps_.maintenances) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const int id = *shown_->id;
    ConfirmQuestion question;
    question.title = l10n.twin(u"Supprimer cette maintenance ?", u"Delete this maintenance?");
    const QString number = shown_->numeroRecu.value_or(l10n.twin(u"N/R", u"N/A"));
    question.text = l10n.twin(u"La maintenance ", u"Maintenance ") + number +
                    l10n.twin(u" sera supprimée.", u" will be deleted.");
    question.confirmText = l10n.twin(u"Supprimer", u"Delete");
    question.cancelText = l10n.twin(u"Annuler", u"Cancel");
    question.destructive = true;
    QPointer<MaintenanceDetailPage> self(this);
    const ConfirmSeam confirm = confirm_ ? confirm_ : ConfirmSeam(askConfirmation);
    const bool confirmed = co_await confirm(this, question);
    if (!self || !confirmed) {
        co_return;
    }
    const std::shared_ptr<MaintenanceNotifier> maintenances = deps_.maintenances;
    const Result<void> deleted = co_await maintenances->deleteMaintenance(id);
    if (!self) {
        co_return;
    }
    switch (writeEnding(deleted)) {
        case WriteEnding::stored:
            break;
        case WriteEnding::queued:
            // Queued, not failed: it is sent when the server is back.
            self->notify(MaintenanceL10n::deletionQueued(l10n), false);
            co_return;
        case WriteEnding::refused:
            self->notify(l10n.twin(u"Échec de la suppression : ", u"Delete failed: ") +
                             failureMessage(l10n, deleted.error()),
                         true);
            co_return;
    }
    self->notify(l10n.twin(u"Maintenance supprimée", u"Maintenance deleted"), false);
    QTimer::singleShot(kDeleteDelayMs, self, [self] {
        if (!self || !self->deps_.navigator) {
            return;
        }
        if (self->deps_.navigator->canPop()) {
            self->deps_.navigator->pop();
        } else {
            self->deps_.navigator->go(MaintenancePaths::list());
        }
    });
}
