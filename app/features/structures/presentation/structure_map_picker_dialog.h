#pragma once

#include "shared/components/map/geo_point.h"

#include <QCoroTask>
#include <QDialog>

#include <memory>
#include <optional>

class MapTileLoader;
class MapView;
class QPushButton;

// A modal map on which the user places a structure with one click. It opens on the point given
// (zoom 13) or on the country (zoom 6.5); each click moves the pin there without moving the view;
// "Confirmer la position" is enabled once a point is placed.
class StructureMapPickerDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr GeoPoint kDefaultCentre{7.54, -5.55};
    static constexpr double kDefaultZoom = 6.5;
    static constexpr double kPointZoom = 13.0;
    static constexpr int kPinSize = 42;

    StructureMapPickerDialog(std::shared_ptr<MapTileLoader> tiles, std::optional<GeoPoint> initial,
                             QWidget* parent = nullptr);

    std::optional<GeoPoint> selectedPoint() const { return selected_; }
    // What the dialog answers: the selected point once confirmed, none otherwise.
    std::optional<GeoPoint> confirmedPoint() const;

    MapView* map() const { return map_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    void place(GeoPoint point);

    MapView* map_;
    QPushButton* confirm_;
    QPushButton* cancel_;
    std::optional<GeoPoint> selected_;
};

// Opens the picker over `parent` and answers the confirmed point, or none when the user cancels
// or closes it (or the parent goes).
QCoro::Task<std::optional<GeoPoint>> showStructureMapPickerDialog(
    QWidget* parent, std::shared_ptr<MapTileLoader> tiles, std::optional<GeoPoint> initial);
