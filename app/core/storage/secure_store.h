#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The platform's secret store, one text per key. Reads answer nothing for an absent key;
// removing an absent key succeeds.
class SecureStore {
  public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<Result<std::optional<QString>>> read(QString key) = 0;
    virtual QCoro::Task<Result<void>> write(QString key, QString value) = 0;
    virtual QCoro::Task<Result<void>> remove(QString key) = 0;
};
