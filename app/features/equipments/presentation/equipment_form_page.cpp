/*
 * Runs the page that creates or edits one equipment, from building the form to closing after the
 * save. The look-ups start after the first frame and their results come back through the
 * notifiers' watchers, which refill the choices. wanted_ holds what each of those choices should
 * select, so a selection survives a list that arrives late or again. When creating, choosing a
 * service also asks for the next inventory number, and a ticket count sorts out overlapping
 * answers. submit() sends the body through the progress dialog, then closes the page if the write
 * was saved or queued.
 */
#include "features/equipments/presentation/equipment_form_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/time/clock.h"
#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/presentation/equipment_form_fields.h"
#include "features/equipments/presentation/equipment_import.h"
#include "features/equipments/presentation/equipment_import_card.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/services/presentation/services_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/busy_line_edit.h"
#include "shared/components/dialog_form_save.h"
#include "shared/components/first_frame_load.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/form_submit_button.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_screen_base.h"
#include "shared/components/message_banner.h"
#include "shared/components/optional_date_edit.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The equipment's write as the progress dialog runs it.
SaveAction equipmentWrite(std::shared_ptr<EquipmentNotifier> equipment, std::optional<int> id,
                          QJsonObject body) {
    // Everything is captured by value: the action runs later, and its shared pointer keeps the
    // notifier alive until then. With an id it updates, without one it creates.
    return saveActionOf<Equipment>([equipment, id, body] {
        return id ? equipment->updateEquipment(*id, body) : equipment->createEquipment(body);
    });
}

}  // namespace

// initial_ is computed from original_, and members are initialised in the order the class declares
// them, so original_ must stay declared before initial_.
EquipmentFormPage::EquipmentFormPage(Dependencies dependencies, std::optional<Equipment> equipment,
                                     QWidget* parent)
    : QWidget(parent),
      deps_(std::move(dependencies)),
      original_(std::move(equipment)),
      initial_(EquipmentFormBody::initial(original_)) {
    setObjectName(QStringLiteral("equipmentFormPage"));
    const AppLocalizations& t = l10n();
    hero_ = new ListPageHero(isEditing() ? t.twin(u"Mettre à jour", u"Update")
                                         : t.twin(u"Nouvel équipement", u"New equipment"));
    if (isEditing()) {
        hero_->setSubtitle(original_->nomComplet());
    }
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::devices, Qt::black)));
    // Going back pops the page without emitting closed(), unlike finish().
    hero_->setOnBack([this] {
        if (deps_.navigator) {
            deps_.navigator->pop();
        }
    });
    QVBoxLayout* fields = FormPageFrame::fill(this, hero_, {.formWidth = 880})->fields();
    // Importing is offered only for new equipment, and only when there is a way to pick a file.
    if (!isEditing() && deps_.filePicker) {
        // Without a presenter the notice is a function that does nothing, so the import still has
        // something to call.
        const ScreenNotice notice =
            deps_.snackBars
                ? noticeThrough(deps_.snackBars, SnackBarKind::success, SnackBarKind::error)
                : ScreenNotice([](const QString&, bool) {});
        importCard_ = new EquipmentImportCard(new FileImport(EquipmentImport::dependencies(
            deps_.repository, deps_.filePicker, deps_.reloadList, notice, deps_.saveTemplate)));
        fields->addWidget(importCard_);
    }
    // The date function holds its own share of the clock and not the page; without a clock it uses
    // the system's date.
    const std::shared_ptr<const Clock> clock = deps_.clock;
    const EquipmentFormFields::Notes notes = EquipmentFormFields::describe(
        form_, isEditing(), [clock] { return clock ? clock->today() : QDate::currentDate(); });
    serviceNote_ = notes.service;
    userDepartmentNote_ = notes.userDepartment;
    fields->addWidget(form_.body());
    // Loaded before the choices are connected below, so that filling in the stored values neither
    // rewrites wanted_ nor asks for an inventory number.
    form_.load(initial_);
    // Taken from the initial values and not from the combo boxes, whose lists have not arrived
    // yet.
    wanted_ = EquipmentFormFields::loadedChoices(initial_);
    for (const QString& name : wanted_.keys()) {
        connect(choice(name), &QComboBox::currentIndexChanged, this, [this, name] {
            wanted_[name] = form_.model().value(name);
            // Only the numbering service decides the inventory number; the other choices are just
            // remembered.
            if (name == QLatin1String("service_id")) {
                chooseService(wanted_[name]);
            }
        });
    }

    submit_ = new FormSubmitButton(
        isEditing() ? t.twin(u"Mettre à jour", u"Update") : t.twin(u"Enregistrer", u"Save"),
        form_.model());
    submit_->setObjectName(QStringLiteral("submitEquipment"));
    // The returned task is not awaited: the coroutine runs on by itself, which is why submit()
    // checks whether the page still exists.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    fields->addSpacing(8);
    fields->addWidget(submit_);
    refusal_ = new MessageBanner;
    refusal_->setObjectName(QStringLiteral("equipmentFormError"));
    fields->addWidget(refusal_);

    // Watching comes last because the handlers use refusal_, the notes, wanted_ and the combo
    // boxes, which must all exist by the time a state is delivered.
    deps_.equipment->watch(this, [this](const EquipmentState& s) { showEquipmentState(s); });
    if (deps_.services) {
        deps_.services->watch(this, [this](const ServicesState& s) { showServices(s); });
    }
    // After the first frame: the look-ups, none waited for.
    loadAfterFirstFrame(this, [equipment = deps_.equipment, services = deps_.services] {
        // The loads may finish in any order, as each state that arrives refills its own lists.
        equipment->loadCategories();
        equipment->loadSuppliers();
        if (services) {
            services->load(ServicesNotifier::kChoiceListSize);
        }
    });
}

EquipmentFormPage::~EquipmentFormPage() = default;

OptionalDateEdit* EquipmentFormPage::dateEdit(const QString& name) const {
    return qobject_cast<OptionalDateEdit*>(form_.body()->editor(name));
}

// Callers use the result without a null check, which relies on describe() giving this field a
// BusyLineEdit.
BusyLineEdit* EquipmentFormPage::numberEdit() const {
    return qobject_cast<BusyLineEdit*>(form_.body()->editor(QStringLiteral("numero_inventaire")));
}

// True from the choice of a service until the answer for the latest choice has come.
bool EquipmentFormPage::isNumberLoading() const {
    return numberEdit()->isBusy();
}

// The lists refilled quietly, each wanted entry chosen again (none when it is not listed).
void EquipmentFormPage::offer(const EquipmentFormFields::Lists& lists) {
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        // Refilling moves the current index. Unblocked, that would run the handler connected in
        // the constructor, which would overwrite wanted_ and could ask for a new number. The
        // blocker ends with each turn of the loop.
        const QSignalBlocker quiet(choice(it.key()));
        form_.body()->setOptions(it.key(), it.value(), wanted_.value(it.key()));
    }
}

void EquipmentFormPage::showEquipmentState(const EquipmentState& state) {
    // Done for every state, including one that only brings an error; wanted_ keeps the selections
    // through it.
    offer(EquipmentFormFields::lists(state));
    // A failed save, or a failed look-up of this form's choices.
    const std::optional<Failure> error = state.error             ? state.error
                                         : state.categoriesError ? state.categoriesError
                                                                 : state.suppliersError;
    // Set on every state as well, so the text of an earlier failure goes once the state holds no
    // error.
    refusal_->say(error ? failureMessage(l10n(), *error) : QString());
}

void EquipmentFormPage::showServices(const ServicesState& state) {
    // wanted_ goes in twice, in effect: here to keep the wanted entries among the options, and in
    // offer() to select them.
    offer(EquipmentFormFields::lists(state, wanted_, original_));
    serviceNote_->setVisible(state.services.isEmpty());
    userDepartmentNote_->setVisible(state.services.isEmpty());
}

void EquipmentFormPage::chooseService(const QVariant& serviceId) {
    if (isEditing()) {
        return;  // editing keeps the stored number; the new service is sent on save
    }
    // A later choice drops the answer still awaited for an earlier one.
    ++numberTicket_;
    numberEdit()->setBusy(serviceId.isValid());
    // With no service the field is emptied. The ticket has already moved on, so a number still on
    // its way cannot fill it again.
    if (!serviceId.isValid()) {
        numberEdit()->clear();
        return;
    }
    // Not awaited: the request runs on while the form stays usable, and fetchNumber() judges for
    // itself whether its answer still counts.
    fetchNumber(serviceId.toInt(), numberTicket_);
}

QCoro::Task<void> EquipmentFormPage::fetchNumber(int serviceId, quint64 ticket) {
    // The page can be closed during the wait, so after co_await it is reached only through this
    // guarded pointer. The local share of the repository keeps that object alive meanwhile.
    QPointer<EquipmentFormPage> self(this);
    const std::shared_ptr<EquipmentRepository> repository = deps_.repository;
    Result<EquipmentNextNumber> answer = co_await repository->nextInventoryNumber(serviceId);
    // Only the answer for the service chosen now counts: an earlier, slower one is dropped.
    if (!self || ticket != self->numberTicket_) {
        co_return;
    }
    // A failed request shows no message; the number is just left empty.
    if (!answer) {
        self->numberEdit()->clear();
    } else if (answer->numero) {
        self->numberEdit()->setText(*answer->numero);
    }
    // Reached only by the latest request, so an outdated answer cannot end the busy sign early.
    self->numberEdit()->setBusy(false);
}

void EquipmentFormPage::finish(bool saved) {
    // Emitted before pop(), which may take the page away.
    Q_EMIT closed(saved);
    if (deps_.navigator) {
        deps_.navigator->pop();
    }
}

QCoro::Task<bool> EquipmentFormPage::submit() {
    QPointer<EquipmentFormPage> self(this);
    const std::optional<int> id = original_ ? original_->id : std::nullopt;
    const QString success =
        isEditing()
            ? l10n().twin(u"Équipement mis à jour avec succès", u"Equipment updated successfully")
            : l10n().twin(u"Équipement créé avec succès", u"Equipment created successfully");
    // The body is put together before the dialog starts, so what is sent does not change if the
    // fields do during the save.
    const SaveAction write =
        equipmentWrite(deps_.equipment, id, EquipmentFormBody::build(values(), original_));
    const bool saved =
        co_await form_.model().submit(dialogFormSave(this, write, success, timings_));
    // If the page went away during the save, the result is still returned but nothing is signalled
    // or popped.
    if (!self) {
        co_return saved;
    }
    // `saved` alone does not tell a queued write from a refused one; the failure's code does.
    const std::optional<Failure>& error = self->form_.model().lastFailure();
    if (saved) {
        self->finish(true);
    } else if (error && error->code() == FailureCode::offlineQueued) {
        // Queued: it will be sent when the network is back; a second press would queue it twice.
        if (self->deps_.snackBars) {
            self->deps_.snackBars->showSnackBar(failureMessage(l10n(), *error), SnackBarKind::info);
        }
        // The page closes, yet closed() reports false because the server has not stored anything
        // yet.
        self->finish(false);
    }
    // Any other failure leaves the page open with what was typed. Only the local value is read
    // here, as finish() may have ended the page.
    co_return saved;
}
