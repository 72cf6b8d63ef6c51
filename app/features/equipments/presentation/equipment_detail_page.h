#pragma once

#include "features/equipments/domain/equipment.h"
#include "shared/components/detail_photo.h"
#include "shared/components/detail_screen.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class AuthNotifier;
class Clock;
class EquipmentDetail;
class EquipmentNotifier;
class Navigator;
class SnackBarPresenter;

// One equipment in full: its photo, name, badges and numbers, then general information, warranty,
// supplier, assignment and movements, and Edit and Delete for those allowed to. A description on
// the kit's DetailScreen.
class EquipmentDetailPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPhotoSize = 140;  // the photo's square, in logical pixels

    struct Dependencies {
        std::shared_ptr<EquipmentDetail> detail;
        std::shared_ptr<EquipmentNotifier> equipment;  // the deletion
        std::shared_ptr<AuthNotifier> auth;            // none: no action
        std::shared_ptr<const Clock> clock;            // the warranty's days left
        Navigator* navigator = nullptr;
        SnackBarPresenter* snackBars = nullptr;  // none: outcomes are not shown
        DetailPhoto::Fetch fetchPhoto;           // none: the placeholder only
    };

    explicit EquipmentDetailPage(Dependencies dependencies, QWidget* parent = nullptr);

    // The question before the deletion (the real dialog unless a test answers).
    void setConfirm(ConfirmSeam confirm) { screen_->confirmed().setConfirm(std::move(confirm)); }
    void setConfirmTimings(SaveProgressTimings timings) {
        screen_->confirmed().setTimings(timings);
    }

    DetailScreen* screen() const { return screen_; }
    // What the Delete button runs: the question, then the deletion, which closes the page.
    QCoro::Task<ConfirmedOutcome> confirmDelete();

  private:
    DetailDescription describe(const Equipment& equipment);

    Dependencies deps_;
    DetailScreen* screen_;
    std::optional<Equipment> shown_;
};
