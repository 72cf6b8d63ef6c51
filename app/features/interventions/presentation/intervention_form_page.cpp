#include "features/interventions/presentation/intervention_form_page.h"

#include "core/router/navigator.h"
#include "core/time/clock.h"
#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "features/interventions/presentation/widgets/intervention_glyphs.h"
#include "features/interventions/presentation/widgets/intervention_picker_field.h"
#include "features/interventions/presentation/widgets/intervention_section_header.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/form_field.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kFormMargin = 24;
constexpr int kFormWidth = 760;

QColor muted() {
    return QColor(0x75, 0x75, 0x75);
}

// Only an empty text is missing here: a description of blanks passes and is sent empty.
FormRule nonEmpty(QString message) {
    return FormRules::custom([](const QVariant& value) { return !value.toString().isEmpty(); },
                             std::move(message));
}

QPlainTextEdit* textArea(const QString& name, const QString& text, const QString& placeholder,
                         int lines) {
    auto* edit = new QPlainTextEdit(text);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 20);
    return edit;
}

// The save as the form model runs it: the notifier's refusal goes to the form as it came, its
// field messages with it.
QCoro::Task<Result<void>> saveIntervention(std::shared_ptr<InterventionNotifier> notifier,
                                           std::optional<int> id, QJsonObject body) {
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<Intervention>> write =
        id ? notifier->updateIntervention(*id, body) : notifier->createIntervention(body);
    const Result<Intervention> saved = co_await std::move(write);
    if (!saved) {
        const Failure refusal = saved.error();
        co_return fail(refusal);
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
FormModel::Save saveOf(std::shared_ptr<InterventionNotifier> notifier, std::optional<int> id,
                       QJsonObject body) {
    return [notifier, id, body] {
        return saveIntervention(notifier, id, body);
    };
}

}  // namespace

InterventionFormPage::InterventionFormPage(Dependencies dependencies,
                                           std::optional<Intervention> intervention,
                                           QWidget* parent)
    : QWidget(parent),
      deps_(std::move(dependencies)),
      intervention_(std::move(intervention)),
      editing_(intervention_.has_value()),
      initial_(intervention_ ? InterventionFormValues::of(*intervention_)
                             : InterventionFormValues{}) {
    setObjectName(QStringLiteral("interventionFormPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    hero_ = new ListPageHero(QStringLiteral("Interventions"));
    hero_->setSubtitle(
        l10n().twin(u"Suivi des interventions techniques", u"Technical intervention tracking"));
    heroIcon_ =
        new HeroIconBox(ShellIcons::icon(ShellGlyph::engineering, QColor(0x0B, 0x6E, 0x4F)));
    hero_->setLeading(heroIcon_);
    auto* heroHolder = new QVBoxLayout;
    heroHolder->setContentsMargins(QMargins(kFormMargin, kFormMargin, kFormMargin, 0) -
                                   QMargins(ListPageHero::kShadowMargins.left(),
                                            ListPageHero::kShadowMargins.top(),
                                            ListPageHero::kShadowMargins.right(), 0));
    heroHolder->addWidget(hero_);
    outer->addLayout(heroHolder);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("interventionFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);
    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(kFormMargin, 8, kFormMargin, kFormMargin);
    auto* form = new QWidget;
    form->setMaximumWidth(kFormWidth);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    centre->addStretch(1);
    centre->addWidget(form, 100);
    centre->addStretch(1);

    column->addWidget(buildInterventionSection());
    column->addWidget(buildPlanningSection());
    column->addWidget(buildAssociationsSection());
    if (editing_) {
        column->addWidget(buildResultSection());
    }
    column->addWidget(buildErrorBox());

    submit_ = new QPushButton;
    submit_->setObjectName(QStringLiteral("submitIntervention"));
    submit_->setMinimumHeight(48);
    submit_->setCursor(Qt::PointingHandCursor);
    submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spinner_ = new BusyIndicator(18, submit_);
    spinner_->hide();
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(submit_);
    column->addStretch(1);
    scroll->setWidget(content);

    form_.bind(QStringLiteral("type"), type_, {nonEmpty(l10n().twin(u"Requis", u"Required"))});
    form_.bind(QStringLiteral("description"), description_,
               {nonEmpty(l10n().twin(u"Requis", u"Required"))});
    connect(&form_, &FormModel::savingChanged, this, [this](bool saving) { renderSaving(saving); });
    if (deps_.interventions) {
        deps_.interventions->watch(
            this, [this](const InterventionState& s) { renderError(s.errorMessage); });
    }
    renderSaving(false);
    restyle();
}

InterventionFormPage::~InterventionFormPage() = default;

QWidget* InterventionFormPage::buildInterventionSection() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new InterventionSectionHeader(
        QStringLiteral("Intervention"),
        InterventionGlyphs::icon(InterventionGlyph::build, Qt::black)));

    auto* types = new QComboBox;
    types->setObjectName(QStringLiteral("type"));
    addCodedItems(*types, interventionTypes);
    for (int i = 0; i < types->count(); ++i) {
        types->setItemIcon(i, ShellIcons::icon(ShellGlyph::category, muted()));
    }
    types->setCurrentIndex(types->findData(InterventionTypes::value(initial_.type)));
    type_ = new FormField(l10n().twin(u"Type d'intervention *", u"Intervention type *"), types);
    column->addWidget(type_);

    auto* description = textArea(
        QStringLiteral("description"), initial_.description,
        l10n().twin(u"Décrivez l'intervention à réaliser", u"Describe the intervention to perform"),
        3);
    description_ = new FormField(QStringLiteral("Description *"), description);
    column->addWidget(description_);
    return box;
}

QWidget* InterventionFormPage::buildPlanningSection() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        new InterventionSectionHeader(l10n().twin(u"Planification", u"Planning"),
                                      ShellIcons::icon(ShellGlyph::calendarMonth, Qt::black)));

    const std::shared_ptr<const Clock> clock = deps_.clock;
    const auto now = [clock] {
        return clock ? clock->now() : QDateTime::currentDateTime();
    };
    date_ = new InterventionPickerField(InterventionPickerField::Kind::date);
    date_->setObjectName(QStringLiteral("dateIntervention"));
    date_->setNow(now);
    date_->setDate(initial_.date);
    dateField_ =
        new FormField(l10n().twin(u"Date d'intervention *", u"Intervention date *"), date_);
    connect(date_, &InterventionPickerField::valueChanged, this, [this] {
        if (date_->date()) {
            dateField_->setError(QString());
        }
    });
    column->addWidget(dateField_);
    form_.bind(QStringLiteral("date_intervention"), dateField_);

    auto* hours = new QHBoxLayout;
    hours->setSpacing(14);
    start_ = new InterventionPickerField(InterventionPickerField::Kind::time);
    start_->setObjectName(QStringLiteral("heureDebut"));
    start_->setNow(now);
    start_->setTime(initial_.heureDebut);
    end_ = new InterventionPickerField(InterventionPickerField::Kind::time);
    end_->setObjectName(QStringLiteral("heureFin"));
    end_->setNow(now);
    end_->setTime(initial_.heureFin);
    auto* startField = new FormField(l10n().twin(u"Heure début", u"Start time"), start_);
    auto* endField = new FormField(l10n().twin(u"Heure fin", u"End time"), end_);
    hours->addWidget(startField, 1);
    hours->addWidget(endField, 1);
    form_.bind(QStringLiteral("heure_debut"), startField);
    form_.bind(QStringLiteral("heure_fin"), endField);
    column->addLayout(hours);
    return box;
}

QLineEdit* InterventionFormPage::idEdit(const QString& name, std::optional<int> id) {
    auto* edit = new QLineEdit(id ? QString::number(*id) : QString());
    edit->setObjectName(name);
    edit->setPlaceholderText(l10n().twin(u"Optionnel", u"Optional"));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    return edit;
}

QWidget* InterventionFormPage::buildAssociationsSection() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new InterventionSectionHeader(
        QStringLiteral("Associations"),
        InterventionGlyphs::icon(InterventionGlyph::link, Qt::black)));
    ticket_ = idEdit(QStringLiteral("ticketId"), initial_.ticketId);
    technician_ = idEdit(QStringLiteral("technicienId"), initial_.technicienId);
    structure_ = idEdit(QStringLiteral("structureId"), initial_.structureId);
    equipment_ = new QLineEdit(initial_.equipementId.value_or(QString()));
    equipment_->setObjectName(QStringLiteral("equipementId"));
    equipment_->setPlaceholderText(l10n().twin(u"Optionnel", u"Optional"));

    auto* grid = new QHBoxLayout;
    grid->setSpacing(14);
    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    const auto idField = [this](QBoxLayout* side, const QString& name, const QString& label,
                                QWidget* editor) {
        auto* field = new FormField(label, editor);
        side->addWidget(field);
        form_.bind(name, field);
    };
    idField(left, QStringLiteral("ticket_id"),
            l10n().twin(u"ID Ticket associé", u"Related ticket ID"), ticket_);
    idField(left, QStringLiteral("technicien_id"), l10n().twin(u"ID Technicien", u"Technician ID"),
            technician_);
    idField(right, QStringLiteral("structure_id"), l10n().twin(u"ID Structure", u"Structure ID"),
            structure_);
    idField(right, QStringLiteral("equipement_id"), l10n().twin(u"ID Équipement", u"Equipment ID"),
            equipment_);
    grid->addLayout(left, 1);
    grid->addLayout(right, 1);
    column->addLayout(grid);
    return box;
}

QWidget* InterventionFormPage::buildResultSection() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new InterventionSectionHeader(
        l10n().twin(u"Résultat", u"Result"), AppIcons::icon(AppIcon::checkCircle, Qt::black)));
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("statut"));
    addCodedItems(*status_, interventionStatuses);
    for (int i = 0; i < status_->count(); ++i) {
        status_->setItemIcon(i, InterventionGlyphs::icon(InterventionGlyph::flag, muted()));
    }
    status_->setCurrentIndex(status_->findData(InterventionStatuses::value(initial_.statut)));
    auto* statusField = new FormField(l10n().twin(u"Statut", u"Status"), status_);
    column->addWidget(statusField);
    form_.bind(QStringLiteral("statut"), statusField);
    result_ = textArea(QStringLiteral("resultat"), initial_.resultat,
                       l10n().twin(u"Description du résultat", u"Result description"), 2);
    auto* resultField = new FormField(l10n().twin(u"Résultat", u"Result"), result_);
    column->addWidget(resultField);
    form_.bind(QStringLiteral("resultat"), resultField);
    return box;
}

QWidget* InterventionFormPage::buildErrorBox() {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("interventionFormError"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    errorIcon_ = new QLabel;
    errorIcon_->setFixedSize(22, 22);
    row->addWidget(errorIcon_, 0, Qt::AlignTop);
    errorText_ = new QLabel;
    errorText_->setObjectName(QStringLiteral("interventionFormErrorText"));
    errorText_->setTextFormat(Qt::PlainText);
    errorText_->setWordWrap(true);
    row->addWidget(errorText_, 1);
    box->hide();
    errorBox_ = box;
    return box;
}

QComboBox* InterventionFormPage::typeBox() const {
    return qobject_cast<QComboBox*>(type_->editor());
}

QPlainTextEdit* InterventionFormPage::descriptionEdit() const {
    return qobject_cast<QPlainTextEdit*>(description_->editor());
}

InterventionFormValues InterventionFormPage::values() const {
    InterventionFormValues v;
    v.type = InterventionTypes::fromValue(typeBox()->currentData().toString());
    v.description = descriptionEdit()->toPlainText();
    v.date = date_->date();
    v.heureDebut = start_->time();
    v.heureFin = end_->time();
    v.ticketId = InterventionFormValues::parseId(ticket_->text());
    v.technicienId = InterventionFormValues::parseId(technician_->text());
    v.structureId = InterventionFormValues::parseId(structure_->text());
    if (!equipment_->text().isEmpty()) {
        v.equipementId = equipment_->text();
    }
    if (editing_) {
        v.statut = InterventionStatuses::fromValue(status_->currentData().toString());
        v.resultat = result_->toPlainText();
    }
    return v;
}

QCoro::Task<bool> InterventionFormPage::submit() {
    if (form_.isSaving() || !form_.validate()) {
        co_return false;
    }
    if (!date_->date()) {
        dateField_->setError(
            l10n().twin(u"La date d'intervention est requise", u"Intervention date is required"));
        date_->setFocus(Qt::OtherFocusReason);
        co_return false;
    }
    QPointer<InterventionFormPage> self(this);
    const std::optional<int> id = intervention_ ? intervention_->id : std::nullopt;
    const bool saved =
        co_await form_.submit(saveOf(deps_.interventions, editing_ ? id : std::nullopt, body()));
    if (!self) {
        co_return saved;
    }
    if (saved) {
        Q_EMIT self->closed(true);
        if (self->deps_.navigator) {
            self->deps_.navigator->pop();
        }
    }
    co_return saved;
}

void InterventionFormPage::renderSaving(bool saving) {
    submit_->setEnabled(!saving);
    spinner_->setVisible(saving);
    if (saving) {
        submit_->setIcon(QIcon());
        spinner_->move(16, (submit_->height() - spinner_->height()) / 2);
    } else {
        submit_->setIcon(editing_ ? InterventionGlyphs::icon(InterventionGlyph::save, Qt::white)
                                  : AppIcons::icon(AppIcon::add, Qt::white));
    }
    submit_->setText(editing_ ? l10n().twin(u"Enregistrer", u"Save")
                              : l10n().twin(u"Créer l'intervention", u"Create intervention"));
}

void InterventionFormPage::renderError(const std::optional<QString>& message) {
    errorText_->setText(message.value_or(QString()));
    errorBox_->setVisible(message.has_value());
}

void InterventionFormPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool desktop = ListPageScaffold::isDesktopWidth(width());
    hero_->setDesktop(desktop);
    heroIcon_->setDesktop(desktop);
}

void InterventionFormPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        restyle();
    }
}

void InterventionFormPage::restyle() {
    const ColorScheme& scheme = ThemeColors::of(this);
    errorBox_->setStyleSheet(
        QStringLiteral("#interventionFormError { background: %1; border-radius: 12px; }"
                       "#interventionFormErrorText { color: %2; }")
            .arg(scheme.errorContainer.name(), scheme.onErrorContainer.name()));
    errorIcon_->setPixmap(AppIcons::icon(AppIcon::errorOutline, scheme.onErrorContainer)
                              .pixmap(QSize(22, 22), devicePixelRatioF()));
}
