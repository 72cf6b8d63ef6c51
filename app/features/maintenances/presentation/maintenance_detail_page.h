#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/domain/maintenance_abilities.h"
#include "features/maintenances/presentation/maintenance_detail.h"
#include "features/maintenances/presentation/maintenance_receipt_printer.h"
#include "shared/components/detail_screen.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MaintenanceNotifier;
class MaintenanceStatusDialog;
class Navigator;
class QComboBox;
class QPushButton;
class SessionSource;
class SnackBarPresenter;

// One maintenance job on the kit's DetailScreen: its status, priority and cost, who left what
// and who handles it, the fault and diagnostic, the spare parts, the status selector, the
// repair's progress and the receipt as it will read; edit, delete, the receipt saved and opened,
// or printed, by permission. A job read from the local cache says so; its status can still
// change (the change is queued when the server stays out of reach), but no receipt is asked of a
// server that cannot answer.
class MaintenanceDetailPage : public QWidget {
    Q_OBJECT
  public:
    using PrintReceipt = std::function<QCoro::Task<MaintenanceReceiptPrinter::Outcome>(
        QWidget* parent, QByteArray pdf)>;

    struct Dependencies {
        std::shared_ptr<MaintenanceNotifier> maintenances;
        std::shared_ptr<SessionSource> session;        // none: no right at all
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
        FileExport::Save save;  // none: Downloads, else Documents, else the temporary folder
        FileExport::Open open;  // none: the system's default program
        PrintReceipt print;     // none: the system's print dialog
    };

    MaintenanceDetailPage(int id, Dependencies dependencies, QWidget* parent = nullptr);
    ~MaintenanceDetailPage() override;

    void setConfirm(ConfirmSeam confirm);

    int id() const { return id_; }
    DetailScreen* screen() const { return screen_; }
    DetailFrame* frame() const { return screen_->frame(); }
    std::optional<Maintenance> shownMaintenance() const;
    // Whether the job shown was read from the local cache (the server out of reach).
    bool showsCachedCopy() const { return shown_ && shown_->fromCache; }
    // The sheet's controls, while the job shows.
    QComboBox* statusSelector() const;
    QPushButton* button(const QString& name) const;
    QPushButton* editButton() const { return button(QStringLiteral("editMaintenance")); }
    QPushButton* deleteButton() const { return button(QStringLiteral("deleteMaintenance")); }
    QPushButton* receiptButton() const { return button(QStringLiteral("generateReceipt")); }
    QPushButton* printButton() const { return button(QStringLiteral("printReceipt")); }
    // The status dialog last opened, while it shows.
    MaintenanceStatusDialog* statusDialog() const;

    // The actions behind the controls.
    void chooseStatus(MaintenanceStatus target);
    // Answers the change as it ended, for the status dialog (a refusal's field messages go under
    // its fields); the page has said how it ended already.
    QCoro::Task<Result<void>> confirmStatus(MaintenanceStatus target, QString diagnostic,
                                            QString cost);
    QCoro::Task<void> printReceipt();
    QCoro::Task<ConfirmedOutcome> confirmDelete();

  private:
    DetailDescription describe(const MaintenanceShown& shown);
    QWidget* statusSelectorFor(const Maintenance& job);
    bool may(MaintenanceAbility ability) const;
    void edit(const Maintenance& job);
    void notify(const QString& text, bool isError);

    int id_;
    Dependencies deps_;
    std::shared_ptr<MaintenanceDetail> detail_;
    DetailScreen* screen_ = nullptr;
    std::optional<MaintenanceShown> shown_;
    QPointer<MaintenanceStatusDialog> statusDialog_;
};
