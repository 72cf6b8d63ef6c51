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

// The sheet of a structure point that is not a regional directorate: what the point carries
// (name, type, code, town, region, position) and "Naviguer" at once, then the structure's record
// read once when the sheet opens: its head, its QELT agent with phone and e-mail links and four
// counts. Where the record names no head or agent, the point's names stand in.
class CarteStructureSheet : public QFrame {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<CarteNotifier> carte;
        CarteLinks::Open open;
        std::function<void()> close;
    };

    CarteStructureSheet(CartePoint point, Dependencies dependencies, QWidget* parent = nullptr);

    const CartePoint& point() const { return point_; }
    // The record section; its content follows the record's read.
    QWidget* recordSection() const { return recordSection_; }

    QSize sizeHint() const override;

  private:
    QCoro::Task<void> loadRecord(int structureId);
    void showRecord(const CarteStructureDetail& detail);

    CartePoint point_;
    Dependencies deps_;
    QWidget* body_ = nullptr;
    QWidget* recordSection_ = nullptr;
    QVBoxLayout* recordLayout_ = nullptr;
};
