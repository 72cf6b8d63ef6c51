#pragma once

#include "features/structures/domain/structure.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"
#include "shared/components/map/geo_point.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class MapTileLoader;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class StructuresNotifier;

// The creation or edition of a structure: code, type, name, region (national users only),
// locality, telephone, head, the QELT agent with contact and e-mail, the position typed or picked
// on the map, and the active switch. "Enregistrer" hands the structure to the notifier and closes
// only once the server stored it; a refusal stays in the dialog with everything typed and the
// server's field messages under their fields. A coordinate that is not a number in range is a
// field error that blocks the save.
class StructureFormDialog : public DialogFrame {
    Q_OBJECT
  public:
    using PickLocation = std::function<QCoro::Task<std::optional<GeoPoint>>(
        QWidget* parent, std::optional<GeoPoint> initial)>;
    struct Dependencies {
        std::shared_ptr<StructuresNotifier> structures;
        bool regions = true;                   // national users choose a region
        std::shared_ptr<MapTileLoader> tiles;  // the picker's map
        PickLocation pickLocation;             // none: the map picker over `tiles`
    };

    StructureFormDialog(Dependencies dependencies, bool nationalUser,
                        std::optional<Structure> structure, QWidget* parent = nullptr);

    bool isEditing() const { return editing_ && editing_->id.has_value(); }
    // The structure the fields describe, as it would be sent.
    Structure built() const;
    // A coordinate shown with exactly six decimals.
    static QString coordinateText(double value);

    // code, libelle, ville, telephone, …
    QLineEdit* edit(const QString& name) const { return form_.body()->lineEdit(name); }
    QComboBox* typeChoice() const { return form_.body()->choice(QStringLiteral("type")); }
    // None for a regional user.
    QComboBox* regionChoice() const { return form_.body()->choice(QStringLiteral("region_id")); }
    QCheckBox* activeSwitch() const { return form_.body()->toggle(QStringLiteral("actif")); }
    QPushButton* locateButton() const { return locate_; }
    FormModel& form() { return form_.model(); }
    const QList<StructureRegion>& regions() const { return regions_; }

    // Starts a save (nothing while one runs); closes with Accepted on success.
    void save();
    void locateOnMap();

  private:
    void describe();
    QCoro::Task<void> loadRegions();
    QCoro::Task<void> runLocate();

    Dependencies deps_;
    bool national_;
    std::optional<Structure> editing_;
    EntityForm<Structure> form_;
    QList<StructureRegion> regions_;
    QPushButton* locate_ = nullptr;
};

// Opens the dialog over `parent`; true once a save succeeded, false when cancelled or closed.
QCoro::Task<bool> showStructureFormDialog(QWidget* parent,
                                          StructureFormDialog::Dependencies dependencies,
                                          bool nationalUser, std::optional<Structure> structure);
