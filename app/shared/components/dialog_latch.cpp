/*
 * Turns a dialog's finished and destroyed signals into one awaited answer, whichever comes first.
 */
#include "shared/components/dialog_latch.h"

#include <QCoroSignal>
#include <QDialog>

#include <memory>
#include <optional>

DialogLatch::DialogLatch(QDialog* dialog) {
    connect(dialog, &QDialog::finished, this,
            [this](int result) { settle(result == QDialog::Accepted); });
    connect(dialog, &QObject::destroyed, this, [this] { settle(false); });
}

void DialogLatch::settle(bool accepted) {
    // A dialog that closes and is deleted afterwards fires both signals; the first one decides, so
    // an accepted dialog is not turned into a rejected one.
    if (!done_) {
        done_ = true;
        Q_EMIT settled(accepted);
    }
}

QCoro::Task<bool> DialogLatch::open(QDialog* dialog) {
    auto latch = std::make_unique<DialogLatch>(dialog);
    dialog->open();
    const std::optional<bool> answer = co_await qCoro(latch.get(), &DialogLatch::settled);
    co_return answer.value_or(false);
}
