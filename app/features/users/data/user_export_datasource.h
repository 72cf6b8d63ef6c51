#pragma once

#include "core/network/api_error.h"

#include <QByteArray>
#include <QCoroTask>

#include <memory>

class HttpClient;

// The whole user list as a file made by the server ("pdf" or "csv"), over the shared client so
// the session's token goes with it.
class UserExportDatasource {
  public:
    explicit UserExportDatasource(std::shared_ptr<HttpClient> client)
        : client_(std::move(client)) {}

    QCoro::Task<ApiResult<QByteArray>> fetch(QString format);

  private:
    std::shared_ptr<HttpClient> client_;
};
