#pragma once

#include "features/map/domain/carte_details.h"
#include "features/map/domain/carte_point.h"
#include "features/map/presentation/carte_links.h"

#include <QCoroTask>
#include <QFrame>

#include <functional>
#include <memory>

class CarteNotifier;
class QVBoxLayout;

// The sheet of a map point that is not a plain structure: an equipment, an intervention, a point
// of another kind, a regional directorate or a region picked on the map. It shows what the point
// carries (title, type, status, position, its first three facts) and "Naviguer"; for a regional
// directorate with a region id it also reads the region's figures and its two contacts, once,
// when the sheet opens.
class CartePointSheet : public QFrame {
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
    // The region section (none for other points); its content follows the region's read.
    QWidget* regionSection() const { return regionSection_; }

    QSize sizeHint() const override;

  private:
    QCoro::Task<void> loadRegion(int regionId);
    void showRegion(const CarteRegionDetail& detail);
    QWidget* contactCard(const QIcon& icon, const QString& title,
                         const std::optional<CarteRegionContact>& contact);

    CartePoint point_;
    Dependencies deps_;
    QWidget* body_ = nullptr;
    QWidget* regionSection_ = nullptr;
    QVBoxLayout* regionLayout_ = nullptr;
};
