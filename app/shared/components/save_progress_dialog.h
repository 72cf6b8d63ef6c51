#pragma once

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
    std::chrono::milliseconds failureHold{2000};  // … and after a failure
    std::chrono::milliseconds ring{220};          // the ring easing to each new value
    std::chrono::milliseconds fade{250};          // cross-fades of the centre and the message
};

struct SaveProgressOptions {
    std::optional<QString> progressTitle;
    std::optional<QString> successTitle;
    std::optional<QString> failureTitle;
    // Asked for the text to show when the action answers false (not when it raises an error).
    std::function<std::optional<QString>()> failureMessage;
    SaveProgressTimings timings;
};

using SaveAction = std::function<QCoro::Task<bool>()>;

// Runs `action` inside a modal dialog the user cannot close (no close button, Escape refused): a
// gauge fills while it runs, then the outcome shows for a moment and the dialog closes itself.
// Answers true on success; false on failure, on an error raised by the action, or when the dialog
// was destroyed (its page torn down) before it could close itself.
QCoro::Task<bool> showSaveProgressDialog(QWidget* context, SaveAction action,
                                         QString successMessage, SaveProgressOptions options = {});

// The dialog itself; showSaveProgressDialog is the way to use it.
class SaveProgressDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Phase { saving, success, failure };

    SaveProgressDialog(QWidget* parent, SaveAction action, QString successMessage,
                       SaveProgressOptions options);
    ~SaveProgressDialog() override;

    Phase phase() const { return phase_; }
    QString title() const;
    QString message() const;
    // The gauge's value: eased, at most 0.92 while saving, 1 after a success.
    double gaugeValue() const { return gauge_; }
    ProgressRing* ring() const { return ring_; }

    // Escape and the window manager's close are refused; only the run closes the dialog.
    void reject() override {}

  Q_SIGNALS:
    void outcome(bool success);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QCoro::Task<void> run();
    void settle(bool success, std::optional<QString> failureText);
    void finish(bool success);
    void setGauge(double linear);
    void refresh();

    SaveAction action_;
    QString successMessage_;
    SaveProgressOptions options_;
    Phase phase_ = Phase::saving;
    QString outcomeMessage_;
    double gauge_ = 0.0;
    bool started_ = false;
    bool closing_ = false;
    QLabel* title_;
    ProgressRing* ring_;
    CrossFadeText* message_;
    QVariantAnimation* gaugeAnimation_;
};
