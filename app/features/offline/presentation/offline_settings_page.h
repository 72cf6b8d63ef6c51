#pragma once

#include "features/offline/presentation/offline_state.h"
#include "features/offline/presentation/snack_bar_presenter.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

class ElidedTextLabel;
class OfflineNotifier;
class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

// The offline settings screen: the connection, the write queue with its replay, the local cache,
// and the failures of the last run, each in its card. It redraws on every change of the offline
// state.
class OfflineSettingsPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kShownErrors = 5;

    // Without a snack bar presenter the page shows its messages itself, at its bottom.
    explicit OfflineSettingsPage(std::shared_ptr<OfflineNotifier> notifier,
                                 std::shared_ptr<SnackBarPresenter> snackBars = nullptr,
                                 QWidget* parent = nullptr);
    ~OfflineSettingsPage() override;

  Q_SIGNALS:
    // The back button: the caller closes the page when there is a page to return to.
    void backRequested();

  private:
    QWidget* buildAppBar();
    QFrame* buildConnectionCard();
    QFrame* buildSyncCard();
    QFrame* buildCacheCard();
    QFrame* buildErrorsCard();

    void render(const OfflineState& state);
    void renderErrors(const QList<SyncError>& errors);
    void advanceSpinner();
    void openClearCacheDialog();
    void showSnackBar(const QString& text, SnackBarKind kind);

    QCoro::Task<void> runSync();
    QCoro::Task<void> runClearCache();

    std::shared_ptr<OfflineNotifier> notifier_;
    std::shared_ptr<SnackBarPresenter> snackBars_;
    SnackBarPresenter* inlineSnackBar_ = nullptr;

    QLabel* connectionIcon_ = nullptr;
    QLabel* connectionStatus_ = nullptr;
    QCheckBox* onlineSwitch_ = nullptr;
    QFrame* lastSyncDivider_ = nullptr;
    QWidget* lastSyncRow_ = nullptr;
    QLabel* lastSyncLabel_ = nullptr;

    QLabel* pendingCount_ = nullptr;
    QLabel* waitingForOthers_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* progressMessage_ = nullptr;
    QPushButton* syncButton_ = nullptr;
    QTimer* spinnerTimer_ = nullptr;
    int spinnerAngle_ = 0;

    QLabel* cachedCount_ = nullptr;
    QPushButton* clearCacheButton_ = nullptr;

    QFrame* errorsCard_ = nullptr;
    QVBoxLayout* errorList_ = nullptr;
    QLabel* moreErrors_ = nullptr;
    QPushButton* retryButton_ = nullptr;
    QList<SyncError> shownErrors_;
    bool errorsShownOnce_ = false;
};
