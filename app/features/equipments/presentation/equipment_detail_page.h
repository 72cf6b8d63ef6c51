#pragma once

#include "features/equipments/domain/equipment.h"
#include "shared/components/list_avatars.h"
#include "shared/components/list_cell.h"
#include "shared/components/list_page_hero.h"
#include "shared/kit/confirmed_runner.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>

class AuthNotifier;
class BadgeView;
class Clock;
class DetailFrame;
class EquipmentDetail;
class EquipmentNotifier;
class Navigator;
class QVBoxLayout;
class SnackBarPresenter;

// One equipment in full: its identity with photo and badges, then general information, warranty,
// supplier, assignment and movements, and Edit and Delete for those allowed to.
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
        ListAvatars::Fetch fetchPhoto;           // none: the placeholder only
    };

    explicit EquipmentDetailPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~EquipmentDetailPage() override;

    // The question before the deletion (the real dialog unless a test answers).
    void setConfirm(ConfirmSeam confirm) { confirmed_.setConfirm(std::move(confirm)); }
    void setConfirmTimings(SaveProgressTimings timings) { confirmed_.setTimings(timings); }

    DetailFrame* frame() const { return frame_; }
    ListPageHero* hero() const { return hero_; }
    // The rows shown, label and value, in order (for tests and the screen reader's order).
    const QList<std::pair<QString, QString>>& rows() const { return rows_; }
    QString rowValue(const QString& label) const;
    // Each movement's label, in order.
    const QStringList& movementLabels() const { return movementLabels_; }
    QLabel* photo() const { return photo_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }
    QStringList badgeTexts() const;

    QCoro::Task<ConfirmedOutcome> confirmDelete();

  private:
    QCoro::Task<ConfirmedOutcome> runDelete(ConfirmQuestion question, SaveAction action,
                                            SaveProgressOptions options);
    QWidget* buildContent(const Equipment& equipment);
    QWidget* identity(const Equipment& equipment);
    void section(QVBoxLayout* column, const QString& title);
    void row(QVBoxLayout* column, const QString& label, const QString& value);
    QWidget* movementTile(const EquipmentMovement& movement);
    QWidget* badge(ListChip chip);

    Dependencies deps_;
    ConfirmedRunner confirmed_;
    DetailFrame* frame_ = nullptr;
    std::optional<Equipment> shown_;
    QPointer<ListPageHero> hero_;
    QPointer<QLabel> photo_;
    QPointer<QPushButton> edit_;
    QPointer<QPushButton> delete_;
    QList<std::pair<QString, QString>> rows_;
    QStringList movementLabels_;
    QList<QPointer<BadgeView>> badges_;
};
