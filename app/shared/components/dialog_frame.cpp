/*
 * Builds a modal form dialog (title, body, message line, two buttons) and keeps it from closing
 * normally under a save. renderBusy() works out busy_ from setHeld() and the followed form;
 * confirm(), done() and submit() then act on that flag. Closing goes through done(), which refuses
 * while busy, and submit() gets past it by calling QDialog::done() itself once the save has ended.
 * submit() does not follow its form, so follow() has to come first for the save to turn the dialog
 * busy.
 */
#include "shared/components/dialog_frame.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kDialogFrameIcon = 24;
constexpr int kDialogFrameMessageRadius = 8;

}  // namespace

// The message line: plain text on a faint tint of its tone, in the island's colours (dialogs
// keep the light look in both themes).
class DialogFrame::Message : public QLabel {
  public:
    Message() {
        setObjectName(QStringLiteral("dialogMessage"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setContentsMargins(12, 8, 12, 8);
        hide();
    }

    void say(const QString& text, MessageTone tone) {
        tone_ = tone;
        setText(text);
        setProperty("tone", tone == MessageTone::error ? QStringLiteral("error") : QString());
        // A style sheet rule that reads the tone property is applied again only when the widget is
        // polished, so a new tone needs this pair of calls.
        style()->unpolish(this);
        style()->polish(this);
        setVisible(!text.isEmpty());
        update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The painter lives in its own block because it must end before QLabel opens one on
            // the same widget to draw the text over the tint.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const ColorScheme& scheme = ThemeColors::island();
            const QColor tint = tone_ == MessageTone::error ? scheme.error : scheme.primary;
            painter.setPen(Qt::NoPen);
            painter.setBrush(ThemeColors::withAlpha(tint, tone_ == MessageTone::error ? 28 : 24));
            painter.drawRoundedRect(QRectF(rect()), kDialogFrameMessageRadius,
                                    kDialogFrameMessageRadius);
        }
        QLabel::paintEvent(event);
    }

  private:
    MessageTone tone_ = MessageTone::error;
};

DialogFrame::DialogFrame(const QString& title, Options options, QWidget* parent)
    : QDialog(parent), options_(std::move(options)) {
    setModal(true);
    setWindowTitle(title);
    const AppLocalizations& l10n = AppLocalizations::current();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    if (!options_.icon.isNull()) {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("dialogIcon"));
        icon->setPixmap(AppIcons::tinted(options_.icon, kDialogFrameIcon,
                                         ThemeColors::island().primary, devicePixelRatioF()));
        titleRow->addWidget(icon, 0, Qt::AlignVCenter);
    }
    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("dialogTitle"));
    title_->setProperty("role", QStringLiteral("dialogTitle"));
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    titleRow->addWidget(title_, 1);
    outer->addLayout(titleRow);

    bodyHolder_ = new QWidget;
    bodyHolder_->setObjectName(QStringLiteral("dialogBody"));
    bodyColumn_ = new QVBoxLayout(bodyHolder_);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn_->setSpacing(10);
    if (options_.scrolls) {
        scroll_ = new QScrollArea;
        scroll_->setWidgetResizable(true);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for the scroll bar beside the fields.
        bodyColumn_->setContentsMargins(0, 0, 10, 0);
        scroll_->setWidget(bodyHolder_);
        // The dialog's own surface shows through: the page's palette would paint a dark
        // viewport in the dark theme.
        scroll_->viewport()->setAutoFillBackground(false);
        bodyHolder_->setAutoFillBackground(false);
        outer->addWidget(scroll_, 1);
    } else {
        outer->addWidget(bodyHolder_, 1);
    }

    message_ = new Message;
    outer->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n.twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setProperty("variant", QStringLiteral("outlined"));
    cancel_->setCursor(Qt::PointingHandCursor);
    // Otherwise Cancel would become the default button while focused, and Enter would close the
    // dialog instead of confirming.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    confirm_ =
        new QPushButton(AppIcons::icon(AppIcon::check, ThemeColors::island().onPrimary), QString());
    confirm_->setObjectName(QStringLiteral("saveButton"));
    confirm_->setCursor(Qt::PointingHandCursor);
    confirm_->setDefault(true);
    connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
    buttons->addWidget(confirm_);
    outer->addLayout(buttons);

    // With a height, the dialog opens at that size and can be resized; without one, its width is
    // fixed and its height starts from the content.
    if (options_.height > 0) {
        resize(options_.width, options_.height);
    } else {
        setFixedWidth(options_.width);
    }
    // Needs the body and both buttons to exist, and gives the confirm button its first text.
    renderBusy();
}

QLabel* DialogFrame::messageLabel() const {
    return message_;
}

// Repeats the conditions that disable the button, so a direct call while busy does nothing either.
void DialogFrame::confirm() {
    if (!busy_ && confirmEnabled_ && onConfirm_) {
        onConfirm_();
    }
}

void DialogFrame::showMessage(const QString& text, MessageTone tone) {
    message_->say(text, tone);
}

void DialogFrame::follow(FormModel& form) {
    // Only the last form given is read, though an earlier one still triggers a refresh. The
    // renderBusy() call below catches a save already under way.
    followed_ = &form;
    connect(&form, &FormModel::savingChanged, this, [this] { renderBusy(); });
    renderBusy();
}

void DialogFrame::setConfirmEnabled(bool enabled) {
    confirmEnabled_ = enabled;
    renderBusy();
}

void DialogFrame::setHeld(bool held) {
    held_ = held;
    renderBusy();
}

void DialogFrame::renderBusy() {
    busy_ = held_ || (followed_ && followed_->isSaving());
    bodyHolder_->setEnabled(!busy_);
    cancel_->setEnabled(!busy_);
    // The confirm button also keeps the caller's own condition, so after a save it comes back only
    // if setConfirmEnabled() last allowed it.
    confirm_->setEnabled(!busy_ && confirmEnabled_);
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString idle =
        options_.confirmText.isEmpty() ? l10n.twin(u"Enregistrer", u"Save") : options_.confirmText;
    const QString working =
        options_.busyText.isEmpty() ? l10n.twin(u"Enregistrement…", u"Saving…") : options_.busyText;
    confirm_->setText(busy_ ? working : idle);
}

// Cancel is disabled while busy, but Escape and the window's close button still arrive here
// through QDialog::reject().
void DialogFrame::done(int result) {
    if (busy_) {
        if (options_.whileBusy == WhileBusy::hide) {
            // The work cannot be taken back: the dialog leaves the screen and ends with it.
            hiddenWhileBusy_ = true;
            hide();
        }
        return;
    }
    QDialog::done(result);
}

QCoro::Task<bool> DialogFrame::submit(FormModel& form, FormModel::Save save, QString fallback) {
    // A second submit, or one while the dialog is held, ends at once with false and starts no
    // save.
    if (busy_ || form.isSaving()) {
        co_return false;
    }
    // The dialog may be destroyed while the save is awaited; self then reads null, and neither the
    // dialog nor the form is touched again here.
    QPointer<DialogFrame> self(this);
    clearMessage();
    const bool saved = co_await form.submit(std::move(save));
    if (!self) {
        co_return saved;
    }
    if (saved) {
        // Whatever else holds the dialog, its own save decides.
        self->QDialog::done(QDialog::Accepted);
        co_return true;
    }
    // Refused by the rules (their messages are under the fields), or by the server (its field
    // messages are under theirs too, its message on the line).
    const std::optional<Failure>& refusal = form.lastFailure();
    // The message line of a hidden dialog would go unseen, so the words go to failureAfterClose_,
    // set before QDialog::done() so that a handler of finished() can already read them. Without a
    // failure, or with one that has no message, `fallback` is used.
    if (self->hiddenWhileBusy_) {
        const QString text = refusal ? refusal->message() : QString();
        self->failureAfterClose_ = text.isEmpty() ? fallback : text;
        self->QDialog::done(QDialog::Rejected);
        co_return false;
    }
    if (refusal) {
        const QString text = refusal->message();
        self->showMessage(text.isEmpty() ? fallback : text, MessageTone::error);
    }
    co_return false;
}
