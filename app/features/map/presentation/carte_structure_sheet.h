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

// The sheet of a structure point that is not a regional directorate: what the point carries
// (name, type, code, town, region, position) and "Naviguer" at once, then the structure's record
// read once when the sheet opens: its head, its QELT agent with phone and e-mail links and four
// counts. Where the record names no head or agent, the point's names stand in.
class CarteStructureSheet : public CarteSheet {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<CarteNotifier> carte;
        CarteLinks::Open open;
        std::function<void()> close;
    };

    CarteStructureSheet(CartePoint point, Dependencies dependencies, QWidget* parent = nullptr);

    const CartePoint& point() const { return point_; }

    // What the sheet shows of `point`, with its record once read (`record` says where the read
    // stands).
    static DetailDescription describe(const CartePoint& point, Record record,
                                      const std::optional<CarteStructureDetail>& detail,
                                      const Dependencies& dependencies);

  private:
    QCoro::Task<void> loadRecord(int structureId);

    CartePoint point_;
    Dependencies deps_;
};
