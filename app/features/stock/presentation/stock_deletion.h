#pragma once

#include "core/errors/result.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QString>

#include <functional>

// A stock deletion (article or store) as the confirmed runner runs it: the notifier's write, and
// the message of its refusal as the write answered it (the page's own text when it has none). A
// deletion kept in the offline queue is said as queued, in the repository's words.
class StockDeletion {
  public:
    using Remove = std::function<QCoro::Task<Result<void>>()>;

    explicit StockDeletion(QString fallback);

    SaveAction action(Remove remove) const;
    SaveProgressOptions options() const;

  private:
    QString fallback_;
};
