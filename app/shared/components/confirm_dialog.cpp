#include "shared/components/confirm_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QCoroSignal>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

// Hears the box's answer, or its destruction, once; lives in the awaiting coroutine.
class ConfirmLatch : public QObject {
    Q_OBJECT
  public:
    ConfirmLatch(QMessageBox* box, QPushButton* yes) {
        connect(box, &QDialog::finished, this,
                [this, box, yes] { settle(box->clickedButton() == yes); });
        connect(box, &QObject::destroyed, this, [this] { settle(false); });
    }

  Q_SIGNALS:
    void settled(bool yes);

  private:
    void settle(bool yes) {
        if (!done_) {
            done_ = true;
            Q_EMIT settled(yes);
        }
    }
    bool done_ = false;
};

QMessageBox* questionBox(QWidget* parent, const ConfirmQuestion& question, QPushButton** yes) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* box = new QMessageBox(QMessageBox::Question, question.title, question.text,
                                QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("confirmDialog"));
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
        // Dialogs are white in both themes: the light scheme's red, under white text.
        (*yes)->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }")
                                  .arg(ThemeColors::island().error.name()));
    }
    box->setDefaultButton(cancel);
    return box;
}

}  // namespace

QCoro::Task<bool> askConfirmation(QWidget* parent, ConfirmQuestion question) {
    QPushButton* yes = nullptr;
    QPointer<QMessageBox> box = questionBox(parent, question, &yes);
    auto latch = std::make_unique<ConfirmLatch>(box.data(), yes);
    box->open();
    const std::optional<bool> answer = co_await qCoro(latch.get(), &ConfirmLatch::settled);
    if (box) {
        box->deleteLater();
    }
    co_return answer.value_or(false);
}

#include "confirm_dialog.moc"
