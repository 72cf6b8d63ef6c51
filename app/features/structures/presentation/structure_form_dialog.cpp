#include "features/structures/presentation/structure_form_dialog.h"

#include "features/structures/data/structure_model.h"
#include "features/structures/domain/structure_coded_values.h"
#include "features/structures/presentation/structure_map_picker_dialog.h"
#include "features/structures/presentation/structures_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/dialog_latch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

using StructureField = EntityField<Structure>;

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

StructureField coordinateField(const QString& name, const QString& label,
                               std::optional<double> Structure::*member, double bound,
                               const QString& placeholder, QString message) {
    return StructureField::number(name, label, member, 6, &StructureModel::parseDecimal)
        .placeholder(placeholder)
        .rule(coordinateRule(bound, std::move(message)));
}

// The type as the table knows it, whatever the case the server wrote it in; a new structure, or
// one of a type the table lacks, starts as an establishment.
StructureField structureTypeField() {
    StructureField field = StructureField::coded(QStringLiteral("type"), QStringLiteral("Type"),
                                                 structureTypes, &Structure::type);
    field.read = [](const Structure& s) {
        return QVariant(
            structureTypes.wire(findStructureType(s.type).value_or(structureTypes.fallback())));
    };
    return field.span(3);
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
FormModel::Save saveStructureAction(std::shared_ptr<StructuresNotifier> structures,
                                    Structure structure) {
    return [structures, structure] {
        return saveStructure(structures, structure);
    };
}

DialogFrame::Options structureDialogOptions(bool editing) {
    DialogFrame::Options options;
    options.width = 600;
    options.height = 680;
    options.scrolls = true;
    options.icon = AppIcons::icon(editing ? AppIcon::edit : AppIcon::add, Qt::black);
    return options;
}

bool editsStoredStructure(const std::optional<Structure>& structure) {
    return structure && structure->id.has_value();
}

}  // namespace

QString StructureFormDialog::coordinateText(double value) {
    return QString::number(value, 'f', 6);
}

StructureFormDialog::StructureFormDialog(Dependencies dependencies, bool nationalUser,
                                         std::optional<Structure> structure, QWidget* parent)
    : DialogFrame(editsStoredStructure(structure)
                      ? l10n().twin(u"Modifier la structure", u"Edit structure")
                      : l10n().twin(u"Nouvelle structure", u"New structure"),
                  structureDialogOptions(editsStoredStructure(structure)), parent),
      deps_(std::move(dependencies)),
      national_(nationalUser),
      editing_(std::move(structure)) {
    setObjectName(QStringLiteral("structureFormDialog"));
    describe();
    body()->addWidget(form_.body());
    body()->addStretch(1);
    form_.load(editing_.value_or(Structure{}));
    follow(form_.model());
    setOnConfirm([this] { save(); });
    if (deps_.structures) {
        // Another write of the structures (an archiving) holds the dialog until it ends.
        deps_.structures->watch(this, [this](const StructuresState& s) { setHeld(s.isSaving); });
    }
    if (national_ && deps_.regions) {
        loadRegions();
    }
}

void StructureFormDialog::describe() {
    using Field = StructureField;
    const auto text = [](const QString& name, const QString& label,
                         std::optional<QString> Structure::*member, int maxLength) {
        return Field::optionalText(name, label, member).maxLength(maxLength);
    };
    form_.row({Field::text(QStringLiteral("code"), QStringLiteral("Code"), &Structure::code)
                   .capitals()
                   .maxLength(20)
                   .placeholder(l10n().twin(u"Ex. ETB-001", u"E.g. ETB-001"))
                   .span(2),
               structureTypeField()});
    form_.row({Field::text(QStringLiteral("libelle"),
                           l10n().twin(u"Nom de l'établissement", u"Establishment name"),
                           &Structure::libelle)
                   .maxLength(255)
                   .placeholder(l10n().twin(u"Ex. Lycée moderne de Bouaké",
                                            u"E.g. Lycée moderne de Bouaké"))});
    if (national_) {
        form_.row({Field::choice(QStringLiteral("region_id"), l10n().twin(u"Région", u"Region"),
                                 &Structure::regionId)});
    }
    // The locality is sent even when empty.
    form_.row({Field::optionalText(QStringLiteral("ville"), l10n().twin(u"Localité", u"Locality"),
                                   &Structure::ville, Field::Blank::empty)
                   .placeholder(l10n().twin(u"Ex. Bouaké", u"E.g. Bouaké"))
                   .span(2),
               text(QStringLiteral("telephone"), l10n().twin(u"Téléphone", u"Phone"),
                    &Structure::telephone, 50)
                   .span(3)});
    form_.row({text(QStringLiteral("responsable_nom"),
                    l10n().twin(u"Chef de Structure", u"Head of structure"),
                    &Structure::responsableNom, 255)});
    form_.section(l10n().twin(u"AGENT QELT", u"QELT AGENT"));
    form_.row({text(QStringLiteral("agent_qelt_nom"), l10n().twin(u"Agent QELT", u"QELT agent"),
                    &Structure::agentQeltNom, 255)});
    form_.row({text(QStringLiteral("agent_qelt_contact"), QStringLiteral("Contact"),
                    &Structure::agentQeltContact, 50)
                   .span(2),
               text(QStringLiteral("agent_qelt_email"), QStringLiteral("Email"),
                    &Structure::agentQeltEmail, 0)
                   .span(3)});
    form_.row({coordinateField(QStringLiteral("latitude"), QStringLiteral("Latitude"),
                               &Structure::latitude, 90, QStringLiteral("5.345317"),
                               l10n().twin(u"Latitude invalide : un nombre entre -90 et 90",
                                           u"Invalid latitude: a number between -90 and 90"))
                   .span(2),
               coordinateField(QStringLiteral("longitude"), QStringLiteral("Longitude"),
                               &Structure::longitude, 180, QStringLiteral("-4.024429"),
                               l10n().twin(u"Longitude invalide : un nombre entre -180 et 180",
                                           u"Invalid longitude: a number between -180 and 180"))
                   .span(3)});
    locate_ = new QPushButton(l10n().twin(u"Localiser sur la carte", u"Locate on map"));
    locate_->setObjectName(QStringLiteral("locate"));
    locate_->setProperty("variant", QStringLiteral("outlined"));
    locate_->setCursor(Qt::PointingHandCursor);
    connect(locate_, &QPushButton::clicked, this, [this] { locateOnMap(); });
    form_.widget(locate_, Qt::AlignRight);
    form_.row(
        {Field::toggle(QStringLiteral("actif"),
                       l10n().twin(u"Structure active", u"Active structure"), &Structure::actif)});
    form_.note(l10n().twin(u"Renseignez l'Agent QELT de la structure : nom, contact et email.",
                           u"Fill in the structure's QELT agent: name, contact and email."));
}

QLineEdit* StructureFormDialog::edit(const QString& name) const {
    return form_.body()->lineEdit(name);
}

QComboBox* StructureFormDialog::typeChoice() const {
    return form_.body()->choice(QStringLiteral("type"));
}

QComboBox* StructureFormDialog::regionChoice() const {
    return form_.body()->choice(QStringLiteral("region_id"));
}

QCheckBox* StructureFormDialog::activeSwitch() const {
    return form_.body()->toggle(QStringLiteral("actif"));
}

Structure StructureFormDialog::built() const {
    // Only what the form shows is sent; an edit keeps its id and, without a region chosen, its
    // region.
    Structure kept;
    if (editing_) {
        kept.id = editing_->id;
        kept.regionId = editing_->regionId;
    }
    return form_.apply(kept);
}

void StructureFormDialog::save() {
    submit(
        form_.model(), saveStructureAction(deps_.structures, built()),
        l10n().twin(u"Échec de l'enregistrement de la structure", u"Failed to save the structure"));
}

void StructureFormDialog::locateOnMap() {
    runLocate();
}

QCoro::Task<void> StructureFormDialog::runLocate() {
    QPointer<StructureFormDialog> self(this);
    const Structure typed = built();
    std::optional<GeoPoint> initial;
    if (typed.latitude && typed.longitude && std::abs(*typed.latitude) <= 90 &&
        std::abs(*typed.longitude) <= 180) {
        initial = GeoPoint{*typed.latitude, *typed.longitude};
    }
    const PickLocation pick = deps_.pickLocation ? deps_.pickLocation : mapPicker(deps_.tiles);
    const std::optional<GeoPoint> point = co_await pick(this, initial);
    if (!self || !point) {
        co_return;
    }
    const QString latitude = coordinateText(point->latitude);
    const QString longitude = coordinateText(point->longitude);
    self->form_.model().setValue(QStringLiteral("latitude"), latitude);
    self->form_.model().setValue(QStringLiteral("longitude"), longitude);
    self->showMessage(
        QStringLiteral("Latitude: ") + latitude + QStringLiteral(" \u2014 Longitude: ") + longitude,
        MessageTone::info);
}

QCoro::Task<void> StructureFormDialog::loadRegions() {
    QPointer<StructureFormDialog> self(this);
    const QString region = QStringLiteral("region_id");
    form_.body()->setLoading(region, l10n().twin(u"Chargement…", u"Loading…"));
    const std::shared_ptr<StructuresNotifier> structures = deps_.structures;
    const Result<QList<StructureRegion>> answer = co_await structures->regions();
    if (!self) {
        co_return;
    }
    if (!answer) {
        self->form_.body()->setOptions(region, {});
        self->showMessage(l10n().twin(u"Impossible de charger la liste des régions",
                                      u"Unable to load the regions list"),
                          MessageTone::error);
        co_return;
    }
    QList<FieldOption> options;
    for (const StructureRegion& r : *answer) {
        options.append({r.label, r.id});
    }
    self->regions_ = *answer;
    const std::optional<Structure>& editing = self->editing_;
    const std::optional<int> wanted =
        editing && editing->regionId
            ? editing->regionId
            : (answer->isEmpty() ? std::nullopt : std::optional<int>(answer->first().id));
    self->form_.body()->setOptions(region, options, wanted ? QVariant(*wanted) : QVariant());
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
