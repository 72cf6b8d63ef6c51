#include "features/interventions/presentation/intervention_detail_page.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/interventions/domain/intervention_abilities.h"
#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/intervention_paths.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "features/interventions/presentation/intervention_complete_dialog.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "features/interventions/presentation/widgets/intervention_glyphs.h"
#include "features/interventions/presentation/widgets/intervention_section_header.h"
#include "features/interventions/presentation/widgets/intervention_status_badge.h"
#include "features/interventions/presentation/widgets/intervention_timeline.h"
#include "features/interventions/presentation/widgets/intervention_type_chip.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/detail_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/detail_binding.h"
#include "shared/shell/shell_icons.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDetailMargin = 24;
constexpr int kTitleCut = 90;
constexpr int kLabelColumn = 130;
constexpr QRgb kDetailOrange = 0xFFF77F00;
constexpr QRgb kStartGreen = 0xFF1E8E5A;
constexpr QRgb kCompleteBlue = 0xFF2196F3;

QString day(const std::optional<QDateTime>& date) {
    return date && date->isValid() ? date->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setProperty("role", QStringLiteral("divider"));
    return line;
}

QLabel* plain(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A label in a fixed column beside its value, both top-aligned.
void addRow(QGridLayout* grid, const QString& label, const QString& value) {
    const int row = grid->rowCount();
    auto* name = plain(label);
    name->setProperty("textStyle", QStringLiteral("bodySmall"));
    name->setProperty("tone", QStringLiteral("muted"));
    name->setFixedWidth(kLabelColumn);
    auto* shown = plain(value);
    shown->setObjectName(QStringLiteral("info_") + label);
    shown->setProperty("textStyle", QStringLiteral("labelLarge"));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(name, row, 0, Qt::AlignTop);
    grid->addWidget(shown, row, 1, Qt::AlignTop);
}

QGridLayout* rows() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    return grid;
}

QString filledButtonStyle(const QColor& colour) {
    return QStringLiteral(
               "QPushButton { background-color: %1; color: white; border: none;"
               " border-radius: 12px; min-height: 46px; padding: 0 18px; font-weight: 600; }"
               "QPushButton:hover { background-color: %2; }"
               "QPushButton:disabled { background-color: %3; }")
        .arg(colour.name(), colour.lighter(110).name(),
             ThemeColors::withAlpha(colour, 120).name(QColor::HexArgb));
}

// A completion confirmed after its page went: nothing is sent.
QCoro::Task<Result<void>> completionOfGonePage() {
    co_return fail(ServerFailure());
}

// The page's submit of a completion, built outside its coroutines (GCC 12 and capturing lambdas
// there).
InterventionCompleteDialog::Submit completionSubmit(QPointer<InterventionDetailPage> page) {
    return [page](QJsonObject body) -> QCoro::Task<Result<void>> {
        if (!page) {
            return completionOfGonePage();
        }
        return page->submitCompletion(std::move(body));
    };
}

}  // namespace

InterventionDetailPage::InterventionDetailPage(Dependencies dependencies, int id, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), id_(id) {
    setObjectName(QStringLiteral("interventionDetailPage"));
    completion_ = &InterventionCompleteDialog::ask;
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    frame_ = new DetailFrame(l10n().twin(u"Intervention introuvable", u"Intervention not found"));
    column->addWidget(frame_, 1);

    actionBar_ = new QFrame;
    actionBar_->setObjectName(QStringLiteral("interventionActionBar"));
    auto* bar = new QHBoxLayout(actionBar_);
    bar->setContentsMargins(kDetailMargin, 12, kDetailMargin, 16);
    actionButton_ = new QPushButton;
    actionButton_->setObjectName(QStringLiteral("interventionAction"));
    actionButton_->setCursor(Qt::PointingHandCursor);
    actionButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->addWidget(actionButton_);
    connect(actionButton_, &QPushButton::clicked, this, [this] {
        const std::optional<Intervention> current = shown();
        if (!current) {
            return;
        }
        if (current->statut == InterventionStatus::planifiee) {
            startIntervention();
        } else if (current->statut == InterventionStatus::enCours) {
            completeIntervention();
        }
    });
    actionBar_->hide();
    column->addWidget(actionBar_);

    if (deps_.detail) {
        DetailBinding<Intervention>::bind(frame_, deps_.detail,
                                          [this](const Intervention& i) { return build(i); });
        deps_.detail->listen(this, [this](const DetailState<Intervention>&) { renderActionBar(); });
    }
    if (deps_.interventions) {
        // A change saved elsewhere (the form, another page) replaces what this page shows.
        deps_.interventions->listen(this, [this](const InterventionState& s) {
            if (deps_.detail && s.selectedIntervention && s.selectedIntervention->id == id_ &&
                deps_.detail->state().item != s.selectedIntervention) {
                deps_.detail->setItem(*s.selectedIntervention);
            }
        });
    }
    if (deps_.session) {
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            rebuild();
        });
    }
    renderActionBar();
}

InterventionDetailPage::~InterventionDetailPage() = default;

ListPageHero* InterventionDetailPage::hero() const {
    return hero_;
}

QPushButton* InterventionDetailPage::editButton() const {
    return editButton_;
}

QPushButton* InterventionDetailPage::deleteButton() const {
    return deleteButton_;
}

QLabel* InterventionDetailPage::starsLabel() const {
    return stars_;
}

QLabel* InterventionDetailPage::ratingLabel() const {
    return rating_;
}

QLabel* InterventionDetailPage::feedbackLabel() const {
    return feedback_;
}

QLabel* InterventionDetailPage::noRatingLabel() const {
    return noRating_;
}

QString InterventionDetailPage::heroTitle(const QString& description) {
    if (description.size() <= kTitleCut) {
        return description;
    }
    return description.left(kTitleCut) + QStringLiteral("…");
}

int InterventionDetailPage::filledStars(std::optional<int> rating) {
    return qBound(0, rating.value_or(0), 5);
}

bool InterventionDetailPage::canEdit() const {
    return session_ && session_->may(InterventionAbility::edit);
}

bool InterventionDetailPage::canDelete() const {
    return session_ && session_->may(InterventionAbility::remove);
}

std::optional<Intervention> InterventionDetailPage::shown() const {
    if (!deps_.detail) {
        return std::nullopt;
    }
    const std::optional<Intervention>& item = deps_.detail->state().item;
    if (item && item->id == id_) {
        return item;
    }
    return std::nullopt;
}

void InterventionDetailPage::rebuild() {
    if (const std::optional<Intervention> current = shown()) {
        frame_->setContent(build(*current));
    }
    renderActionBar();
}

QWidget* InterventionDetailPage::build(const Intervention& intervention) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("interventionDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kDetailMargin - ListPageHero::kShadowMargins.left(),
                               kDetailMargin - ListPageHero::kShadowMargins.top(),
                               kDetailMargin - ListPageHero::kShadowMargins.right(), kDetailMargin);
    column->setSpacing(0);
    column->addWidget(buildHero(intervention));
    column->addSpacing(8);

    // Two columns, 3 to 2, on a wide window: what happened on the left, who and how it went on
    // the right. One column otherwise.
    builtDesktop_ = ListPageScaffold::isDesktopWidth(width());
    auto* body = new QWidget;
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(ListPageHero::kShadowMargins.left(), 0,
                                   ListPageHero::kShadowMargins.right(), 0);
    bodyLayout->setSpacing(32);
    auto* sections = new QVBoxLayout;
    sections->setSpacing(14);
    auto* side = builtDesktop_ ? new QVBoxLayout : sections;
    side->setSpacing(14);
    bodyLayout->addLayout(sections, 3);
    if (builtDesktop_) {
        bodyLayout->addLayout(side, 2);
    }

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(new InterventionTypeChip(intervention.type, false));
    chips->addWidget(new InterventionStatusBadge(intervention.statut, false));
    chips->addStretch(1);
    sections->addLayout(chips);

    auto* description = plain(intervention.description);
    description->setObjectName(QStringLiteral("interventionDescription"));
    description->setProperty("textStyle", QStringLiteral("bodyLarge"));
    description->setStyleSheet(QStringLiteral("font-weight: 500;"));
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sections->addWidget(description);

    sections->addWidget(new InterventionSectionHeader(l10n().twin(u"Avancement", u"Progress")));
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("interventionProgressCard"));
    const ColorScheme& scheme = ThemeColors::of(this);
    card->setStyleSheet(QStringLiteral("#interventionProgressCard { background: %1;"
                                       " border-radius: 14px; }")
                            .arg(ThemeColors::withAlpha(scheme.primary, 14).name(QColor::HexArgb)));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(16, 14, 16, 14);
    cardLayout->addWidget(new InterventionTimeline(intervention));
    sections->addWidget(card);

    sections->addWidget(divider());
    sections->addWidget(
        new InterventionSectionHeader(l10n().twin(u"Informations", u"Information")));
    QGridLayout* info = rows();
    addRow(info, QStringLiteral("Date"),
           intervention.dateIntervention && intervention.dateIntervention->isValid()
               ? day(intervention.dateIntervention)
               : l10n().twin(u"Non définie", u"Not set"));
    addRow(info, l10n().twin(u"Heure début", u"Start time"),
           intervention.heureDebut.value_or(QStringLiteral("—")));
    addRow(info, l10n().twin(u"Heure fin", u"End time"),
           intervention.heureFin.value_or(QStringLiteral("—")));
    addRow(info, l10n().twin(u"Durée", u"Duration"), intervention.dureeFormatted());
    if (intervention.resultat) {
        addRow(info, l10n().twin(u"Résultat", u"Result"), *intervention.resultat);
    }
    sections->addLayout(info);

    if (!builtDesktop_) {
        side->addWidget(divider());
    }
    side->addWidget(new InterventionSectionHeader(l10n().twin(u"Intervenant", u"Assignee")));
    QGridLayout* assignee = rows();
    addRow(assignee, l10n().twin(u"Technicien", u"Technician"), intervention.technicienComplet());
    if (intervention.structureNom) {
        addRow(assignee, QStringLiteral("Structure"), *intervention.structureNom);
    }
    if (intervention.ticketSujet) {
        addRow(assignee, l10n().twin(u"Ticket associé", u"Related ticket"),
               *intervention.ticketSujet);
    }
    if (intervention.equipementId) {
        addRow(assignee, l10n().twin(u"Équipement", u"Equipment"), *intervention.equipementId);
    }
    side->addLayout(assignee);

    side->addWidget(divider());
    side->addWidget(new InterventionSectionHeader(QStringLiteral("Satisfaction")));
    side->addWidget(buildSatisfaction(intervention));

    if (canDelete()) {
        side->addSpacing(8);
        deleteButton_ = new QPushButton(AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
                                        l10n().twin(u"Supprimer", u"Delete"));
        deleteButton_->setObjectName(QStringLiteral("interventionDelete"));
        deleteButton_->setProperty("variant", "outlined");
        deleteButton_->setProperty("tone", "error");
        deleteButton_->setCursor(Qt::PointingHandCursor);
        const QColor error = scheme.error;
        deleteButton_->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 12px;"
                           " background: transparent; min-height: 42px; padding: 0 18px; }"
                           "QPushButton:hover { background: %2; }")
                .arg(error.name(), ThemeColors::withAlpha(error, 20).name(QColor::HexArgb)));
        connect(deleteButton_, &QPushButton::clicked, this, [this] { confirmDelete(); });
        auto* row = new QHBoxLayout;
        row->addWidget(deleteButton_);
        row->addStretch(1);
        side->addLayout(row);
    }
    // Room at the end, so that the last line never sits against the action bar.
    sections->addSpacing(24);
    sections->addStretch(1);
    if (side != sections) {
        side->addStretch(1);
    }
    column->addWidget(body);
    column->addStretch(1);  // a short page leaves the header its own height
    applyDesktop();
    return content;
}

QWidget* InterventionDetailPage::buildHero(const Intervention& intervention) {
    hero_ = new ListPageHero(heroTitle(intervention.description));
    hero_->setObjectName(QStringLiteral("interventionHero"));
    QString subtitle = InterventionL10n::interventionStatusLabel(l10n(), intervention.statut);
    if (intervention.dateIntervention && intervention.dateIntervention->isValid()) {
        subtitle += QStringLiteral(" • ") + day(intervention.dateIntervention);
    }
    hero_->setSubtitle(subtitle);
    heroIcon_ =
        new HeroIconBox(ShellIcons::icon(ShellGlyph::engineering, QColor(0x0B, 0x6E, 0x4F)));
    hero_->setLeading(heroIcon_);
    if (canEdit()) {
        editButton_ = new QPushButton;
        editButton_->setObjectName(QStringLiteral("interventionEdit"));
        editButton_->setCursor(Qt::PointingHandCursor);
        editButton_->setToolTip(l10n().twin(u"Modifier", u"Edit"));
        connect(editButton_, &QPushButton::clicked, this, [this] { openEdit(); });
        hero_->setActions(editButton_);
    }
    return hero_;
}

QWidget* InterventionDetailPage::buildSatisfaction(const Intervention& intervention) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (!intervention.satisfaction) {
        noRating_ = plain(l10n().twin(u"Aucune évaluation pour cette intervention",
                                      u"No rating for this intervention"));
        noRating_->setObjectName(QStringLiteral("noRating"));
        noRating_->setAlignment(Qt::AlignCenter);
        noRating_->setStyleSheet(
            QStringLiteral("color: %1;").arg(ThemeColors::of(this).outline.name()));
        column->addWidget(noRating_);
        return box;
    }
    const int rating = *intervention.satisfaction;
    const QColor colour = InterventionColours::ofSatisfaction(rating);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    QString glyphs;
    const int filled = filledStars(rating);
    for (int i = 0; i < 5; ++i) {
        glyphs += InterventionGlyphs::character(i < filled ? InterventionGlyph::star
                                                           : InterventionGlyph::starBorder);
    }
    stars_ = new QLabel(glyphs);
    stars_->setObjectName(QStringLiteral("ratingStars"));
    stars_->setFont(ShellIcons::font(26));
    stars_->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    stars_->setAccessibleName(QStringLiteral("%1/5").arg(rating));
    row->addWidget(stars_);
    rating_ = new QLabel(QStringLiteral("%1/5").arg(rating));
    rating_->setObjectName(QStringLiteral("ratingValue"));
    rating_->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 700; font-size: 16px;").arg(colour.name()));
    row->addWidget(rating_);
    row->addStretch(1);
    column->addLayout(row);
    if (intervention.feedback && !intervention.feedback->isEmpty()) {
        feedback_ = plain(*intervention.feedback);
        feedback_->setObjectName(QStringLiteral("ratingFeedback"));
        feedback_->setStyleSheet(
            QStringLiteral("font-style: italic; background: %1; border-radius: 10px;"
                           " padding: 10px 12px;")
                .arg(ThemeColors::withAlpha(ThemeColors::of(this).onSurfaceVariant, 18)
                         .name(QColor::HexArgb)));
        column->addWidget(feedback_);
    }
    return box;
}

void InterventionDetailPage::renderActionBar() {
    const std::optional<Intervention> current = shown();
    const bool open = current && (current->statut == InterventionStatus::planifiee ||
                                  current->statut == InterventionStatus::enCours);
    const bool visible = open && canEdit() && frame_->body() == DetailFrame::Body::content;
    actionBar_->setVisible(visible);
    if (!visible) {
        return;
    }
    const ColorScheme& scheme = ThemeColors::of(this);
    actionBar_->setStyleSheet(
        QStringLiteral("#interventionActionBar { background: %1; border-top: 1px solid %2; }")
            .arg(scheme.surface.name(), scheme.outlineVariant.name()));
    if (current->statut == InterventionStatus::planifiee) {
        actionButton_->setText(l10n().twin(u"Démarrer", u"Start"));
        actionButton_->setIcon(InterventionGlyphs::icon(InterventionGlyph::play, Qt::white));
        actionButton_->setStyleSheet(filledButtonStyle(QColor::fromRgba(kStartGreen)));
    } else {
        actionButton_->setText(l10n().twin(u"Terminer", u"Complete"));
        actionButton_->setIcon(AppIcons::icon(AppIcon::checkCircle, Qt::white));
        actionButton_->setStyleSheet(filledButtonStyle(QColor::fromRgba(kCompleteBlue)));
    }
    actionButton_->setEnabled(!busy_);
}

void InterventionDetailPage::applyDesktop() {
    const bool desktop = ListPageScaffold::isDesktopWidth(width());
    if (hero_) {
        hero_->setDesktop(desktop);
    }
    if (heroIcon_) {
        heroIcon_->setDesktop(desktop);
    }
    if (editButton_) {
        const QColor orange = QColor::fromRgba(kDetailOrange);
        if (desktop) {
            editButton_->setText(l10n().twin(u"Modifier", u"Edit"));
            editButton_->setIcon(AppIcons::icon(AppIcon::edit, Qt::white));
            editButton_->setStyleSheet(
                QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                               " border-radius: 10px; min-height: 40px; padding: 0 16px;"
                               " font-weight: 600; }"
                               "QPushButton:hover { background-color: %2; }")
                    .arg(orange.name(), orange.lighter(110).name()));
        } else {
            editButton_->setText(QString());
            editButton_->setIcon(AppIcons::icon(AppIcon::edit, Qt::white));
            editButton_->setStyleSheet(
                QStringLiteral("QPushButton { background: rgba(255,255,255,40); border: none;"
                               " border-radius: 20px; min-width: 40px; min-height: 40px; }"));
        }
    }
}

void InterventionDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (shown() && ListPageScaffold::isDesktopWidth(width()) != builtDesktop_) {
        rebuild();  // one column or two
    }
    applyDesktop();
}

void InterventionDetailPage::notify(const QString& text, bool error) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::success);
    }
}

void InterventionDetailPage::openEdit() {
    const std::optional<Intervention> current = shown();
    if (deps_.navigator && current) {
        deps_.navigator->push(InterventionPaths::edit(id_), *current);
    }
}

QCoro::Task<void> InterventionDetailPage::startIntervention() {
    if (busy_ || !deps_.interventions) {
        co_return;
    }
    QPointer<InterventionDetailPage> self(this);
    const ConfirmQuestion question{
        l10n().twin(u"Démarrer l'intervention ?", u"Start the intervention?"),
        l10n().twin(u"L'intervention passera au statut \"En cours\".",
                    u"The intervention will move to \"In progress\" status."),
        l10n().twin(u"Démarrer", u"Start"), false};
    const ConfirmSeam confirm = confirmed_.confirm();
    bool yes = true;
    if (confirm) {
        yes = co_await confirm(this, question);
    }
    if (!self || !yes) {
        co_return;
    }
    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    busy_ = true;
    renderActionBar();
    const Result<Intervention> started = co_await notifier->startIntervention(id_);
    if (!self) {
        co_return;
    }
    self->busy_ = false;
    self->renderActionBar();
    if (started) {
        self->notify(l10n().twin(u"Intervention démarrée", u"Intervention started"), false);
    } else {
        // The failure's text already names the operation.
        const QString message = started.error().message();
        self->notify(message.isEmpty() ? l10n().twin(u"Échec du démarrage de l'intervention",
                                                     u"The intervention could not be started")
                                       : message,
                     true);
    }
}

QCoro::Task<void> InterventionDetailPage::completeIntervention() {
    const std::optional<Intervention> current = shown();
    if (busy_ || !deps_.interventions || !current || !completion_) {
        co_return;
    }
    const CompletionSeam completion = completion_;
    co_await completion(this, *current, completionSubmit(QPointer<InterventionDetailPage>(this)));
}

QCoro::Task<Result<void>> InterventionDetailPage::submitCompletion(QJsonObject body) {
    if (busy_ || !deps_.interventions) {
        co_return fail(ServerFailure());
    }
    QPointer<InterventionDetailPage> self(this);
    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    busy_ = true;
    renderActionBar();
    const Result<Intervention> completed =
        co_await notifier->completeIntervention(id_, std::move(body));
    if (!completed) {
        const Failure refusal = completed.error();
        if (self) {
            self->busy_ = false;
            self->renderActionBar();
            const QString message = refusal.message();
            self->notify(message.isEmpty()
                             ? l10n().twin(u"Échec de la finalisation de l'intervention",
                                           u"The intervention could not be completed")
                             : message,
                         true);
        }
        co_return fail(refusal);
    }
    if (self) {
        self->busy_ = false;
        self->renderActionBar();
        self->notify(l10n().twin(u"Intervention terminée", u"Intervention completed"), false);
    }
    co_return ok();
}

QCoro::Task<void> InterventionDetailPage::confirmDelete() {
    if (busy_ || !deps_.interventions) {
        co_return;
    }
    QPointer<InterventionDetailPage> self(this);
    const ConfirmQuestion question{
        l10n().twin(u"Supprimer cette intervention ?", u"Delete this intervention?"),
        l10n().twin(u"L'intervention sera supprimée.", u"The intervention will be deleted."),
        l10n().twin(u"Supprimer", u"Delete"), true};
    const ConfirmSeam confirm = confirmed_.confirm();
    bool yes = true;
    if (confirm) {
        yes = co_await confirm(this, question);
    }
    if (!self || !yes) {
        co_return;
    }
    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    busy_ = true;
    if (deleteButton_) {
        deleteButton_->setEnabled(false);
    }
    const Result<void> deleted = co_await notifier->deleteIntervention(id_);
    if (!self) {
        co_return;
    }
    self->busy_ = false;
    if (self->deleteButton_) {
        self->deleteButton_->setEnabled(true);
    }
    if (!deleted) {
        self->notify(l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") +
                         deleted.error().message(),
                     true);
        co_return;
    }
    // The message belongs to the shell's snack bars: it stays while the page closes.
    self->notify(l10n().twin(u"Intervention supprimée", u"Intervention deleted"), false);
    if (self->deps_.detail) {
        self->deps_.detail->clear();
    }
    if (self->deps_.navigator) {
        self->deps_.navigator->pop();
    }
}
