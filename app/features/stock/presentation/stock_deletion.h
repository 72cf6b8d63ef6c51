#pragma once

#include "core/errors/result.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A stock deletion (article or store) as the confirmed runner runs it: the notifier's write, and
// the message of its failure as the write answered it (the page's own text when it has none).
class StockDeletion {
  public:
    using Remove = std::function<QCoro::Task<Result<void>>()>;

    explicit StockDeletion(QString fallback);

    SaveAction action(Remove remove) const;
    SaveProgressOptions options() const;

  private:
    static QCoro::Task<bool> settle(Remove remove, std::shared_ptr<std::optional<QString>> refusal);

    QString fallback_;
    std::shared_ptr<std::optional<QString>> refusal_;
};
