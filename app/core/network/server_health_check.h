#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include <memory>

class ApiClient;
class Clock;

// What one test of the API server found.
struct ServerHealth {
    bool reachable = false;
    // Whole milliseconds the answer took, cut rather than rounded; 0 when unreachable.
    qint64 elapsedMs = 0;

    bool operator==(const ServerHealth&) const = default;
};

// Times one GET /health through the shared API client, so with its headers, interceptors and
// time limits. Any answer the client accepts (status 200 to 299) counts as reachable however long
// it took; every failure (no connection, time-out, error status, refused certificate) as
// unreachable. The answer's body is not read.
class ServerHealthCheck {
  public:
    static constexpr const char* kPath = "/health";

    // The call is timed on the clock's monotonic reading.
    ServerHealthCheck(std::shared_ptr<ApiClient> client, std::shared_ptr<const Clock> clock);

    QCoro::Task<ServerHealth> check();

  private:
    std::shared_ptr<ApiClient> client_;
    std::shared_ptr<const Clock> clock_;
};
