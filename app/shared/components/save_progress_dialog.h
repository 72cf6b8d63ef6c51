#pragma once

#include "core/errors/result.h"
#include "shared/components/save_action.h"

#include <QCoroTask>
#include <QDialog>

#include <chrono>
#include <functional>
#include <optional>

class CrossFadeText;
class ProgressRing;
class QLabel;
class QVariantAnimation;

// How long each part of the dialog's motion lasts; tests shorten them.
struct SaveProgressTimings {
    std::chrono::milliseconds gauge{2600};        // the gauge's climb to 92 %
    std::chrono::milliseconds successHold{1200};  // the outcome stays this long after a success
    std::chrono::milliseconds failureHold{2000};  // … and after a failure or a queued write
    std::chrono::milliseconds ring{220};          // the ring easing to each new value
    std::chrono::milliseconds fade{250};          // cross-fades of the centre and the message
};

// The dialog's words. Each text left unset is the dialog's own default.
struct SaveProgressOptions {
    std::optional<QString> progressTitle;
    std::optional<QString> successTitle;
    std::optional<QString> queuedTitle;
    std::optional<QString> failureTitle;
    // The words of a refusal, given its failure; answering nothing says the failure's own message
    // (failureMessage()). Not asked when the action raised an error.
    std::function<std::optional<QString>(const Failure&)> refusalMessage;
    // The words of a write kept in the offline queue; answering nothing says the queue's notice.
    std::function<std::optional<QString>(const Failure&)> queuedMessage;
    // For an action with nothing to say (answering bool): the words of its false, when
    // refusalMessage gave none.
    std::function<std::optional<QString>()> failureMessage;
    SaveProgressTimings timings;
};

// Runs `action` inside a modal dialog the user cannot close (no close button, Escape refused): a
// gauge fills while it runs, then the ending shows for a moment (stored, kept in the offline
// queue, or refused) and the dialog closes itself. Answers the action's result as it came; a
// wordless failure (SaveAction::wordlessRefusal) when the action raised an error or when the
// dialog was destroyed (its page torn down) before the action ended.
QCoro::Task<Result<void>> showSaveProgressDialog(QWidget* context, SaveAction action,
                                                 QString successMessage,
                                                 SaveProgressOptions options = {});

// The dialog itself; showSaveProgressDialog is the way to use it.
class SaveProgressDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Phase { saving, success, queued, failure };

    SaveProgressDialog(QWidget* parent, SaveAction action, QString successMessage,
                       SaveProgressOptions options);
    ~SaveProgressDialog() override;

    Phase phase() const { return phase_; }
    QString title() const;
    QString message() const;
    // The gauge's value: eased, at most 0.92 while saving, 1 after a success or a queued write.
    double gaugeValue() const { return gauge_; }
    ProgressRing* ring() const { return ring_; }

    // Escape and the window manager's close are refused; only the run closes the dialog.
    void reject() override {}

    // The action's result, once it ended.
    const std::optional<Result<void>>& result() const { return result_; }

  Q_SIGNALS:
    // The action ended (result() is set); the ending shows for a moment.
    void actionEnded();
    // The dialog closed itself after showing the ending.
    void ended();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QCoro::Task<void> run();
    void settle(Result<void> result, bool raised);
    QString endingText(const Failure& failure, bool raised) const;
    void finish();
    void setGauge(double linear);
    void refresh();

    SaveAction action_;
    QString successMessage_;
    SaveProgressOptions options_;
    Phase phase_ = Phase::saving;
    std::optional<Result<void>> result_;
    QString outcomeMessage_;
    double gauge_ = 0.0;
    bool started_ = false;
    bool closing_ = false;
    QLabel* title_;
    ProgressRing* ring_;
    CrossFadeText* message_;
    QVariantAnimation* gaugeAnimation_;
};
