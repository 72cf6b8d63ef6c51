/*
 * Builds the form for registering or editing a job and runs its save. The constructor turns the
 * job into initial values, lays out the fields, loads the values into them and then follows the
 * services, whose names refill the department choice whenever their state changes. The services
 * themselves are requested once, after the page is first shown. On save, the fields are read back
 * over the initial values, the technician is added from its own widget, and the result goes to the
 * form model as an action; the outcome decides whether the page closes or stays open.
 */
#include "features/maintenances/presentation/maintenance_form_page.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/presentation/maintenance_form_save.h"
#include "features/maintenances/presentation/widgets/maintenance_technician_field.h"
#include "features/services/presentation/service_choices.h"
#include "features/services/presentation/services_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Values = MaintenanceFormBody::Values;
using Field = EntityField<Values>;

constexpr int kServicesPage = 500;
const QString kServiceField = QStringLiteral("deposant_service");
const QString kEquipmentField = QStringLiteral("equipement_id");
const QString kFaultField = QStringLiteral("description_panne");
const QString kPriorityField = QStringLiteral("priorite");

// A required field refuses only an empty text: spaces alone pass.
FormRule notEmpty(const QString& message) {
    return FormRules::custom([](const QVariant& v) { return !v.toString().isEmpty(); }, message);
}

}  // namespace

// The order of steps matters: agents_ must be set before describe() hands it to the technician
// field, the fields must exist before form_.load, and initial_ must be ready before fillServices,
// which takes the department from it.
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
    // With neither a structure on the job nor a readable one in the session there is no structure
    // to ask for, and agents_ stays null.
    const std::optional<int> structureId = MaintenanceFormBody::structureOf(job_, userStructure);
    if (structureId && deps_.agents) {
        agents_ = deps_.agents(*structureId);
    }
    initial_ = MaintenanceFormBody::initial(job_);
    const AppLocalizations& t = l10n();
    hero_ = new ListPageHero(isEditing() ? t.twin(u"Mettre à jour", u"Update")
                                         : t.twin(u"Nouvelle maintenance", u"New maintenance"));
    if (isEditing() && job_->numeroRecu) {
        hero_->setSubtitle(*job_->numeroRecu);
    }
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::build, Qt::black)));
    // The callback is held by the hero, so it checks a guarded pointer that turns null once the
    // page is destroyed.
    const QPointer<MaintenanceFormPage> self(this);
    hero_->setOnBack([self] {
        if (self) {
            self->close();
        }
    });
    FormPageFrame* frame =
        FormPageFrame::fill(this, hero_, {.formWidth = 760, .heroFollowsWidth = true});
    frame->content()->setObjectName(QStringLiteral("maintenanceFormContent"));
    describe();
    frame->fields()->addWidget(form_.body());
    save_ = new QPushButton(isEditing() ? t.twin(u"Mettre à jour", u"Update")
                                        : t.twin(u"Créer la maintenance", u"Create maintenance"));
    save_->setObjectName(QStringLiteral("saveMaintenance"));
    save_->setMinimumHeight(44);
    save_->setCursor(Qt::PointingHandCursor);
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its task object.
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    frame->fields()->addSpacing(12);
    frame->fields()->addWidget(save_);
    form_.load(initial_);
    if (deps_.services) {
        deps_.services->watch(this, [this](const ServicesState& s) { fillServices(s); });
    } else {
        fillServices(ServicesState{});
    }
}

MaintenanceFormPage::~MaintenanceFormPage() = default;

void MaintenanceFormPage::describe() {
    const AppLocalizations& t = l10n();
    const QString required = t.twin(u"Requis", u"Required");
    form_.section(t.twin(u"Déposant", u"Depositor"));
    form_.row({Field::typed(QStringLiteral("deposant_nom"),
                            t.twin(u"Nom du déposant *", u"Depositor name *"), &Values::deposantNom)
                   .rule(notEmpty(required))});
    form_.row({MaintenanceFormBody::departmentField()});
    form_.row({Field::typed(QStringLiteral("deposant_telephone"),
                            t.twin(u"Contact (téléphone)", u"Contact (phone)"),
                            &Values::deposantTelephone)
                   .hints(Qt::ImhDialableCharactersOnly)});
    form_.section(t.twin(u"Équipement", u"Equipment"));
    form_.row({MaintenanceFormBody::equipmentField()});
    form_.section(t.twin(u"Description de la panne", u"Fault description"));
    // Required when registering; shown, not asked, on an edit. The server's message shows under
    // it either way.
    Field fault = Field::typed(
        kFaultField, isEditing() ? QStringLiteral("Description") : QStringLiteral("Description *"),
        &Values::descriptionPanne, FieldKind::multiLine);
    fault.spec.lines = 4;
    form_.row({isEditing() ? fault : fault.rule(notEmpty(required))});
    form_.section(t.twin(u"Priorité", u"Priority"));
    form_.row({MaintenanceFormBody::priorityField()});
    form_.section(t.twin(u"Technicien (Agent QELT)", u"Technician (QELT agent)"));
    // This widget stands outside the form's described fields, which is why values() has to ask it
    // for the technician separately.
    technician_ = new MaintenanceTechnicianField(agents_, job_ ? job_->technicienId : std::nullopt);
    form_.widget(technician_);
    // form_.widget is given no field name, so the name is tied to the technician's field here.
    form_.model().bind(QStringLiteral("technicien_id"), technician_->formField());
    if (isEditing()) {
        // An edit does not send these three: editable, they would look saved and be lost.
        const QString note =
            t.twin(u"Non modifiables après l'enregistrement", u"Cannot be changed once registered");
        equipmentEdit()->setReadOnly(true);
        descriptionEdit()->setReadOnly(true);
        // Greyed as well: a read-only field looks like any other.
        for (const QString& name : {kEquipmentField, kFaultField, kPriorityField}) {
            // Editors are looked up by name, so this loop has to come after the rows above have
            // created all three.
            QWidget* editor = form_.body()->editor(name);
            editor->setEnabled(false);
            editor->setToolTip(note);
        }
        form_.section(QStringLiteral("Diagnostic"));
        form_.row({Field::typed(QStringLiteral("diagnostic"),
                                t.twin(u"Diagnostic technique", u"Technical diagnostic"),
                                &Values::diagnostic, FieldKind::multiLine)});
        form_.row({Field::typed(QStringLiteral("cout"), t.twin(u"Coût (FCFA)", u"Cost (FCFA)"),
                                &Values::cout)
                       .placeholder(QStringLiteral("0"))
                       .hints(Qt::ImhFormattedNumbersOnly)});
        form_.row({Field::typed(QStringLiteral("notes"), QStringLiteral("Notes"), &Values::notes,
                                FieldKind::multiLine)});
    }
}

void MaintenanceFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes each time the page is shown again; the flag keeps the services from being
    // requested more than once.
    if (servicesAsked_) {
        return;
    }
    servicesAsked_ = true;
    QPointer<MaintenanceFormPage> self(this);
    // The request waits for the next turn of the event loop. By then the page may be hidden or
    // gone, in which case nothing is loaded.
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && self->deps_.services) {
            self->deps_.services->load(kServicesPage);
        }
    });
}

// Runs for each services state, so it must not undo the user's choice. While the choice has no
// entries the model cannot hold a department, and the initial one is used. Later the model's value
// wins: if the job says "Finance" and the user has picked "Archives", a refill keeps "Archives".
void MaintenanceFormPage::fillServices(const ServicesState& state) {
    // The department chosen so far, else the job's own.
    const QString chosen = serviceChoice()->count() > 0
                               ? form_.model().value(kServiceField).toString()
                               : initial_.deposantService;
    // A department stored on the job but no longer among the services stays selectable.
    form_.body()->setOptions(kServiceField, ServiceChoices::byName(state, chosen), chosen);
}

// The fields are applied over a copy of initial_, so a value without a field keeps its initial
// content: on a new job the diagnostic, cost and notes stay empty.
MaintenanceFormBody::Values MaintenanceFormPage::values() const {
    Values v = form_.apply(initial_);
    v.technicienId = technician_->technicienId();
    return v;
}

QPlainTextEdit* MaintenanceFormPage::lines(const QString& name) const {
    // The cast gives null when the editor is not a multi-line one.
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(name));
}

// Hides QWidget::close: it leaves through the navigator, back to the previous page if there is
// one, else to the job list. Without a navigator it does nothing.
void MaintenanceFormPage::close() {
    if (deps_.navigator && deps_.navigator->canPop()) {
        deps_.navigator->pop();
    } else if (deps_.navigator) {
        deps_.navigator->go(MaintenancePaths::list());
    }
}

QCoro::Task<void> MaintenanceFormPage::save() {
    // A second click during a running save returns here, so one form does not send two writes at
    // once.
    if (saving_ || !deps_.maintenances) {
        co_return;
    }
    // The values are read once, before the wait, so the action works on the form as it stood at
    // the click.
    const FormModel::Save action =
        MaintenanceFormSave::of(this, deps_.maintenances, job_, values(), deps_.timings);
    saving_ = true;
    save_->setEnabled(false);
    // The page can be destroyed while the save is awaited; after that point members are reached
    // only through self, once it is known not to be null.
    QPointer<MaintenanceFormPage> self(this);
    const bool saved = co_await form_.model().submit(action);
    if (!self) {
        co_return;
    }
    // The button is released whatever the outcome, so that a refused or failed save can be
    // corrected and tried again.
    self->saving_ = false;
    self->save_->setEnabled(true);
    // A queued write will be sent later: staying open would invite a duplicate.
    const std::optional<Failure>& failure = self->form_.model().lastFailure();
    // Any other failure, or a refused validation, leaves the page open with what was typed.
    if (saved || (failure && failure->code() == FailureCode::offlineQueued)) {
        self->close();
    }
}
