/*
 * Runs a save action behind a modal dialog and hands its result to the awaiting caller. Showing
 * the dialog starts the gauge and queues run(), which awaits the action, passes the answer to
 * settle(), holds the ending on screen for a while and then calls finish(). The phase, the gauge
 * and the outcome's text are the shared state, and refresh() redraws everything from them. Two
 * signals mark the end: actionEnded when the result is known, ended when the dialog is about to
 * close. The latch listens to both from outside, as the dialog may be destroyed at any wait.
 */
#include "shared/components/save_progress_dialog.h"

#include "core/errors/failure_message.h"
#include "core/theme/app_text_styles.h"
#include "core/theme/tone_colours.h"
#include "l10n/app_localizations.h"
#include "shared/components/cross_fade_text.h"
#include "shared/components/motion.h"
#include "shared/components/progress_ring.h"
#include "shared/components/theme_colors.h"

#include <QCloseEvent>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

namespace {

// The gauge runs on time, not on real progress, so it stops at 92% and leaves the full ring to an
// action that has really ended.
constexpr double kGaugeCeiling = 0.92;

QString failedText() {
    return AppLocalizations::current().twin(u"Échec de l'enregistrement", u"Save failed");
}

// The provider's words, or nothing when it has none (or fails to give them).
template <typename Provider, typename... Args>
std::optional<QString> askSaveWords(const Provider& provider, const Args&... args) {
    // Calling an empty std::function would throw, so a provider that was not set is answered
    // first.
    if (!provider) {
        return std::nullopt;
    }
    try {
        std::optional<QString> text = provider(args...);
        // An empty text counts as none, which lets the caller go on to its next choice of words.
        if (text && !text->isEmpty()) {
            return text;
        }
    } catch (...) {
        // A provider that breaks leaves the default words.
    }
    return std::nullopt;
}

}  // namespace

// Keeps the action's result and hears that the dialog ended, or that it was destroyed first,
// and says so once. It lives in the awaiting coroutine, so it outlives the dialog.
class SaveOutcomeLatch : public QObject {
    Q_OBJECT
  public:
    explicit SaveOutcomeLatch(SaveProgressDialog* dialog) {
        // The result is copied while the dialog is surely alive, since actionEnded is emitted from
        // within it. The two endings below never touch the dialog, which is already being torn
        // down when destroyed arrives.
        connect(dialog, &SaveProgressDialog::actionEnded, this,
                [this, dialog] { result_ = dialog->result(); });
        connect(dialog, &SaveProgressDialog::ended, this, [this] { settle(); });
        connect(dialog, &QObject::destroyed, this, [this] { settle(); });
    }

    const std::optional<Result<void>>& result() const { return result_; }

  Q_SIGNALS:
    // Q_OBJECT in a source file needs the .moc include at the end of it.
    void settled();

  private:
    void settle() {
        // A normal ending is followed by the dialog's destruction, so this is reached twice. The
        // flag goes up before the signal, so whatever the signal sets off finds it already set.
        if (!done_) {
            done_ = true;
            Q_EMIT settled();
        }
    }

    std::optional<Result<void>> result_;
    bool done_ = false;
};

// Answers the action's own result, including the failure that stands for a queued write. A dialog
// destroyed before the action ended, for instance along with its parent, gives the wordless
// refusal instead.
QCoro::Task<Result<void>> showSaveProgressDialog(QWidget* context, SaveAction action,
                                                 QString successMessage,
                                                 SaveProgressOptions options) {
    QPointer<SaveProgressDialog> dialog = new SaveProgressDialog(
        context, std::move(action), std::move(successMessage), std::move(options));
    // The latch is connected before open(), which only queues the action, so the wait below is in
    // place before an ending can come.
    auto latch = std::make_unique<SaveOutcomeLatch>(dialog.data());
    dialog->open();
    co_await qCoro(latch.get(), &SaveOutcomeLatch::settled);
    // Deletion is deferred because ended is emitted inside finish(), which still has to call
    // done() on the dialog.
    if (dialog) {
        dialog->deleteLater();
    }
    // Known once the action ended, even when the dialog went during its last moment on screen.
    Result<void> result = latch->result().value_or(fail(SaveAction::wordlessRefusal()));
    co_return result;
}

SaveProgressDialog::SaveProgressDialog(QWidget* parent, SaveAction action, QString successMessage,
                                       SaveProgressOptions options)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      action_(std::move(action)),
      successMessage_(std::move(successMessage)),
      options_(std::move(options)),
      gaugeAnimation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("saveProgressDialog"));
    setModal(true);
    setFixedWidth(380);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(0);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("saveProgressTitle"));
    title_->setProperty("role", QStringLiteral("dialogTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    layout->addWidget(title_);
    layout->addSpacing(24);

    ring_ = new ProgressRing(static_cast<int>(options_.timings.ring.count()),
                             static_cast<int>(options_.timings.fade.count()), this);
    layout->addWidget(ring_, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    // The message and the ring's centre get the same fade time, so they change together.
    message_ = new CrossFadeText(static_cast<int>(options_.timings.fade.count()), this);
    message_->setObjectName(QStringLiteral("saveProgressMessage"));
    layout->addWidget(message_);

    gaugeAnimation_->setStartValue(0.0);
    gaugeAnimation_->setEndValue(1.0);
    gaugeAnimation_->setDuration(static_cast<int>(options_.timings.gauge.count()));
    connect(gaugeAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setGauge(v.toDouble()); });
    // This must come last, as refresh() writes to the title, the ring and the message.
    refresh();
}

SaveProgressDialog::~SaveProgressDialog() = default;

QString SaveProgressDialog::title() const {
    return title_->text();
}

QString SaveProgressDialog::message() const {
    return message_->text();
}

void SaveProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog hidden and shown again gets another show event; the flag keeps the action from
    // running twice.
    if (started_) {
        return;
    }
    started_ = true;
    gaugeAnimation_->start();
    // The action starts once the dialog has had its first frame.
    QTimer::singleShot(0, this, [this] { run(); });
}

// A request to close is refused until finish() sets closing_, so the dialog stays while the action
// runs and while its ending is held.
void SaveProgressDialog::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

// The animation's 0 to 1 is eased and then scaled: its end value of 1 gives 0.92, shown as \"92
// %\".
void SaveProgressDialog::setGauge(double linear) {
    gauge_ = motion::eased(motion::kEaseOutCubic, linear) * kGaugeCeiling;
    refresh();
}

// After each wait the members may be gone, so self is tested before they are used again. What has
// to last across a wait is kept in local variables.
QCoro::Task<void> SaveProgressDialog::run() {
    QPointer<SaveProgressDialog> self(this);
    // The action may outlive the dialog: keep it here.
    const SaveAction action = action_;
    std::optional<Result<void>> answered;
    bool raised = false;
    // An action that was never set also ends up here, since calling its empty std::function
    // throws.
    try {
        answered = co_await action.run();
    } catch (...) {
        raised = true;  // an error of the action is a refusal in the default words
    }
    if (!self) {
        co_return;
    }
    // An error raised by the action has no Failure of its own, so it takes the wordless refusal
    // and raised keeps the difference for the text.
    Result<void> result = raised || !answered ? fail(SaveAction::wordlessRefusal()) : *answered;
    // Read now, because the result is moved away on the next line.
    const bool stored = result.has_value();
    self->settle(std::move(result), raised);

    // The timer has no parent and belongs to the coroutine, so the wait ends normally even if the
    // dialog is destroyed during it. A queued write is not stored and is held for the failure's
    // time.
    QTimer hold;
    hold.setSingleShot(true);
    hold.start(stored ? self->options_.timings.successHold : self->options_.timings.failureHold);
    co_await hold;
    if (!self) {
        co_return;
    }
    self->finish();
}

// Picks the text from the most specific source to the most general. A raised error skips the
// caller's providers altogether.
QString SaveProgressDialog::endingText(const Failure& failure, bool raised) const {
    if (raised) {
        return failedText();
    }
    // A queued write never asks the refusal or failure providers, as it is no refusal.
    if (failure.code() == FailureCode::offlineQueued) {
        return askSaveWords(options_.queuedMessage, failure)
            .value_or(failureMessage(AppLocalizations::current(), failure));
    }
    if (std::optional<QString> text = askSaveWords(options_.refusalMessage, failure)) {
        return *text;
    }
    if (std::optional<QString> text = askSaveWords(options_.failureMessage)) {
        return *text;
    }
    // A bool action's false has no words and gets the default text; another failure is described
    // by its own message.
    return SaveAction::isWordless(failure) ? failedText()
                                           : failureMessage(AppLocalizations::current(), failure);
}

// Turns the answer into a phase, a gauge and a text, then publishes it.
void SaveProgressDialog::settle(Result<void> result, bool raised) {
    // A further tick would overwrite the gauge set below. A failure leaves it alone, so the ring
    // stays where it had got to.
    gaugeAnimation_->stop();
    if (result) {
        phase_ = Phase::success;
        gauge_ = 1.0;
        outcomeMessage_ = successMessage_;
    } else {
        const bool queued = result.error().code() == FailureCode::offlineQueued && !raised;
        phase_ = queued ? Phase::queued : Phase::failure;
        if (queued) {
            gauge_ = 1.0;  // nothing more to do here: the queue sends it
        }
        outcomeMessage_ = endingText(result.error(), raised);
    }
    // The move comes after the error has been read for the text, and before actionEnded, whose
    // listener reads the stored result.
    result_ = std::move(result);
    refresh();
    Q_EMIT actionEnded();
}

void SaveProgressDialog::finish() {
    closing_ = true;
    // A queued write closes as Rejected too; only the result tells it from a refusal.
    const bool stored = result_ && result_->has_value();
    Q_EMIT ended();
    done(stored ? QDialog::Accepted : QDialog::Rejected);
}

// Runs at every tick of the gauge as well as at the ending, so it sets the whole look each time
// from the current phase.
void SaveProgressDialog::refresh() {
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& island = ThemeColors::island();
    QString title;
    QColor colour;
    switch (phase_) {
        case Phase::saving:
            title =
                options_.progressTitle.value_or(l10n.twin(u"Enregistrement en cours…", u"Saving…"));
            colour = ToneColours::of(Tone::progress);
            break;
        case Phase::success:
            title = options_.successTitle.value_or(
                l10n.twin(u"Enregistrement réussi", u"Saved successfully"));
            colour = ToneColours::of(Tone::success);
            break;
        case Phase::queued:
            title = options_.queuedTitle.value_or(
                l10n.twin(u"Mis en file d'attente", u"Queued for later"));
            colour = ToneColours::of(Tone::info);
            break;
        case Phase::failure:
            title = options_.failureTitle.value_or(failedText());
            colour = ToneColours::of(Tone::danger);
            break;
    }
    title_->setText(title);
    setWindowTitle(title);
    ring_->setColors(colour, island.surfaceContainerHighest);
    ring_->setValue(gauge_);

    if (phase_ == Phase::saving) {
        // The figure is rounded from the gauge's target, not from the ring's eased position: 0.917
        // reads \"92 %\".
        const QString percent =
            QString::number(static_cast<int>(std::lround(gauge_ * 100))) + QStringLiteral(" %");
        ring_->setCentre(ProgressRing::Centre::percent, percent);
        message_->setText(l10n.twin(u"Veuillez patienter pendant le traitement de votre demande.",
                                    u"Please wait while your request is being processed."),
                          AppTextStyles::bodyMedium, island.onSurfaceVariant);
        return;
    }
    switch (phase_) {
        case Phase::success:
            ring_->setCentre(ProgressRing::Centre::tick);
            break;
        case Phase::queued:
            ring_->setCentre(ProgressRing::Centre::pending);
            break;
        // Saving has already returned above, so the cross is only drawn for a failure.
        case Phase::saving:
        case Phase::failure:
            ring_->setCentre(ProgressRing::Centre::cross);
            break;
    }
    TextStyle strong = AppTextStyles::bodyMedium;
    strong.weight = 600;
    message_->setText(outcomeMessage_, strong, colour);
}

#include "save_progress_dialog.moc"
