#pragma once

#include "shared/components/list_selection.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// How a run over a selection ended.
struct BulkOutcome {
    int succeeded = 0;
    int failed = 0;
    QList<ListKey> failedKeys;  // in the order they were tried
    bool interrupted = false;   // the owner went before every key was tried

    int tried() const { return succeeded + failed; }
    bool operator==(const BulkOutcome&) const = default;
};

// The feature's words for an outcome, e.g. for a deletion:
//   allDone:  [](int n) { return QString::number(n) + " utilisateur(s) supprimé(s)"; }
//   someFailed: [](int ok, int ko) { return "%1 suppression(s) réussie(s), %2 échec(s)"… }
struct BulkTexts {
    std::function<QString(int succeeded)> allDone;
    std::function<QString(int succeeded, int failed)> someFailed;

    QString message(const BulkOutcome& outcome) const;
};

// Runs one asynchronous operation per selected key, one after the other, in the order the keys
// were ticked: a bulk deletion sends one request at a time and never floods the server. Each key
// that succeeded leaves the selection; those that failed stay ticked for another try. Nothing more
// is sent once the owner (the page) is gone. One run at a time: a second run while one is going
// answers at once with nothing tried.
//
//   BulkRunner runner(&selection_, this);
//   const BulkOutcome outcome = co_await runner.run([users](ListKey id) {
//       return users->deleteUser(int(id));
//   });
class BulkRunner : public QObject {
    Q_OBJECT
  public:
    using Operation = std::function<QCoro::Task<bool>(ListKey key)>;

    // `owner` is the page; the runner becomes its child.
    BulkRunner(ListSelection* selection, QObject* owner);

    bool isRunning() const { return running_; }
    ListSelection* selection() const { return selection_; }

    QCoro::Task<BulkOutcome> run(Operation operation);

  Q_SIGNALS:
    void runningChanged(bool running);

  private:
    void setRunning(bool running);

    QPointer<ListSelection> selection_;
    bool running_ = false;
};
