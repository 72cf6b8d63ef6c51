#include "shared/components/save_progress_dialog.h"

#include "core/theme/app_text_styles.h"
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

constexpr QRgb kSavingColor = 0xFF0B6E4F;
constexpr QRgb kSuccessColor = 0xFF1E8E5A;
constexpr QRgb kFailureColor = 0xFFC62828;
constexpr double kGaugeCeiling = 0.92;

QString failedText() {
    return AppLocalizations::current().twin(u"Échec de l'enregistrement", u"Save failed");
}

}  // namespace

// Hears how the dialog ended, or that it was destroyed first, and says so once. It lives in the
// awaiting coroutine, so it outlives the dialog.
class SaveOutcomeLatch : public QObject {
    Q_OBJECT
  public:
    explicit SaveOutcomeLatch(SaveProgressDialog* dialog) {
        connect(dialog, &SaveProgressDialog::outcome, this, [this](bool ok) { settle(ok); });
        connect(dialog, &QObject::destroyed, this, [this] { settle(false); });
    }

  Q_SIGNALS:
    void settled(bool success);

  private:
    void settle(bool success) {
        if (!done_) {
            done_ = true;
            Q_EMIT settled(success);
        }
    }

    bool done_ = false;
};

QCoro::Task<bool> showSaveProgressDialog(QWidget* context, SaveAction action,
                                         QString successMessage, SaveProgressOptions options) {
    QPointer<SaveProgressDialog> dialog = new SaveProgressDialog(
        context, std::move(action), std::move(successMessage), std::move(options));
    auto latch = std::make_unique<SaveOutcomeLatch>(dialog.data());
    dialog->open();
    const std::optional<bool> outcome = co_await qCoro(latch.get(), &SaveOutcomeLatch::settled);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return outcome.value_or(false);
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

    message_ = new CrossFadeText(static_cast<int>(options_.timings.fade.count()), this);
    message_->setObjectName(QStringLiteral("saveProgressMessage"));
    layout->addWidget(message_);

    gaugeAnimation_->setStartValue(0.0);
    gaugeAnimation_->setEndValue(1.0);
    gaugeAnimation_->setDuration(static_cast<int>(options_.timings.gauge.count()));
    connect(gaugeAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setGauge(v.toDouble()); });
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
    if (started_) {
        return;
    }
    started_ = true;
    gaugeAnimation_->start();
    // The action starts once the dialog has had its first frame.
    QTimer::singleShot(0, this, [this] { run(); });
}

void SaveProgressDialog::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

void SaveProgressDialog::setGauge(double linear) {
    gauge_ = motion::eased(motion::kEaseOutCubic, linear) * kGaugeCeiling;
    refresh();
}

QCoro::Task<void> SaveProgressDialog::run() {
    QPointer<SaveProgressDialog> self(this);
    // The action and the provider may outlive the dialog: keep them here.
    const SaveAction action = action_;
    const std::function<std::optional<QString>()> provider = options_.failureMessage;
    bool success = false;
    bool raised = false;
    try {
        success = co_await action();
    } catch (...) {
        raised = true;  // an error of the action is a failure with the default text
    }
    std::optional<QString> failureText;
    if (!success && !raised && provider) {
        try {
            failureText = provider();
        } catch (...) {
            failureText.reset();
        }
    }
    if (!self) {
        co_return;
    }
    self->settle(success, failureText);

    QTimer hold;
    hold.setSingleShot(true);
    hold.start(success ? options_.timings.successHold : options_.timings.failureHold);
    co_await hold;
    if (!self) {
        co_return;
    }
    self->finish(success);
}

void SaveProgressDialog::settle(bool success, std::optional<QString> failureText) {
    gaugeAnimation_->stop();
    phase_ = success ? Phase::success : Phase::failure;
    if (success) {
        gauge_ = 1.0;
        outcomeMessage_ = successMessage_;
    } else {
        outcomeMessage_ = failureText && !failureText->isEmpty() ? *failureText : failedText();
    }
    refresh();
}

void SaveProgressDialog::finish(bool success) {
    closing_ = true;
    Q_EMIT outcome(success);
    done(success ? QDialog::Accepted : QDialog::Rejected);
}

void SaveProgressDialog::refresh() {
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& island = ThemeColors::island();
    QString title;
    QColor colour;
    switch (phase_) {
        case Phase::saving:
            title =
                options_.progressTitle.value_or(l10n.twin(u"Enregistrement en cours…", u"Saving…"));
            colour = QColor::fromRgba(kSavingColor);
            break;
        case Phase::success:
            title = options_.successTitle.value_or(
                l10n.twin(u"Enregistrement réussi", u"Saved successfully"));
            colour = QColor::fromRgba(kSuccessColor);
            break;
        case Phase::failure:
            title = options_.failureTitle.value_or(failedText());
            colour = QColor::fromRgba(kFailureColor);
            break;
    }
    title_->setText(title);
    setWindowTitle(title);
    ring_->setColors(colour, island.surfaceContainerHighest);
    ring_->setValue(gauge_);

    if (phase_ == Phase::saving) {
        const QString percent =
            QString::number(static_cast<int>(std::lround(gauge_ * 100))) + QStringLiteral(" %");
        ring_->setCentre(ProgressRing::Centre::percent, percent);
        message_->setText(l10n.twin(u"Veuillez patienter pendant le traitement de votre demande.",
                                    u"Please wait while your request is being processed."),
                          AppTextStyles::bodyMedium, island.onSurfaceVariant);
        return;
    }
    ring_->setCentre(phase_ == Phase::success ? ProgressRing::Centre::tick
                                              : ProgressRing::Centre::cross);
    TextStyle strong = AppTextStyles::bodyMedium;
    strong.weight = 600;
    message_->setText(outcomeMessage_, strong, colour);
}

#include "save_progress_dialog.moc"
