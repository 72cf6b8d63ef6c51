/*
 * Checks that awaiting an opened dialog gives true when it is accepted, and false when it is
 * rejected, closed or destroyed. The ending is queued on a zero timer beforehand, because the test
 * is held in await() until the answer comes.
 */
#include "shared/components/dialog_latch.h"

#include "support/coro.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

TEST(DialogLatch, AnswersWhetherTheDialogWasAcceptedAndNoWhenItWentFirst) {
    struct Case {
        const char* name;
        std::function<void(QDialog*)> end;
        bool accepted;
    };
    const Case cases[] = {
        {"accepted", [](QDialog* d) { d->accept(); }, true},
        {"rejected", [](QDialog* d) { d->reject(); }, false},
        {"closed", [](QDialog* d) { d->close(); }, false},
        {"destroyed", [](QDialog* d) { delete d; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_unique<QWidget>();
        parent->show();
        QPointer<QDialog> dialog = new QDialog(parent.get());
        // The dialog is the timer's context, so the call is dropped if the dialog dies first.
        QTimer::singleShot(0, dialog, [dialog, end = c.end] { end(dialog.data()); });
        EXPECT_EQ(await(DialogLatch::open(dialog.data())), c.accepted);
    }
}

TEST(DialogLatch, ADialogGoneWithItsParentIsANo) {
    auto parent = std::make_unique<QWidget>();
    parent->show();
    auto* dialog = new QDialog(parent.get());
    // Resetting the parent deletes the dialog as its child, without accept() or reject() being
    // called.
    QTimer::singleShot(0, [&parent] { parent.reset(); });
    EXPECT_FALSE(await(DialogLatch::open(dialog)));
}
