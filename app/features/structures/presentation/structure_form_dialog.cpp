/*
 * Builds the structure form from described fields and turns what is typed back into a Structure.
 * The constructor describes the fields, loads the edited structure or an empty one, then starts
 * fetching the regions for a national user; describe() has to come first because the later steps
 * address the fields it creates. Saving and picking on the map both start from built(), so they
 * read the fields the same way. The regions and the map picker are awaited in coroutines that
 * check the dialog still exists before touching it again.
 */
#include "features/structures/presentation/structure_form_dialog.h"

#include "features/structures/presentation/structure_form_fields.h"
#include "features/structures/presentation/structure_map_picker_dialog.h"
#include "features/structures/presentation/structure_region_choice.h"
#include "features/structures/presentation/structures_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/dialog_latch.h"
#include "shared/components/map/geo_point_within.h"
#include "shared/kit/form_save.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A structure without an id counts as new: its values still fill the form, but the title and icon
// are those of a creation.
bool editsStoredStructure(const std::optional<Structure>& structure) {
    return structure && structure->id.has_value();
}

}  // namespace

// Uses a dot and pads with zeros whatever the locale: 5.5 gives "5.500000" and -4.0244291 gives
// "-4.024429". The picked point is written into the fields in this form.
QString StructureFormDialog::coordinateText(double value) {
    return QString::number(value, 'f', 6);
}

// The title and icon read `structure` before it is moved into `editing_`, which holds because the
// base class is initialised before the members. The body has to use `editing_`.
StructureFormDialog::StructureFormDialog(Dependencies dependencies, bool nationalUser,
                                         std::optional<Structure> structure, QWidget* parent)
    : DialogFrame(editsStoredStructure(structure)
                      ? l10n().twin(u"Modifier la structure", u"Edit structure")
                      : l10n().twin(u"Nouvelle structure", u"New structure"),
                  {.width = 600,
                   .height = 680,
                   .scrolls = true,
                   .icon = AppIcons::icon(
                       editsStoredStructure(structure) ? AppIcon::edit : AppIcon::add, Qt::black)},
                  parent),
      deps_(std::move(dependencies)),
      national_(nationalUser),
      editing_(std::move(structure)) {
    setObjectName(QStringLiteral("structureFormDialog"));
    // A picker given by the caller wins. The default one holds its own reference to the tile
    // loader, so it doesn't depend on the dialog staying alive.
    if (!deps_.pickLocation) {
        deps_.pickLocation = [tiles = deps_.tiles](QWidget* parent, std::optional<GeoPoint> start) {
            return showStructureMapPickerDialog(parent, tiles, start);
        };
    }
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
    // Only a national user's form has a region field to fill. loadRegions() uses the notifier
    // unchecked, so `regions` must be false when there is none.
    if (national_ && deps_.regions) {
        loadRegions();
    }
}

void StructureFormDialog::describe() {
    using Field = EntityField<Structure>;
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
    // A regional user's form has no such field, and built() then keeps the stored region.
    // loadRegions() and regionChoice() repeat the name, which must match.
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
    // structureCoordinateField lower-cases these labels to name the fields, and runLocate() writes
    // to "latitude" and "longitude": a changed or translated label would lose the picked point.
    form_.row(
        {structureCoordinateField(QStringLiteral("Latitude"), &Structure::latitude, 90,
                                  QStringLiteral("5.345317"),
                                  l10n().twin(u"Latitude invalide : un nombre entre -90 et 90",
                                              u"Invalid latitude: a number between -90 and 90"))
             .span(2),
         structureCoordinateField(QStringLiteral("Longitude"), &Structure::longitude, 180,
                                  QStringLiteral("-4.024429"),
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

// Example: a regional user editing a structure of region 4 has no region field, so the 4 copied
// into `kept` survives apply(); without that copy the save would send no region. Other members the
// form lacks go out with their default, not their stored value.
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

// The lambda holds a snapshot: built() runs now, so typing during the request can't change what is
// sent, and the captured pointer keeps the notifier alive for the call.
void StructureFormDialog::save() {
    submit(
        form_.model(), formSave<Structure>([structures = deps_.structures, structure = built()] {
            return structures->save(structure);
        }),
        l10n().twin(u"Échec de l'enregistrement de la structure", u"Failed to save the structure"));
}

// Dropping the task doesn't stop it: a QCoro coroutine starts at once and runs to its end without
// an owner.
void StructureFormDialog::locateOnMap() {
    runLocate();
}

QCoro::Task<void> StructureFormDialog::runLocate() {
    QPointer<StructureFormDialog> self(this);
    const Structure typed = built();
    const std::optional<GeoPoint> initial = geoPointWithin(typed.latitude, typed.longitude);
    // The callable is copied into the coroutine, as `deps_` goes away with the dialog while the
    // picker may still be running.
    const PickLocation pick = deps_.pickLocation;
    const std::optional<GeoPoint> point = co_await pick(this, initial);
    // Either the dialog was destroyed during the wait or the picker ended without a point; the
    // typed coordinates then stay as they are.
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
    // Held by the coroutine so that the notifier outlives the request even if the dialog is
    // destroyed meanwhile.
    const std::shared_ptr<StructuresNotifier> structures = deps_.structures;
    const Result<QList<StructureRegion>> answer = co_await structures->regions();
    if (!self) {
        co_return;
    }
    const std::optional<int> kept = self->editing_ ? self->editing_->regionId : std::nullopt;
    StructureRegionChoice choice = structureRegionChoice(answer, kept);
    self->regions_ = std::move(choice.regions);
    // Runs for a failed answer too: structureRegionChoice gets the stored region either way, and
    // the message about the failure comes after.
    self->form_.body()->setOptions(region, choice.options, choice.wanted);
    if (!answer) {
        self->showMessage(l10n().twin(u"Impossible de charger la liste des régions",
                                      u"Unable to load the regions list"),
                          MessageTone::error);
    }
}

// WA_DeleteOnClose makes the dialog delete itself, so the answer is taken into a local and the
// dialog isn't touched after the wait.
QCoro::Task<bool> showStructureFormDialog(QWidget* parent,
                                          StructureFormDialog::Dependencies dependencies,
                                          bool nationalUser, std::optional<Structure> structure) {
    QPointer<StructureFormDialog> dialog = new StructureFormDialog(
        std::move(dependencies), nationalUser, std::move(structure), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool saved = co_await DialogLatch::open(dialog.data());
    co_return saved;
}
