#pragma once

#include "core/errors/result.h"
#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/domain/maintenance_abilities.h"
#include "features/maintenances/presentation/maintenance_receipt_printer.h"
#include "shared/components/confirm_dialog.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DetailFrame;
class ListPageHero;
class MaintenanceNotifier;
class ModalOverlay;
class Navigator;
class QComboBox;
class QPushButton;
class SessionSource;
class SnackBarPresenter;
struct MaintenanceState;

// One maintenance job: its status, priority and cost, who left what and who handles it, the
// fault and diagnostic, the spare parts, the status selector, the repair's progress and the
// receipt; edit and delete by permission. Two columns (3 to 2) from a window 900 pixels wide.
// The page owns no data: it shows the job that the shared maintenance state holds for its id.
// A job read from the local cache says so; its status can still change (the change is queued
// when the server stays out of reach), but no receipt is asked of a server that cannot answer.
class MaintenanceDetailPage : public QWidget {
    Q_OBJECT
  public:
    using SaveReceipt = std::function<QCoro::Task<Result<QString>>(QByteArray bytes, QString name)>;
    using OpenFile = std::function<QCoro::Task<bool>(QString path)>;
    using PrintReceipt = std::function<QCoro::Task<MaintenanceReceiptPrinter::Outcome>(
        QWidget* parent, QByteArray pdf)>;

    struct Dependencies {
        std::shared_ptr<MaintenanceNotifier> maintenances;
        std::shared_ptr<SessionSource> session;        // none: no right at all
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
        SaveReceipt save;    // none: Downloads, else Documents, else the private temporary folder
        OpenFile open;       // none: the system's default program
        PrintReceipt print;  // none: the system's print dialog
    };

    MaintenanceDetailPage(int id, Dependencies dependencies, QWidget* parent = nullptr);
    ~MaintenanceDetailPage() override;

    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }

    int id() const { return id_; }
    DetailFrame* frame() const { return frame_; }
    bool isDesktop() const { return desktop_; }
    std::optional<Maintenance> shownMaintenance() const { return shown_; }
    // Whether the job shown was read from the local cache (the server out of reach).
    bool showsCachedCopy() const { return shownFromCache_; }
    ListPageHero* hero() const;
    QComboBox* statusSelector() const;
    QPushButton* editButton() const;
    QPushButton* deleteButton() const;
    // The status dialog last opened, while it shows.
    ModalOverlay* statusDialog() const;
    // The blocks in the order laid out: main column then side column on wide windows.
    QList<QWidget*> mainColumn() const;
    QList<QWidget*> sideColumn() const;

    bool mayModify() const;
    bool mayDelete() const;

    // The actions behind the controls.
    void chooseStatus(MaintenanceStatus target);
    // Answers the change as it ended, for the status dialog (a refusal's field messages go under
    // its fields); the page has said how it ended already.
    QCoro::Task<Result<void>> confirmStatus(MaintenanceStatus target, QString diagnostic,
                                            QString cost);
    QCoro::Task<void> generateReceipt();
    QCoro::Task<void> printReceipt();
    QCoro::Task<void> confirmDelete();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void render(const MaintenanceState& state);
    void rebuild();
    QWidget* buildContent(const Maintenance& job);
    QWidget* buildHeader(const Maintenance& job);
    QWidget* buildInfo(const Maintenance& job);
    QWidget* buildDiagnostic(const Maintenance& job);
    QWidget* buildPieces(const Maintenance& job);
    QWidget* buildActionsCard(const Maintenance& job);
    QWidget* buildActionsRow(const Maintenance& job);
    QWidget* buildCacheNote();
    void notify(const QString& text, bool isError);
    void edit();
    bool may(MaintenanceAbility ability) const;
    // The receipt's bytes from the server (made, then fetched); none after a failure it told.
    QCoro::Task<std::optional<QByteArray>> fetchReceipt(int id);

    int id_;
    Dependencies deps_;
    ConfirmSeam confirm_;
    DetailFrame* frame_ = nullptr;
    std::optional<Maintenance> shown_;
    bool shownFromCache_ = false;
    bool desktop_ = false;
    bool started_ = false;
    bool restylePending_ = false;
    QList<QPointer<QWidget>> main_;
    QList<QPointer<QWidget>> side_;
    QPointer<ListPageHero> hero_;
    QPointer<QComboBox> status_;
    QPointer<QPushButton> edit_;
    QPointer<QPushButton> delete_;
    QPointer<ModalOverlay> statusDialog_;
};
