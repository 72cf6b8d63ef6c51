#include "features/stock/presentation/stock_deletion.h"

StockDeletion::StockDeletion(QString fallback)
    : fallback_(std::move(fallback)), refusal_(std::make_shared<std::optional<QString>>()) {}

QCoro::Task<bool> StockDeletion::settle(Remove remove,
                                        std::shared_ptr<std::optional<QString>> refusal) {
    const Result<void> removed = co_await remove();
    if (!removed) {
        *refusal = removed.error().message();
    }
    co_return removed.has_value();
}

SaveAction StockDeletion::action(Remove remove) const {
    const std::shared_ptr<std::optional<QString>> refusal = refusal_;
    return [remove, refusal] {
        return settle(remove, refusal);
    };
}

SaveProgressOptions StockDeletion::options() const {
    SaveProgressOptions options;
    const std::shared_ptr<std::optional<QString>> refusal = refusal_;
    const QString fallback = fallback_;
    options.failureMessage = [refusal, fallback]() -> std::optional<QString> {
        return *refusal && !(*refusal)->isEmpty() ? **refusal : fallback;
    };
    return options;
}
