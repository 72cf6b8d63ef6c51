#pragma once

#include "core/errors/result.h"
#include "shared/components/list_selection.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// How a run over a selection ended: each key stored, kept in the offline queue (sent when the
// server is back), or refused.
struct BulkOutcome {
    int succeeded = 0;
    int failed = 0;
    QList<ListKey> failedKeys;  // in the order they were tried
    bool interrupted = false;   // the owner went before every key was tried
    int queued = 0;

    int tried() const { return succeeded + queued + failed; }
    bool operator==(const BulkOutcome&) const = default;
};

// The feature's words for an outcome, e.g. for a deletion:
//   allDone:  [](int n) { return QString::number(n) + " utilisateur(s) supprimé(s)"; }
//   someFailed: [](int ok, int ko) { return "%1 suppression(s) réussie(s), %2 échec(s)"… }
//   someQueued: [](int ok, int queued, int ko) { return "%1 supprimés, %2 mis en file…"… }
// Without someQueued, queued keys are said as done (nothing in them to try again).
struct BulkTexts {
    std::function<QString(int succeeded)> allDone;
    std::function<QString(int succeeded, int failed)> someFailed;
    std::function<QString(int succeeded, int queued, int failed)> someQueued;

    QString message(const BulkOutcome& outcome) const;

    // The two counts as texts with places: `allDone` with %1 ("%1 maintenance(s) supprimée(s)"),
    // `someFailed` with %1 done and %2 failed ("%1 supprimées, %2 en échec").
    static BulkTexts counted(QString allDone, QString someFailed);
    // The same with the keys kept in the offline queue said apart, by commas: `done` ("%1
    // supprimés") when any was, then "%1 mis en file d'attente", then "%1 en échec" when any
    // failed.
    static BulkTexts countedWithQueue(QString allDone, QString someFailed, QString done);
    // The counts as `counted` says them, then "; " and `queued` with %1 queued ("%1
    // suppression(s) mise(s) en file d'attente…"), alone when nothing else was tried.
    static BulkTexts countedThenQueued(QString allDone, QString someFailed, QString queued);
};

// Runs one asynchronous operation per selected key, one after the other, in the order the keys
// were ticked: a bulk deletion sends one request at a time and never floods the server. Each key
// that succeeded leaves the selection; those that failed stay ticked for another try. Nothing more
// is sent once the owner (the page) is gone. One run at a time: a second run while one is going
// answers at once with nothing tried. A key kept in the offline queue leaves the selection too: a
// second try would queue it twice.
//
//   BulkRunner runner(&selection_, this);
//   const BulkOutcome outcome = co_await runner.run([users](ListKey id) {
//       return users->deleteUser(int(id));
//   });
class BulkRunner : public QObject {
    Q_OBJECT
  public:
    using Operation = std::function<QCoro::Task<Result<void>>(ListKey key)>;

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
