/*
 * Puts a yes-or-no question in a window-modal message box and turns its closing into a bool.
 * questionBox builds the box and hands back the yes button through its out parameter;
 * askConfirmation suspends until the box closes, then compares the clicked button with that one.
 */
#include "shared/components/confirm_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/components/dialog_latch.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

QMessageBox* questionBox(QWidget* parent, const ConfirmQuestion& question, QPushButton** yes) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* box = new QMessageBox(QMessageBox::Question, question.title, question.text,
                                QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("confirmDialog"));
    // Left to itself the box guesses the format, so a name holding tags would be shown as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    // A text button, marked before it joins the box (which styles it on the way).
    auto* cancel = new QPushButton(
        question.cancelText.isEmpty() ? l10n.twin(u"Annuler", u"Cancel") : question.cancelText,
        box);
    cancel->setObjectName(QStringLiteral("confirmNo"));
    cancel->setProperty("variant", "text");
    box->addButton(cancel, QMessageBox::RejectRole);
    *yes = box->addButton(question.confirmText, QMessageBox::AcceptRole);
    (*yes)->setObjectName(QStringLiteral("confirmYes"));
    if (question.destructive) {
        (*yes)->setProperty("fill", QStringLiteral("error"));
    }
    // Enter lands on cancel, so a stray key press doesn't confirm.
    box->setDefaultButton(cancel);
    return box;
}

}  // namespace

QCoro::Task<bool> askConfirmation(QWidget* parent, ConfirmQuestion question) {
    QPushButton* yes = nullptr;
    // The parent may delete the box during the wait.
    QPointer<QMessageBox> box = questionBox(parent, question, &yes);
    co_await DialogLatch::open(box.data());
    // A box gone with its parent is a no.
    const bool answer = box && box->clickedButton() == yes;
    if (box) {
        box->deleteLater();
    }
    co_return answer;
}
