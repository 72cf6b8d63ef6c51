#include "features/maintenances/presentation/maintenance_form_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "features/maintenances/presentation/widgets/maintenance_technician_field.h"
#include "features/services/presentation/services_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/form_field.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/form_rules.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kServicesPage = 500;
constexpr int kFieldsWidth = 760;

QPlainTextEdit* lines(int count) {
    auto* edit = new QPlainTextEdit;
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * count + 18);
    return edit;
}

// A section's heading: its icon (painted by the page, in its primary colour) and title.
QWidget* sectionHeader(const QString& title, QLabel** glyph) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(8);
    *glyph = new QLabel;
    (*glyph)->setFixedSize(20, 20);
    row->addWidget(*glyph);
    auto* text = new QLabel;
    text->setTextFormat(Qt::PlainText);
    text->setText(title);
    text->setProperty("textStyle", QStringLiteral("titleSmall"));
    text->setProperty("tone", QStringLiteral("primary"));
    text->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(text, 1);
    return holder;
}

// A required field refuses only an empty text: spaces alone pass.
FormRule notEmpty(const QString& message) {
    return FormRules::custom([](const QVariant& v) { return !v.toString().isEmpty(); }, message);
}

// A save's write to the server.
using MaintenanceWrite = std::function<QCoro::Task<Result<Maintenance>>()>;

// The write as the progress dialog runs it: how it ended (stored, kept in the offline queue,
// refused), for the dialog to say it and then for the form.
QCoro::Task<Result<void>> runMaintenanceWrite(MaintenanceWrite write) {
    const Result<Maintenance> answer = co_await write();
    if (!answer) {
        const Failure failure = answer.error();
        co_return fail(failure);
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
SaveAction maintenanceWriteAction(MaintenanceWrite write) {
    return [write = std::move(write)] {
        return runMaintenanceWrite(write);
    };
}

// The save, kept out of lambdas: the action outlives the call that made it.
QCoro::Task<Result<void>> saveMaintenanceForm(QPointer<QWidget> page, MaintenanceWrite write,
                                              QString success, SaveProgressTimings timings) {
    if (!page) {
        co_return fail(ServerFailure());
    }
    SaveProgressOptions options;
    options.timings = timings;
    Result<void> saved = co_await showSaveProgressDialog(
        page, maintenanceWriteAction(std::move(write)), std::move(success), std::move(options));
    co_return saved;
}

FormModel::Save maintenanceFormSave(QPointer<QWidget> page, MaintenanceWrite write, QString success,
                                    SaveProgressTimings timings) {
    return [page, write = std::move(write), success = std::move(success), timings] {
        return saveMaintenanceForm(page, write, success, timings);
    };
}

MaintenanceWrite createWrite(std::shared_ptr<MaintenanceNotifier> notifier, QJsonObject body) {
    return [notifier = std::move(notifier), body = std::move(body)] {
        return notifier->createMaintenance(body);
    };
}

MaintenanceWrite updateWrite(std::shared_ptr<MaintenanceNotifier> notifier, int id, QString statut,
                             UpdateMaintenanceStatus::Changes changes) {
    return [notifier = std::move(notifier), id, statut = std::move(statut),
            changes = std::move(changes)] {
        return notifier->updateStatus(id, statut, changes.cout, changes.diagnostic, changes);
    };
}

}  // namespace

MaintenanceFormPage::MaintenanceFormPage(Dependencies dependencies, std::optional<Maintenance> job,
                                         QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), job_(std::move(job)) {
    setObjectName(QStringLiteral("maintenanceFormPage"));
    std::optional<QString> userStructure;
    if (deps_.session) {
        if (const std::optional<UserSession> session = deps_.session->currentSession()) {
            userStructure = session->structureId;
        }
    }
    structureId_ = MaintenanceFormBody::structureOf(job_, userStructure);
    if (structureId_ && deps_.agents) {
        agents_ = deps_.agents(*structureId_);
    }
    const MaintenanceFormBody::Values initial = MaintenanceFormBody::initial(job_);
    serviceText_ = initial.deposantService;
    equipmentId_ = initial.equipementId;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildForm());

    name_->setText(initial.deposantNom);
    phone_->setText(initial.deposantTelephone);
    equipment_->setText(initial.equipementId ? QString::number(*initial.equipementId) : QString());
    description_->setPlainText(initial.descriptionPanne);
    priority_->setCurrentIndex(priority_->findData(MaintenancePriorities::value(initial.priorite)));
    if (diagnostic_) {
        diagnostic_->setPlainText(initial.diagnostic);
        cost_->setText(initial.cout);
        notes_->setPlainText(initial.notes);
    }
    if (deps_.services) {
        deps_.services->watch(this, [this](const ServicesState& s) { fillServices(s); });
    } else {
        fillServices(ServicesState{});
    }
}

MaintenanceFormPage::~MaintenanceFormPage() = default;

// The headings' icons take the primary colour of the page they are shown on (lighter on the dark
// page), known once the page is in the window and again at each change of theme.
void MaintenanceFormPage::paintGlyphs() {
    const QColor primary = ThemeColors::of(this).primary;
    for (const auto& [label, glyph] : glyphs_) {
        if (label) {
            label->setPixmap(
                ShellIcons::icon(glyph, primary).pixmap(QSize(20, 20), devicePixelRatioF()));
        }
    }
}

void MaintenanceFormPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        paintGlyphs();
    }
}

void MaintenanceFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    paintGlyphs();
    if (servicesAsked_) {
        return;
    }
    servicesAsked_ = true;
    QPointer<MaintenanceFormPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && self->deps_.services) {
            self->deps_.services->load(kServicesPage);
        }
    });
}

QWidget* MaintenanceFormPage::buildForm() {
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool desktop = ListPageScaffold::isDesktopOf(this);
    const int margin = desktop ? 32 : 16;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("maintenanceFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(QMargins(margin, margin, margin, margin) -
                              QMargins(ListPageHero::kShadowMargins.left(),
                                       ListPageHero::kShadowMargins.top(),
                                       ListPageHero::kShadowMargins.right(), 0));
    outer->setSpacing(8);
    // The fields in one column of a readable width, centred under the full-width header.
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("maintenanceFormFields"));
    fields->setMaximumWidth(kFieldsWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(ListPageHero::kShadowMargins.left(), 0,
                            ListPageHero::kShadowMargins.right(), 0);
    row->addStretch(1);
    row->addWidget(fields, 100);
    row->addStretch(1);
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    scroll->setWidget(page);

    hero_ = new ListPageHero(isEditing() ? l10n.twin(u"Mettre à jour", u"Update")
                                         : l10n.twin(u"Nouvelle maintenance", u"New maintenance"));
    if (isEditing() && job_->numeroRecu) {
        hero_->setSubtitle(*job_->numeroRecu);
    }
    auto* icon = new HeroIconBox(ShellIcons::icon(ShellGlyph::build, QColor(0x0B, 0x6E, 0x4F)));
    icon->setDesktop(desktop);
    hero_->setLeading(icon);
    hero_->setDesktop(desktop);
    QPointer<MaintenanceFormPage> self(this);
    hero_->setOnBack([self] {
        if (self) {
            self->close();
        }
    });
    outer->addWidget(hero_);
    outer->addLayout(row);
    outer->addStretch(1);

    const QString required = l10n.twin(u"Requis", u"Required");
    const auto header = [&](ShellGlyph glyph, const QString& title) {
        QLabel* icon = nullptr;
        column->addWidget(sectionHeader(title, &icon));
        glyphs_.append({icon, glyph});
    };

    header(ShellGlyph::person, l10n.twin(u"Déposant", u"Depositor"));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("deposantNom"));
    auto* nameField = new FormField(l10n.twin(u"Nom du déposant *", u"Depositor name *"), name_);
    column->addWidget(nameField);
    form_.bind(QStringLiteral("deposant_nom"), nameField, {notEmpty(required)});

    service_ = new QComboBox;
    service_->setObjectName(QStringLiteral("deposantService"));
    service_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    service_->setMinimumContentsLength(16);
    connect(service_, &QComboBox::activated, this,
            [this](int index) { serviceText_ = service_->itemData(index).toString(); });
    auto* serviceField = new FormField(l10n.twin(u"Service", u"Department"), service_);
    column->addWidget(serviceField);
    form_.bind(QStringLiteral("deposant_service"), serviceField);

    phone_ = new QLineEdit;
    phone_->setObjectName(QStringLiteral("deposantTelephone"));
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto* phoneField = new FormField(l10n.twin(u"Contact (téléphone)", u"Contact (phone)"), phone_);
    column->addWidget(phoneField);
    form_.bind(QStringLiteral("deposant_telephone"), phoneField);

    header(ShellGlyph::devices, l10n.twin(u"Équipement", u"Equipment"));
    equipment_ = new QLineEdit;
    equipment_->setObjectName(QStringLiteral("equipementId"));
    equipment_->setPlaceholderText(l10n.twin(u"Numéro ID", u"ID number"));
    equipment_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(equipment_, &QLineEdit::textChanged, this, [this](const QString& text) {
        equipmentId_ = MaintenanceFormBody::equipmentIdOf(text);
    });
    auto* equipmentField = new FormField(
        l10n.twin(u"ID de l'équipement (optionnel)", u"Equipment ID (optional)"), equipment_);
    column->addWidget(equipmentField);
    form_.bind(QStringLiteral("equipement_id"), equipmentField);

    header(ShellGlyph::description, l10n.twin(u"Description de la panne", u"Fault description"));
    description_ = lines(4);
    description_->setObjectName(QStringLiteral("descriptionPanne"));
    // Required when registering; shown, not asked, on an edit.
    auto* descriptionField =
        new FormField(isEditing() ? QStringLiteral("Description") : QStringLiteral("Description *"),
                      description_);
    column->addWidget(descriptionField);

    header(ShellGlyph::assessment, l10n.twin(u"Priorité", u"Priority"));
    priority_ = new QComboBox;
    priority_->setObjectName(QStringLiteral("priorite"));
    addCodedItems(*priority_, maintenancePriorities);
    auto* priorityField = new FormField(l10n.twin(u"Priorité", u"Priority"), priority_);
    column->addWidget(priorityField);
    form_.bind(QStringLiteral("priorite"), priorityField);

    // An edit does not send these three: editable, they would look saved and be lost.
    if (isEditing()) {
        equipment_->setReadOnly(true);
        description_->setReadOnly(true);
        // Greyed as well: a read-only field looks like any other.
        equipment_->setEnabled(false);
        description_->setEnabled(false);
        priority_->setEnabled(false);
        const QString note = l10n.twin(u"Non modifiables après l'enregistrement",
                                       u"Cannot be changed once registered");
        equipment_->setToolTip(note);
        description_->setToolTip(note);
        priority_->setToolTip(note);
    } else {
    }
    // The fault is checked only when registering; the server's message shows under it either way.
    form_.bind(QStringLiteral("description_panne"), descriptionField,
               isEditing() ? QList<FormRule>{} : QList<FormRule>{notEmpty(required)});

    header(ShellGlyph::engineering,
           l10n.twin(u"Technicien (Agent QELT)", u"Technician (QELT agent)"));
    technician_ = new MaintenanceTechnicianField(agents_, job_ ? job_->technicienId : std::nullopt);
    column->addWidget(technician_);
    form_.bind(QStringLiteral("technicien_id"), technician_->formField());

    if (isEditing()) {
        header(ShellGlyph::search, QStringLiteral("Diagnostic"));
        diagnostic_ = lines(3);
        diagnostic_->setObjectName(QStringLiteral("diagnostic"));
        auto* diagnosticField =
            new FormField(l10n.twin(u"Diagnostic technique", u"Technical diagnostic"), diagnostic_);
        column->addWidget(diagnosticField);
        form_.bind(QStringLiteral("diagnostic"), diagnosticField);
        cost_ = new QLineEdit;
        cost_->setObjectName(QStringLiteral("cout"));
        cost_->setPlaceholderText(QStringLiteral("0"));
        cost_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        auto* costField = new FormField(l10n.twin(u"Coût (FCFA)", u"Cost (FCFA)"), cost_);
        column->addWidget(costField);
        form_.bind(QStringLiteral("cout"), costField);
        notes_ = lines(3);
        notes_->setObjectName(QStringLiteral("notes"));
        auto* notesField = new FormField(QStringLiteral("Notes"), notes_);
        column->addWidget(notesField);
        form_.bind(QStringLiteral("notes"), notesField);
    }

    save_ =
        new QPushButton(isEditing() ? l10n.twin(u"Mettre à jour", u"Update")
                                    : l10n.twin(u"Créer la maintenance", u"Create maintenance"));
    save_->setObjectName(QStringLiteral("saveMaintenance"));
    save_->setMinimumHeight(44);
    save_->setCursor(Qt::PointingHandCursor);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    column->addSpacing(12);
    column->addWidget(save_);
    column->addStretch(1);
    return scroll;
}

void MaintenanceFormPage::fillServices(const ServicesState& state) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const QSignalBlocker quiet(service_);
    service_->clear();
    service_->addItem(l10n.twin(u"Aucun service", u"No department"), QString());
    bool listed = false;
    for (const Service& s : state.services) {
        service_->addItem(s.code + QStringLiteral(" — ") + s.libelle, s.libelle);
        listed = listed || s.libelle == serviceText_;
    }
    // A department stored on the job but no longer among the services stays selectable.
    if (!serviceText_.isEmpty() && !listed) {
        service_->addItem(l10n.twin(u"Autre : ", u"Other: ") + serviceText_, serviceText_);
    }
    const int at = serviceText_.isEmpty() ? 0 : service_->findData(serviceText_);
    service_->setCurrentIndex(std::max(at, 0));
}

MaintenanceFormBody::Values MaintenanceFormPage::values() const {
    MaintenanceFormBody::Values v;
    v.deposantNom = name_->text();
    v.deposantService = serviceText_;
    v.deposantTelephone = phone_->text();
    v.descriptionPanne = description_->toPlainText();
    v.equipementId = equipmentId_;
    v.priorite = MaintenancePriorities::fromValue(priority_->currentData().toString());
    v.technicienId = technician_->technicienId();
    if (diagnostic_) {
        v.diagnostic = diagnostic_->toPlainText();
        v.cout = cost_->text();
        v.notes = notes_->toPlainText();
    }
    return v;
}

void MaintenanceFormPage::setSaving(bool saving) {
    saving_ = saving;
    save_->setEnabled(!saving);
}

void MaintenanceFormPage::close() {
    if (!deps_.navigator) {
        return;
    }
    if (deps_.navigator->canPop()) {
        deps_.navigator->pop();
    } else {
        deps_.navigator->go(MaintenancePaths::list());
    }
}

QCoro::Task<void> MaintenanceFormPage::save() {
    if (saving_ || !deps_.maintenances) {
        co_return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const MaintenanceFormBody::Values v = values();
    MaintenanceWrite write;
    QString success;
    if (isEditing()) {
        write = updateWrite(deps_.maintenances, job_->id.value_or(0),
                            MaintenanceStatuses::value(job_->statut),
                            MaintenanceFormBody::updateChanges(v, *job_));
        success =
            l10n.twin(u"Maintenance mise à jour avec succès", u"Maintenance updated successfully");
    } else {
        write = createWrite(deps_.maintenances, MaintenanceFormBody::createBody(v));
        success = l10n.twin(u"Maintenance créée avec succès", u"Maintenance created successfully");
    }
    setSaving(true);
    QPointer<MaintenanceFormPage> self(this);
    const FormModel::Save action =
        maintenanceFormSave(QPointer<QWidget>(this), std::move(write), success, deps_.timings);
    const bool saved = co_await form_.submit(action);
    if (!self) {
        co_return;
    }
    self->setSaving(false);
    // A queued write will be sent later: staying open would invite a duplicate.
    const std::optional<Failure>& failure = self->form_.lastFailure();
    if (saved || (failure && failure->code() == FailureCode::offlineQueued)) {
        self->close();
    }
}
