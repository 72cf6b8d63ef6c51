#include "features/equipments/presentation/equipment_form_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/time/clock.h"
#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/presentation/equipment_date_field.h"
#include "features/equipments/presentation/equipment_import.h"
#include "features/equipments/presentation/equipment_import_card.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/services/presentation/services_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kFormWidth = 880;

QString dash() {
    return QStringLiteral(" — ");
}

QLineEdit* lineEdit(const QString& name, const QString& placeholder) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}

QComboBox* comboBox(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

// A field with its label, for the date fields (FormField holds its editor the same way).
QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setProperty("tone", QStringLiteral("muted"));
    label->setProperty("textStyle", QStringLiteral("bodySmall"));
    label->setWordWrap(true);
    return label;
}

QWidget* sectionHeader(const QString& title, ShellGlyph glyph, QWidget* page) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel;
    icon->setPixmap(ShellIcons::icon(glyph, ThemeColors::of(page).primary, 20).pixmap(20, 20));
    auto* text = new QLabel(title);
    text->setProperty("textStyle", QStringLiteral("titleSmall"));
    text->setProperty("tone", QStringLiteral("primary"));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    layout->addWidget(icon);
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

QHBoxLayout* pair(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    return row;
}

// Entries of a list: text and value (an invalid value for the "none" entry).
using Entries = QList<std::pair<QString, QVariant>>;

// Refills a list, keeping the entry whose value is `selected` chosen (none when absent).
void refill(QComboBox* box, const Entries& entries, const QVariant& selected) {
    const QSignalBlocker quiet(box);
    box->clear();
    int index = -1;
    for (const auto& [text, value] : entries) {
        box->addItem(text, value);
        if (index < 0 && selected.isValid() && value == selected) {
            index = box->count() - 1;
        }
        if (index < 0 && !selected.isValid() && !value.isValid()) {
            index = box->count() - 1;
        }
    }
    box->setCurrentIndex(index);
}

QVariant valueOf(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant valueOf(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

std::optional<QDate> dayOf(const std::optional<QDateTime>& at) {
    return at ? std::optional<QDate>(at->date()) : std::nullopt;
}

// One write as the progress dialog runs it, holding the notifier until it ends: how it ended
// (stored, kept in the offline queue, refused), for the dialog to say and then for the form.
QCoro::Task<Result<void>> equipmentWrite(std::shared_ptr<EquipmentNotifier> equipment,
                                         std::optional<int> id, QJsonObject body) {
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<Equipment>> write = id ? equipment->updateEquipment(*id, std::move(body))
                                              : equipment->createEquipment(std::move(body));
    const Result<Equipment> saved = co_await std::move(write);
    if (!saved) {
        const Failure failure = saved.error();
        co_return fail(failure);
    }
    co_return ok();
}

// The save as the form model runs it, built outside the coroutines: behind the progress dialog,
// the notifier's failure coming back as the save's, unchanged.
QCoro::Task<Result<void>> saveBehindDialog(QPointer<QWidget> page, SaveAction action,
                                           QString successText, SaveProgressOptions options) {
    if (!page) {
        co_return fail(ServerFailure());
    }
    Result<void> saved = co_await showSaveProgressDialog(page, action, successText, options);
    co_return saved;
}

FormModel::Save saveOf(QPointer<QWidget> page, std::shared_ptr<EquipmentNotifier> equipment,
                       std::optional<int> id, QJsonObject body, QString successText,
                       SaveProgressTimings timings) {
    SaveProgressOptions options;
    options.timings = timings;
    const SaveAction action = [equipment, id, body]() {
        return equipmentWrite(equipment, id, body);
    };
    return [page, action, successText, options]() {
        return saveBehindDialog(page, action, successText, options);
    };
}

}  // namespace

EquipmentFormPage::EquipmentFormPage(Dependencies dependencies, std::optional<Equipment> equipment,
                                     QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), original_(std::move(equipment)) {
    setObjectName(QStringLiteral("equipmentFormPage"));
    const bool editing = original_.has_value();

    hero_ = new ListPageHero(editing ? l10n().twin(u"Mettre à jour", u"Update")
                                     : l10n().twin(u"Nouvel équipement", u"New equipment"));
    if (editing) {
        hero_->setSubtitle(original_->nomComplet());
    }
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::devices, Qt::black)));
    hero_->setOnBack([this] {
        if (deps_.navigator) {
            deps_.navigator->pop();
        }
    });
    buildFields(FormPageFrame::fill(this, hero_, {.formWidth = kFormWidth})->fields());
    fillStartValues();
    connect(&form_, &FormModel::savingChanged, this, [this](bool saving) { renderSaving(saving); });
    renderSaving(false);

    deps_.equipment->watch(this, [this](const EquipmentState& s) { showEquipmentState(s); });
    if (deps_.services) {
        deps_.services->watch(this, [this](const ServicesState& s) { showServices(s); });
    }
}

EquipmentFormPage::~EquipmentFormPage() = default;

void EquipmentFormPage::buildFields(QVBoxLayout* fields) {
    const bool editing = isEditing();
    const QString required = l10n().twin(u"Requis", u"Required");

    if (!editing && deps_.filePicker) {
        const QPointer<EquipmentFormPage> self(this);
        const ScreenNotice notice = [self](const QString& text, bool isError) {
            if (self && self->deps_.snackBars) {
                self->deps_.snackBars->showSnackBar(
                    text, isError ? SnackBarKind::error : SnackBarKind::success);
            }
        };
        importCard_ = new EquipmentImportCard(new FileImport(EquipmentImport::dependencies(
            deps_.repository, deps_.filePicker, deps_.reloadList, notice, deps_.saveTemplate)));
        fields->addWidget(importCard_);
    }

    // Identification.
    fields->addWidget(
        sectionHeader(QStringLiteral("Identification"), ShellGlyph::description, this));
    auto* numberEdit = lineEdit(QStringLiteral("numero_inventaire"),
                                l10n().twin(u"Sélectionnez un service", u"Select a department"));
    numberEdit->setReadOnly(true);
    numberEdit->setEnabled(false);
    auto* numberRow = new QWidget;
    auto* numberLayout = new QHBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    numberLayout->setSpacing(8);
    numberLayout->addWidget(numberEdit, 1);
    numberBusy_ = new BusyIndicator(16);
    numberBusy_->hide();
    numberLayout->addWidget(numberBusy_);
    number_ = new FormField(
        l10n().twin(u"Numéro d'inventaire (automatique)", u"Inventory number (automatic)"),
        numberRow);
    fields->addWidget(number_);
    if (!editing) {
        numberHelp_ = note(l10n().twin(u"Généré automatiquement : RÉGION-SERVICE-0001",
                                       u"Automatically generated: REGION-DEPARTMENT-0001"));
        fields->addWidget(numberHelp_);
    }
    serial_ =
        new FormField(l10n().twin(u"Numéro de série", u"Serial number"),
                      lineEdit(QStringLiteral("numero_serie"), QStringLiteral("SN-123456789")));
    fields->addWidget(serial_);

    // Brand and model.
    fields->addWidget(sectionHeader(l10n().twin(u"Marque & Modèle", u"Brand & Model"),
                                    ShellGlyph::devices, this));
    brand_ =
        new FormField(l10n().twin(u"Marque *", u"Brand *"),
                      lineEdit(QStringLiteral("marque"),
                               l10n().twin(u"Ex: HP, Dell, Lenovo", u"E.g. HP, Dell, Lenovo")));
    model_ = new FormField(
        l10n().twin(u"Modèle *", u"Model *"),
        lineEdit(QStringLiteral("modele"), l10n().twin(u"Ex: ProBook 450", u"E.g. ProBook 450")));
    fields->addLayout(pair(brand_, model_));

    // Classification.
    fields->addWidget(sectionHeader(QStringLiteral("Classification"), ShellGlyph::category, this));
    category_ = new FormField(l10n().twin(u"Catégorie *", u"Category *"),
                              comboBox(QStringLiteral("categorie_id")));
    status_ = new FormField(l10n().twin(u"Statut", u"Status"), comboBox(QStringLiteral("etat")));
    fields->addLayout(pair(category_, status_));

    // Dates and warranty.
    fields->addWidget(sectionHeader(l10n().twin(u"Dates & Garantie", u"Dates & Warranty"),
                                    ShellGlyph::calendarMonth, this));
    const std::shared_ptr<const Clock> clock = deps_.clock;
    const auto today = [clock] {
        return clock ? clock->today() : QDate::currentDate();
    };
    acquisition_ = new EquipmentDateField(today);
    acquisition_->setObjectName(QStringLiteral("date_acquisition"));
    warrantyDays_ = new FormField(
        l10n().twin(u"Garantie (jours)", u"Warranty (days)"),
        lineEdit(QStringLiteral("garantie_jours"), l10n().twin(u"Ex: 365", u"E.g. 365")));
    acquisitionBox_ =
        new FormField(l10n().twin(u"Date d'acquisition", u"Acquisition date"), acquisition_);
    fields->addLayout(pair(acquisitionBox_, warrantyDays_));
    warrantyEnd_ = new EquipmentDateField(today);
    warrantyEnd_->setObjectName(QStringLiteral("garantie_fin"));
    warrantyEndBox_ = new FormField(l10n().twin(u"Fin de garantie", u"Warranty end"), warrantyEnd_);
    fields->addWidget(warrantyEndBox_);

    // Supplier and value.
    fields->addWidget(
        sectionHeader(l10n().twin(u"Fournisseur", u"Supplier"), ShellGlyph::store, this));
    supplier_ = new FormField(l10n().twin(u"Fournisseur", u"Supplier"),
                              comboBox(QStringLiteral("fournisseur_id")));
    fields->addWidget(supplier_);
    value_ = new FormField(l10n().twin(u"Valeur d'achat (FCFA)", u"Purchase value (FCFA)"),
                           lineEdit(QStringLiteral("valeur_achat"), QString()));
    fields->addWidget(value_);

    // Assignment.
    fields->addWidget(sectionHeader(l10n().twin(u"Affectation", u"Assignment"),
                                    ShellGlyph::accountBalance, this));
    service_ = new FormField(l10n().twin(u"Service (numérotation) *", u"Department (numbering) *"),
                             comboBox(QStringLiteral("service_id")));
    fields->addWidget(service_);
    serviceNote_ = note(l10n().twin(
        u"Aucun service disponible. Créez-en un dans Paramètres → Gestion des services.",
        u"No department available. Create one in Settings → Department management."));
    fields->addWidget(serviceNote_);
    userDepartment_ = new FormField(l10n().twin(u"Service utilisateur", u"User department"),
                                    comboBox(QStringLiteral("service_utilisateur")));
    fields->addWidget(userDepartment_);
    userDepartmentNote_ =
        note(l10n().twin(u"Aucun service disponible", u"No department available"));
    fields->addWidget(userDepartmentNote_);
    location_ = new FormField(
        l10n().twin(u"Emplacement", u"Location"),
        lineEdit(QStringLiteral("emplacement"),
                 l10n().twin(u"Ex: Bâtiment A, Bureau 102", u"E.g. Building A, Office 102")));
    fields->addWidget(location_);

    // Description.
    fields->addWidget(sectionHeader(QStringLiteral("Description"), ShellGlyph::menuBook, this));
    auto* description = new QPlainTextEdit;
    description->setObjectName(QStringLiteral("description"));
    description->setPlaceholderText(
        l10n().twin(u"Informations complémentaires...", u"Additional information..."));
    description->setTabChangesFocus(true);
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 3 + 22);
    description_ = new FormField(QString(), description);
    description_->label()->hide();
    description->setAccessibleName(QStringLiteral("Description"));
    fields->addWidget(description_);

    submit_ = new QPushButton;
    submit_->setObjectName(QStringLiteral("submitEquipment"));
    submit_->setProperty("variant", QStringLiteral("filled"));
    submit_->setMinimumHeight(48);
    submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    submit_->setCursor(Qt::PointingHandCursor);
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    fields->addSpacing(8);
    fields->addWidget(submit_);

    errorBox_ = new QLabel;
    errorBox_->setObjectName(QStringLiteral("equipmentFormError"));
    errorBox_->setWordWrap(true);
    errorBox_->setTextFormat(Qt::PlainText);
    errorBox_->hide();
    fields->addWidget(errorBox_);

    // Status entries never change.
    Entries statuses;
    for (const CodedValue<EquipmentStatus>& row : equipmentStatuses) {
        statuses.append({equipmentStatuses.label(row.value), row.wire.toString()});
    }
    refill(statusBox(), statuses, equipmentStatuses.wire(EquipmentStatus::bon));

    form_.bind(QStringLiteral("marque"), brand_, {FormRules::required(required)});
    form_.bind(QStringLiteral("modele"), model_, {FormRules::required(required)});
    form_.bind(QStringLiteral("categorie_id"), category_, {FormRules::required(required)});
    form_.bind(QStringLiteral("etat"), status_);
    form_.bind(QStringLiteral("numero_inventaire"), number_);
    form_.bind(QStringLiteral("numero_serie"), serial_);
    form_.bind(QStringLiteral("date_acquisition"), acquisitionBox_);
    form_.bind(QStringLiteral("garantie_jours"), warrantyDays_);
    form_.bind(QStringLiteral("garantie_fin"), warrantyEndBox_);
    form_.bind(QStringLiteral("fournisseur_id"), supplier_);
    form_.bind(
        QStringLiteral("valeur_achat"), value_,
        {FormRules::custom(
            [](const QVariant& v) {
                return v.toString().trimmed().isEmpty() ||
                       EquipmentFormBody::readAmount(v.toString()).has_value();
            },
            l10n().twin(u"Montant invalide (ex : 150000)", u"Invalid amount (e.g. 150000)"))});
    QList<FormRule> serviceRules;
    if (!editing) {
        serviceRules.append(FormRules::required(required));
    }
    form_.bind(QStringLiteral("service_id"), service_, serviceRules);
    form_.bind(QStringLiteral("service_utilisateur"), userDepartment_);
    form_.bind(QStringLiteral("emplacement"), location_);
    form_.bind(QStringLiteral("description"), description_);

    connect(categoryBox(), &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant v = categoryBox()->itemData(index);
        selectedCategory_ = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    });
    connect(supplierBox(), &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant v = supplierBox()->itemData(index);
        selectedSupplier_ = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    });
    connect(serviceBox(), &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant v = serviceBox()->itemData(index);
        chooseService(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt);
    });
    connect(userDepartmentBox(), &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant v = userDepartmentBox()->itemData(index);
        userDepartmentValue_ = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    });
}

void EquipmentFormPage::fillStartValues() {
    if (!original_) {
        return;
    }
    const Equipment& e = *original_;
    numberEdit()->setText(e.numeroInventaire);
    edit(QStringLiteral("numero_serie"))->setText(e.numeroSerie.value_or(QString()));
    edit(QStringLiteral("marque"))->setText(e.marque);
    edit(QStringLiteral("modele"))->setText(e.modele);
    if (e.valeurAchat) {
        edit(QStringLiteral("valeur_achat"))->setText(QString::number(*e.valeurAchat, 'f', 0));
    }
    edit(QStringLiteral("emplacement"))->setText(e.emplacement.value_or(QString()));
    descriptionEdit()->setPlainText(e.description.value_or(QString()));
    if (e.garantieJours) {
        edit(QStringLiteral("garantie_jours"))->setText(QString::number(*e.garantieJours));
    }
    selectedCategory_ = e.categorieId;
    if (e.fournisseurId) {
        selectedSupplier_ = QString::number(*e.fournisseurId);
    }
    selectedService_ = e.serviceId;
    userDepartmentValue_ = e.serviceUtilisateur;
    statusBox()->setCurrentIndex(statusBox()->findData(equipmentStatuses.wire(e.etat)));
    acquisition_->setDate(dayOf(e.dateAcquisition));
    warrantyEnd_->setDate(dayOf(e.garantieFin));
}

QLineEdit* EquipmentFormPage::numberEdit() const {
    return number_->editor()->findChild<QLineEdit*>(QStringLiteral("numero_inventaire"));
}
QLineEdit* EquipmentFormPage::edit(const QString& name) const {
    FormField* field = form_.field(name);
    return field ? qobject_cast<QLineEdit*>(field->editor()) : nullptr;
}
QPlainTextEdit* EquipmentFormPage::descriptionEdit() const {
    return qobject_cast<QPlainTextEdit*>(description_->editor());
}
QComboBox* EquipmentFormPage::categoryBox() const {
    return qobject_cast<QComboBox*>(category_->editor());
}
QComboBox* EquipmentFormPage::statusBox() const {
    return qobject_cast<QComboBox*>(status_->editor());
}
QComboBox* EquipmentFormPage::supplierBox() const {
    return qobject_cast<QComboBox*>(supplier_->editor());
}
QComboBox* EquipmentFormPage::serviceBox() const {
    return qobject_cast<QComboBox*>(service_->editor());
}
QComboBox* EquipmentFormPage::userDepartmentBox() const {
    return qobject_cast<QComboBox*>(userDepartment_->editor());
}

void EquipmentFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (startedOnce_) {
        return;
    }
    startedOnce_ = true;
    // After the first frame: the lookups, none waited for.
    QTimer::singleShot(0, this, [this] {
        deps_.equipment->loadCategories();
        deps_.equipment->loadSuppliers();
        if (deps_.services) {
            deps_.services->load(ServicesNotifier::kChoiceListSize);
        }
    });
}

void EquipmentFormPage::showEquipmentState(const EquipmentState& state) {
    Entries categories;
    for (const EquipmentCategory& c : state.categories) {
        categories.append({c.libelle, c.id});
    }
    refill(categoryBox(), categories, valueOf(selectedCategory_));
    Entries suppliers{{l10n().twin(u"Sélectionner un fournisseur", u"Select a supplier"), {}}};
    for (const EquipmentSupplier& s : state.suppliers) {
        suppliers.append({s.nom, QString::number(s.id)});
    }
    refill(supplierBox(), suppliers, valueOf(selectedSupplier_));

    // A failed save, or a failed lookup of this form's choices.
    const std::optional<Failure> error = state.error             ? state.error
                                         : state.categoriesError ? state.categoriesError
                                                                 : state.suppliersError;
    if (error) {
        const ColorScheme& scheme = ThemeColors::of(this);
        errorBox_->setStyleSheet(
            QStringLiteral(
                "QLabel { background: %1; color: %2; border-radius: 8px; padding: 12px; }")
                .arg(scheme.errorContainer.name(), scheme.onErrorContainer.name()));
        errorBox_->setText(QStringLiteral("⚠  ") + failureMessage(l10n(), *error));
    }
    errorBox_->setVisible(error.has_value());
}

QString EquipmentFormPage::existingServiceLabel() const {
    if (original_) {
        const QString code = original_->serviceCode.value_or(QString());
        const QString name = original_->service.value_or(QString());
        if (!code.isEmpty()) {
            return code + dash() + name;
        }
        if (!name.isEmpty()) {
            return name;
        }
    }
    return selectedService_ ? QString::number(*selectedService_) : QString();
}

void EquipmentFormPage::showServices(const ServicesState& state) {
    rebuildServiceBoxes(state);
    serviceNote_->setVisible(state.services.isEmpty());
    userDepartmentNote_->setVisible(state.services.isEmpty());
}

void EquipmentFormPage::rebuildServiceBoxes(const ServicesState& state) {
    Entries numbering;
    bool listed = false;
    for (const Service& s : state.services) {
        numbering.append({s.code + dash() + s.libelle, s.id.value_or(0)});
        listed = listed || (selectedService_ && s.id == selectedService_);
    }
    if (selectedService_ && !listed) {
        numbering.append({existingServiceLabel(), *selectedService_});
    }
    refill(serviceBox(), numbering, valueOf(selectedService_));

    Entries departments{{l10n().twin(u"Aucun service", u"No department"), {}}};
    bool named = false;
    for (const Service& s : state.services) {
        departments.append({s.code + dash() + s.libelle, s.libelle});
        named = named || (userDepartmentValue_ && s.libelle == *userDepartmentValue_);
    }
    if (userDepartmentValue_ && !userDepartmentValue_->isEmpty() && !named) {
        departments.append(
            {l10n().twin(u"Autre : ", u"Other: ") + *userDepartmentValue_, *userDepartmentValue_});
    }
    refill(userDepartmentBox(), departments, valueOf(userDepartmentValue_));
}

void EquipmentFormPage::chooseService(std::optional<int> serviceId) {
    selectedService_ = serviceId;
    if (!serviceId) {
        numberEdit()->clear();
    }
    if (!serviceId || isEditing()) {
        return;  // editing keeps the stored number; the new service is sent on save
    }
    numberLoading_ = true;
    numberBusy_->show();
    fetchNumber(*serviceId, ++numberTicket_);
}

QCoro::Task<void> EquipmentFormPage::fetchNumber(int serviceId, quint64 ticket) {
    QPointer<EquipmentFormPage> self(this);
    const std::shared_ptr<EquipmentRepository> repository = deps_.repository;
    Result<EquipmentNextNumber> answer = co_await repository->nextInventoryNumber(serviceId);
    if (!self) {
        co_return;
    }
    // Only the answer for the service chosen now counts: an earlier, slower one is dropped.
    if (ticket != self->numberTicket_) {
        co_return;
    }
    if (self->selectedService_ == serviceId) {
        if (!answer) {
            self->numberEdit()->clear();
        } else if (answer->numero) {
            self->numberEdit()->setText(*answer->numero);
        }
    }
    self->numberLoading_ = false;
    self->numberBusy_->hide();
}

EquipmentFormBody::Values EquipmentFormPage::values() const {
    EquipmentFormBody::Values v;
    v.numeroSerie = edit(QStringLiteral("numero_serie"))->text();
    v.marque = edit(QStringLiteral("marque"))->text();
    v.modele = edit(QStringLiteral("modele"))->text();
    v.etat = statusBox()->currentData().toString();
    v.serviceUtilisateur = userDepartmentValue_;
    v.emplacement = edit(QStringLiteral("emplacement"))->text();
    v.description = descriptionEdit()->toPlainText();
    v.categorieId = selectedCategory_;
    v.fournisseurId = selectedSupplier_;
    v.serviceId = selectedService_;
    v.dateAcquisition = acquisition_->date();
    v.garantieJours = edit(QStringLiteral("garantie_jours"))->text();
    v.garantieFin = warrantyEnd_->date();
    v.valeurAchat = edit(QStringLiteral("valeur_achat"))->text();
    return v;
}

void EquipmentFormPage::renderSaving(bool saving) {
    submit_->setEnabled(!saving);
    serviceBox()->setEnabled(!saving);
    userDepartmentBox()->setEnabled(!saving);
    if (saving) {
        submit_->setIcon(QIcon());
        submit_->setText(l10n().twin(u"Enregistrement en cours...", u"Saving..."));
    } else {
        submit_->setIcon(AppIcons::icon(AppIcon::check, Qt::white));
        submit_->setText(isEditing() ? l10n().twin(u"Mettre à jour", u"Update")
                                     : l10n().twin(u"Enregistrer", u"Save"));
    }
}

void EquipmentFormPage::finish(bool saved) {
    Q_EMIT closed(saved);
    if (deps_.navigator) {
        deps_.navigator->pop();
    }
}

QCoro::Task<bool> EquipmentFormPage::submit() {
    QPointer<EquipmentFormPage> self(this);
    const std::optional<int> id = original_ ? original_->id : std::nullopt;
    const QString successText =
        isEditing()
            ? l10n().twin(u"Équipement mis à jour avec succès", u"Equipment updated successfully")
            : l10n().twin(u"Équipement créé avec succès", u"Equipment created successfully");
    const QJsonObject body = EquipmentFormBody::build(values(), original_);
    const bool saved =
        co_await form_.submit(saveOf(QPointer<QWidget>(this), deps_.equipment,
                                     isEditing() ? id : std::nullopt, body, successText, timings_));
    if (!self) {
        co_return saved;
    }
    if (saved) {
        self->finish(true);
        co_return true;
    }
    const std::optional<Failure>& error = self->form_.lastFailure();
    if (error && error->code() == FailureCode::offlineQueued) {
        // Queued: it will be sent when the network is back; a second press would queue it twice.
        if (self->deps_.snackBars) {
            self->deps_.snackBars->showSnackBar(failureMessage(l10n(), *error), SnackBarKind::info);
        }
        self->finish(false);
    }
    co_return false;
}
