#pragma once

#include <QCoroTask>
#include <QObject>

class QDialog;

// Hears a dialog's end once: its close (accepted or not), or its destruction with its parent
// before it closed. It lives in the coroutine that awaits the dialog, never in the dialog.
//
//   QPointer<MyDialog> dialog = new MyDialog(parent);
//   const bool accepted = co_await DialogLatch::open(dialog.data());
//   if (dialog) { … read what it holds … }
class DialogLatch : public QObject {
    Q_OBJECT
  public:
    explicit DialogLatch(QDialog* dialog);

    // Opens `dialog` window-modal (QDialog::open) and waits for its end: true when it
    // was accepted; false when rejected, closed, or destroyed first.
    static QCoro::Task<bool> open(QDialog* dialog);

  Q_SIGNALS:
    void settled(bool accepted);

  private:
    void settle(bool accepted);

    bool done_ = false;
};
