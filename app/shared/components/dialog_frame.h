#pragma once

#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QIcon>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The frame of a dialog, twin of FormPageFrame: its title (with an optional icon), the body the
// feature fills, a message line, and the cancel and confirm buttons, all in the theme's roles
// (dialogs keep the light look in both themes). While busy (a save out) the body and the buttons
// are disabled and the confirm button says so; Escape and the window's close are refused then,
// or, with `WhileBusy::hide`, the dialog hides and ends with the work.
//
//   class SiteDialog : public DialogFrame { … };
//   SiteDialog::SiteDialog(…) : DialogFrame(l10n.twin(u"Nouveau site", u"New site"), {}) {
//       body()->addWidget(form_.body());
//       setOnConfirm([this] { submit(form_.model(), saveAction(…), failureText); });
//   }
class DialogFrame : public QDialog {
    Q_OBJECT
  public:
    // What closing the dialog does while it is busy.
    enum class WhileBusy {
        stay,  // refused: the work's answer decides
        hide,  // the dialog leaves the screen and ends with the work
    };
    enum class MessageTone { error, info };

    struct Options {
        int width = 440;       // the dialog's width
        int height = 0;        // 0: as tall as its content asks
        bool scrolls = false;  // the body scrolls (a long form)
        QIcon icon;            // before the title; none by default
        QString confirmText;   // empty: "Enregistrer"
        QString busyText;      // empty: "Enregistrement…"
        WhileBusy whileBusy = WhileBusy::stay;
    };

    DialogFrame(const QString& title, Options options, QWidget* parent = nullptr);

    // The body's column: the feature's fields, notes and widgets.
    QVBoxLayout* body() const { return bodyColumn_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const;
    QPushButton* saveButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    QScrollArea* scrollArea() const { return scroll_; }

    // What the confirm button (and Enter) does.
    void setOnConfirm(std::function<void()> onConfirm) { onConfirm_ = std::move(onConfirm); }
    // Whether the confirm button (and Enter) may be used at all, busy or not (nothing chosen yet).
    void setConfirmEnabled(bool enabled);

    // A line above the buttons: a refusal, or a note of what just happened. Empty: none.
    void showMessage(const QString& text, MessageTone tone = MessageTone::error);
    void clearMessage() { showMessage(QString()); }

    // Busy while the form saves, or while `setHeld` says another write of the same data runs.
    void follow(FormModel& form);
    void setHeld(bool held);
    bool isBusy() const { return busy_; }

    // Submits `form` with `save`: on success the dialog closes accepted; a refusal stays, its
    // field messages under their fields and its message (or `fallback`) on the message line.
    // A dialog hidden while the save ran ends rejected with that text in failureAfterClose().
    // Answers whether it saved; nothing happens while a save runs.
    QCoro::Task<bool> submit(FormModel& form, FormModel::Save save, QString fallback);
    // The text of a save that failed after the dialog was hidden; none otherwise.
    const std::optional<QString>& failureAfterClose() const { return failureAfterClose_; }
    bool hiddenWhileBusy() const { return hiddenWhileBusy_; }

    void done(int result) override;

  private:
    class Message;

    void confirm();
    void renderBusy();

    Options options_;
    std::function<void()> onConfirm_;
    QLabel* title_;
    QScrollArea* scroll_ = nullptr;
    QWidget* bodyHolder_;
    QVBoxLayout* bodyColumn_;
    Message* message_;
    QPushButton* cancel_;
    QPushButton* confirm_;
    QPointer<FormModel> followed_;
    bool held_ = false;
    bool busy_ = false;
    bool confirmEnabled_ = true;
    bool hiddenWhileBusy_ = false;
    std::optional<QString> failureAfterClose_;
};
