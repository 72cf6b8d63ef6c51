#include "features/stock/presentation/stock_deletion.h"

StockDeletion::StockDeletion(QString fallback) : fallback_(std::move(fallback)) {}

SaveAction StockDeletion::action(Remove remove) const {
    return SaveAction(std::move(remove));
}

SaveProgressOptions StockDeletion::options() const {
    SaveProgressOptions options;
    const QString fallback = fallback_;
    options.refusalMessage = [fallback](const Failure& refusal) -> std::optional<QString> {
        return refusal.message().isEmpty() ? fallback : refusal.message();
    };
    // The stock's own words for a write kept for later, as its forms say them.
    options.queuedMessage = [](const Failure& queued) -> std::optional<QString> {
        return queued.message();
    };
    return options;
}
