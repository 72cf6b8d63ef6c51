#include "features/structures/presentation/structure_form_dialog.h"

#include "core/json/json_value.h"
#include "core/network/api_client.h"
#include "features/structures/data/structure_model.h"
#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/structure_map_picker_dialog.h"
#include "features/structures/presentation/structures_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/dialog_latch.h"
#include "shared/components/form_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

std::optional<QString> emptyToNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A typed coordinate within ±`bound`; blank passes (no position).
FormRule coordinateRule(double bound, QString message) {
    return FormRules::custom(
        [bound](const QVariant& value) {
            const QString text = value.toString();
            if (text.trimmed().isEmpty()) {
                return true;
            }
            const std::optional<double> read = StructureModel::parseDecimal(text);
            return read && *read >= -bound && *read <= bound;
        },
        std::move(message));
}

// The server's answer to a save, its failure handed on unchanged (field messages included).
QCoro::Task<Result<void>> saveStructure(std::shared_ptr<StructuresNotifier> structures,
                                        Structure structure) {
    Result<Structure> saved = co_await structures->save(std::move(structure));
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

StructureFormDialog::PickLocation mapPicker(std::shared_ptr<MapTileLoader> tiles) {
    return [tiles](QWidget* parent, std::optional<GeoPoint> start) {
        return showStructureMapPickerDialog(parent, tiles, start);
    };
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
FormModel::Save saveAction(std::shared_ptr<StructuresNotifier> structures, Structure structure) {
    return [structures, structure] {
        return saveStructure(structures, structure);
    };
}

}  // namespace

QString StructureFormDialog::coordinateText(double value) {
    return QString::number(value, 'f', 6);
}

StructureFormDialog::StructureFormDialog(Dependencies dependencies, bool nationalUser,
                                         std::optional<Structure> structure, QWidget* parent)
    : QDialog(parent),
      deps_(std::move(dependencies)),
      national_(nationalUser),
      editing_(std::move(structure)) {
    setObjectName(QStringLiteral("structureFormDialog"));
    setModal(true);
    setWindowTitle(isEditing() ? l10n().twin(u"Modifier la structure", u"Edit structure")
                               : l10n().twin(u"Nouvelle structure", u"New structure"));
    const Structure initial = editing_.value_or(Structure{});

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 16);
    outer->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(
        AppIcons::icon(isEditing() ? AppIcon::edit : AppIcon::add, &ColorScheme::primary)
            .pixmap(24, 24));
    titleRow->addWidget(icon);
    auto* title = new QLabel(windowTitle());
    title->setObjectName(QStringLiteral("structureFormTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: 700; }"));
    titleRow->addWidget(title, 1);
    outer->addLayout(titleRow);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setMinimumWidth(520);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    FormField* field = nullptr;
    int row = 0;
    // Row 1: code (two fifths), type (three fifths).
    QLineEdit* code = addLine(QStringLiteral("code"), field, QStringLiteral("Code"),
                              l10n().twin(u"Ex. ETB-001", u"E.g. ETB-001"), 20);
    code->setText(initial.code);
    grid->addWidget(field, row, 0, 1, 2);
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("type"));
    addCodedItems(*type_, structureTypes);
    // A new structure, or one of a type the table lacks, starts as an establishment.
    type_->setCurrentIndex(type_->findData(
        structureTypes.wire(findStructureType(initial.type).value_or(structureTypes.fallback()))));
    auto* typeField = new FormField(QStringLiteral("Type"), type_);
    form_.bind(QStringLiteral("type"), typeField);
    grid->addWidget(typeField, row++, 2, 1, 3);

    QLineEdit* libelle =
        addLine(QStringLiteral("libelle"), field,
                l10n().twin(u"Nom de l'établissement", u"Establishment name"),
                l10n().twin(u"Ex. Lycée moderne de Bouaké", u"E.g. Lycée moderne de Bouaké"), 255);
    libelle->setText(initial.libelle);
    grid->addWidget(field, row++, 0, 1, 5);

    if (national_) {
        auto* regionBox = new QWidget;
        auto* regionRow = new QHBoxLayout(regionBox);
        regionRow->setContentsMargins(0, 0, 0, 0);
        region_ = new QComboBox;
        region_->setObjectName(QStringLiteral("region"));
        regionRow->addWidget(region_, 1);
        regionLoading_ = new QLabel(l10n().twin(u"Chargement…", u"Loading…"));
        regionLoading_->setVisible(false);
        regionRow->addWidget(regionLoading_);
        auto* regionField = new FormField(l10n().twin(u"Région", u"Region"), regionBox);
        form_.bind(QStringLiteral("region_id"), regionField);
        grid->addWidget(regionField, row++, 0, 1, 5);
    }

    QLineEdit* ville =
        addLine(QStringLiteral("ville"), field, l10n().twin(u"Localité", u"Locality"),
                l10n().twin(u"Ex. Bouaké", u"E.g. Bouaké"), 0);
    ville->setText(initial.ville.value_or(QString()));
    grid->addWidget(field, row, 0, 1, 2);
    QLineEdit* phone = addLine(QStringLiteral("telephone"), field,
                               l10n().twin(u"Téléphone", u"Phone"), QString(), 50);
    phone->setText(initial.telephone.value_or(QString()));
    grid->addWidget(field, row++, 2, 1, 3);

    QLineEdit* head =
        addLine(QStringLiteral("responsable_nom"), field,
                l10n().twin(u"Chef de Structure", u"Head of structure"), QString(), 255);
    head->setText(initial.responsableNom.value_or(QString()));
    grid->addWidget(field, row++, 0, 1, 5);

    auto* section = new QLabel(l10n().twin(u"AGENT QELT", u"QELT AGENT"));
    section->setStyleSheet(
        QStringLiteral("QLabel { color: palette(highlight); font-size: 8pt; font-weight: 700; }"));
    grid->addWidget(section, row++, 0, 1, 5);

    QLineEdit* agent = addLine(QStringLiteral("agent_qelt_nom"), field,
                               l10n().twin(u"Agent QELT", u"QELT agent"), QString(), 255);
    agent->setText(initial.agentQeltNom.value_or(QString()));
    grid->addWidget(field, row++, 0, 1, 5);
    QLineEdit* contact = addLine(QStringLiteral("agent_qelt_contact"), field,
                                 QStringLiteral("Contact"), QString(), 50);
    contact->setText(initial.agentQeltContact.value_or(QString()));
    grid->addWidget(field, row, 0, 1, 2);
    QLineEdit* email =
        addLine(QStringLiteral("agent_qelt_email"), field, QStringLiteral("Email"), QString(), 0);
    email->setText(initial.agentQeltEmail.value_or(QString()));
    grid->addWidget(field, row++, 2, 1, 3);

    QLineEdit* latitude = addLine(QStringLiteral("latitude"), field, QStringLiteral("Latitude"),
                                  QStringLiteral("5.345317"), 0);
    if (initial.latitude) {
        latitude->setText(coordinateText(*initial.latitude));
    }
    form_.bind(QStringLiteral("latitude"), field,
               {coordinateRule(90, l10n().twin(u"Latitude invalide : un nombre entre -90 et 90",
                                               u"Invalid latitude: a number between -90 and 90"))});
    grid->addWidget(field, row, 0, 1, 2);
    QLineEdit* longitude = addLine(QStringLiteral("longitude"), field, QStringLiteral("Longitude"),
                                   QStringLiteral("-4.024429"), 0);
    if (initial.longitude) {
        longitude->setText(coordinateText(*initial.longitude));
    }
    form_.bind(
        QStringLiteral("longitude"), field,
        {coordinateRule(180, l10n().twin(u"Longitude invalide : un nombre entre -180 et 180",
                                         u"Invalid longitude: a number between -180 and 180"))});
    grid->addWidget(field, row++, 2, 1, 3);

    locate_ = new QPushButton(l10n().twin(u"Localiser sur la carte", u"Locate on map"));
    locate_->setObjectName(QStringLiteral("locate"));
    locate_->setCursor(Qt::PointingHandCursor);
    connect(locate_, &QPushButton::clicked, this, [this] { locateOnMap(); });
    grid->addWidget(locate_, row++, 0, 1, 5, Qt::AlignRight);

    actif_ = new QCheckBox(l10n().twin(u"Structure active", u"Active structure"));
    actif_->setObjectName(QStringLiteral("actif"));
    actif_->setChecked(initial.actif);
    auto* actifField = new FormField(QString(), actif_);
    actifField->label()->hide();  // the switch says what it is
    form_.bind(QStringLiteral("actif"), actifField);
    grid->addWidget(actifField, row++, 0, 1, 5);

    auto* help =
        new QLabel(l10n().twin(u"Renseignez l'Agent QELT de la structure : nom, contact et email.",
                               u"Fill in the structure's QELT agent: name, contact and email."));
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("QLabel { color: palette(placeholder-text); }"));
    grid->addWidget(help, row++, 0, 1, 5);
    for (int c = 0; c < 5; ++c) {
        grid->setColumnStretch(c, 1);
    }

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("structureFormMessage"));
    message_->setWordWrap(true);
    message_->setVisible(false);
    outer->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(l10n().twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    save_ = new QPushButton(AppIcons::icon(AppIcon::check, Qt::white),
                            l10n().twin(u"Enregistrer", u"Save"));
    save_->setObjectName(QStringLiteral("save"));
    save_->setDefault(true);
    save_->setStyleSheet(QStringLiteral(
        "QPushButton { background: palette(highlight); color: palette(highlighted-text);"
        " border: none; border-radius: 8px; padding: 8px 18px; font-weight: 600; }"
        " QPushButton:disabled { background: palette(mid); }"));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    outer->addLayout(buttons);

    resize(600, 680);
    if (deps_.structures) {
        deps_.structures->listen(this, [this](const StructuresState&) { renderSaving(); });
    }
    renderSaving();
    if (national_ && deps_.api) {
        loadRegions();
    }
}

QLineEdit* StructureFormDialog::addLine(const QString& name, FormField*& field,
                                        const QString& label, const QString& placeholder,
                                        int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    field = new FormField(label, edit);
    if (name != u"latitude" && name != u"longitude") {
        form_.bind(name, field);
    }
    return edit;
}

QLineEdit* StructureFormDialog::edit(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

Structure StructureFormDialog::built() const {
    Structure s;
    if (editing_) {
        s.id = editing_->id;
    }
    s.code = edit(QStringLiteral("code"))->text().trimmed().toUpper();
    s.libelle = edit(QStringLiteral("libelle"))->text().trimmed();
    s.type = type_->currentData().toString();
    s.ville = edit(QStringLiteral("ville"))->text().trimmed();  // sent even when empty
    s.responsableNom = emptyToNone(edit(QStringLiteral("responsable_nom"))->text());
    s.telephone = emptyToNone(edit(QStringLiteral("telephone"))->text());
    s.agentQeltNom = emptyToNone(edit(QStringLiteral("agent_qelt_nom"))->text());
    s.agentQeltContact = emptyToNone(edit(QStringLiteral("agent_qelt_contact"))->text());
    s.agentQeltEmail = emptyToNone(edit(QStringLiteral("agent_qelt_email"))->text());
    s.actif = actif_->isChecked();
    if (region_ && region_->currentIndex() >= 0 && region_->currentData().isValid()) {
        s.regionId = region_->currentData().toInt();
    } else if (editing_) {
        s.regionId = editing_->regionId;
    }
    s.latitude = StructureModel::parseDecimal(edit(QStringLiteral("latitude"))->text());
    s.longitude = StructureModel::parseDecimal(edit(QStringLiteral("longitude"))->text());
    return s;
}

void StructureFormDialog::renderSaving() {
    const bool saving =
        form_.isSaving() || (deps_.structures && deps_.structures->state().isSaving);
    save_->setEnabled(!saving);
    cancel_->setEnabled(!saving);
    save_->setText(saving ? l10n().twin(u"Enregistrement…", u"Saving…")
                          : l10n().twin(u"Enregistrer", u"Save"));
}

void StructureFormDialog::showMessage(const QString& text, bool error) {
    message_->setText(text);
    message_->setStyleSheet(
        error ? QStringLiteral("QLabel { color: white; background: #C62828; border-radius: 8px;"
                               " padding: 8px 12px; }")
              : QStringLiteral("QLabel { background: rgba(11,110,79,30); border-radius: 8px;"
                               " padding: 8px 12px; }"));
    message_->setVisible(!text.isEmpty());
}

void StructureFormDialog::save() {
    if (form_.isSaving() || (deps_.structures && deps_.structures->state().isSaving)) {
        return;
    }
    runSave();
}

QCoro::Task<void> StructureFormDialog::runSave() {
    QPointer<StructureFormDialog> self(this);
    const std::shared_ptr<StructuresNotifier> structures = deps_.structures;
    const Structure structure = built();
    showMessage(QString(), false);
    connect(&form_, &FormModel::savingChanged, this, &StructureFormDialog::renderSaving,
            Qt::UniqueConnection);
    const FormModel::Save action = saveAction(structures, structure);
    const bool saved = co_await form_.submit(action);
    if (!self) {
        co_return;
    }
    if (saved) {
        accept();
        co_return;
    }
    // Refused by the rules (their messages are under the fields), or by the server (its field
    // messages are under theirs too, its message here).
    if (const std::optional<Failure>& refusal = self->form_.lastFailure()) {
        const QString message = refusal->message();
        self->showMessage(message.isEmpty()
                              ? l10n().twin(u"Échec de l'enregistrement de la structure",
                                            u"Failed to save the structure")
                              : message,
                          true);
    }
}

void StructureFormDialog::locateOnMap() {
    runLocate();
}

QCoro::Task<void> StructureFormDialog::runLocate() {
    QPointer<StructureFormDialog> self(this);
    const std::optional<double> lat =
        StructureModel::parseDecimal(edit(QStringLiteral("latitude"))->text());
    const std::optional<double> lon =
        StructureModel::parseDecimal(edit(QStringLiteral("longitude"))->text());
    std::optional<GeoPoint> initial;
    if (lat && lon && std::abs(*lat) <= 90 && std::abs(*lon) <= 180) {
        initial = GeoPoint{*lat, *lon};
    }
    const PickLocation pick = deps_.pickLocation ? deps_.pickLocation : mapPicker(deps_.tiles);
    const std::optional<GeoPoint> point = co_await pick(this, initial);
    if (!self || !point) {
        co_return;
    }
    QLineEdit* latitude = self->edit(QStringLiteral("latitude"));
    QLineEdit* longitude = self->edit(QStringLiteral("longitude"));
    latitude->setText(coordinateText(point->latitude));
    longitude->setText(coordinateText(point->longitude));
    self->showMessage(QStringLiteral("Latitude: ") + latitude->text() +
                          QStringLiteral(" \u2014 Longitude: ") + longitude->text(),
                      false);
}

QCoro::Task<void> StructureFormDialog::loadRegions() {
    QPointer<StructureFormDialog> self(this);
    regionLoading_->setVisible(true);
    region_->setEnabled(false);
    const std::shared_ptr<ApiClient> api = deps_.api;
    const ApiResult<ApiResponse> answer = co_await api->get(QStringLiteral("/users/regions"));
    if (!self) {
        co_return;
    }
    regionLoading_->setVisible(false);
    region_->setEnabled(true);
    if (!answer || !answer->body.isObject()) {
        showMessage(l10n().twin(u"Impossible de charger la liste des régions",
                                u"Unable to load the regions list"),
                    true);
        co_return;
    }
    QList<StructureRegionOption> regions;
    for (const JsonValue& region : answer->body["data"]) {
        if (!region.isObject()) {
            continue;
        }
        const std::optional<int> id = StructureModel::wholeNumber(region["id"]);
        if (!id) {
            continue;
        }
        QString label;
        for (const char* key : {"libelle", "nom", "code"}) {
            if (label.isEmpty() && region[key].isText()) {
                label = region[key].text();
            }
        }
        regions.append({*id, label});
    }
    regions_ = regions;
    const std::optional<int> wanted =
        editing_ && editing_->regionId
            ? editing_->regionId
            : (regions.isEmpty() ? std::nullopt : std::optional<int>(regions[0].id));
    region_->clear();
    for (const StructureRegionOption& r : regions) {
        region_->addItem(r.label, r.id);
    }
    region_->setCurrentIndex(wanted ? region_->findData(*wanted) : -1);
}

QCoro::Task<bool> showStructureFormDialog(QWidget* parent,
                                          StructureFormDialog::Dependencies dependencies,
                                          bool nationalUser, std::optional<Structure> structure) {
    QPointer<StructureFormDialog> dialog = new StructureFormDialog(
        std::move(dependencies), nationalUser, std::move(structure), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool saved = co_await DialogLatch::open(dialog.data());
    co_return saved;
}
