#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The small key-value preferences store (theme mode, notification sound, remembered e-mail and two
// markers). Reads answer nothing when the key is absent or unreadable; writes report a failure.
class Preferences {
  public:
    virtual ~Preferences() = default;

    virtual QCoro::Task<std::optional<QString>> getString(QString key) = 0;
    virtual QCoro::Task<std::optional<bool>> getBool(QString key) = 0;
    virtual QCoro::Task<Result<void>> setString(QString key, QString value) = 0;
    virtual QCoro::Task<Result<void>> setBool(QString key, bool value) = 0;
    virtual QCoro::Task<Result<void>> remove(QString key) = 0;
};
