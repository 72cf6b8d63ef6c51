#pragma once

#include "features/map/domain/carte_details.h"
#include "features/map/domain/carte_point.h"
#include "features/map/presentation/carte_links.h"
#include "features/map/presentation/carte_sheet.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class CarteNotifier;

// The sheet of a map point that is not a plain structure: an equipment, an intervention, a point
// of another kind, a regional directorate or a region picked on the map. It shows what the point
// carries (title, type, status, position, its first three facts) and "Naviguer"; for a regional
// directorate with a region id it also reads the region's figures and its two contacts, once,
// when the sheet opens.
class CartePointSheet : public CarteSheet {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<CarteNotifier> carte;
        CarteLinks::Open open;
        std::function<void()> close;
    };

    CartePointSheet(CartePoint point, Dependencies dependencies, QWidget* parent = nullptr);

    const CartePoint& point() const { return point_; }
    bool showsRegionDetail() const { return point_.isDren() && point_.regionId.has_value(); }

    // What the sheet shows of `point`, with the region's record when it was read (`record`
    // says where its read stands).
    static DetailDescription describe(const CartePoint& point, Record record,
                                      const std::optional<CarteRegionDetail>& region,
                                      const Dependencies& dependencies);

  private:
    QCoro::Task<void> loadRegion(int regionId);

    CartePoint point_;
    Dependencies deps_;
};
