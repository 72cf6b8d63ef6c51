// The network core's costs:
// - decoding and mapping a 10,000-item list answer (envelope + pagination), whole and split into
//   the JSON parse (off the UI thread for answers of 256 KiB or more) and the mapping (on it);
// - the client's own cost per request (interceptors, TLS, HTTP) against the loopback fake
//   server, which runs on its own thread and does almost nothing.
//
//   network_bench [Google Benchmark options]

#include "core/logging/app_logger.h"
#include "core/network/api_envelope.h"
#include "core/network/auth_interceptor.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/network/logging_interceptor.h"
#include "core/network/token_refresher.h"
#include "core/storage/caching_token_storage.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/secure_token_storage.h"
#include "features/auth/data/user_session_model.h"
#include "support/fake_api_server.h"
#include "support/test_certificates.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A list answer shaped like the server's user pages: ~360 bytes per item.
QByteArray listAnswer(int items) {
    QJsonArray data;
    for (int i = 0; i < items; ++i) {
        data.append(QJsonObject{
            {QStringLiteral("id"), i + 1},
            {QStringLiteral("email"), QStringLiteral("user%1@korvane.example").arg(i)},
            {QStringLiteral("nom"), QStringLiteral("Kouassi")},
            {QStringLiteral("prenom"), QStringLiteral("Jean-Baptiste")},
            {QStringLiteral("role_code"), QStringLiteral("chef_service")},
            {QStringLiteral("role_id"), 3},
            {QStringLiteral("region_id"), QString::number(i % 14)},
            {QStringLiteral("structure_id"), i % 50},
            {QStringLiteral("telephone"), QStringLiteral("+225 07 00 00 00")},
            {QStringLiteral("fonction"), QStringLiteral("Technicien réseau")},
            {QStringLiteral("matricule"), QStringLiteral("KV-%1").arg(i)},
            {QStringLiteral("avatar"), QJsonValue::Null},
            {QStringLiteral("actif"), 1},
            {QStringLiteral("changer_mdp"), false},
            {QStringLiteral("created_at"), QStringLiteral("2025-03-07T09:05:31.000000Z")},
            {QStringLiteral("permissions"),
             QJsonArray{QStringLiteral("structures.lire"), QStringLiteral("equipements.lire")}}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                     {QStringLiteral("data"), data},
                                     {QStringLiteral("pagination"),
                                      QJsonObject{{QStringLiteral("total"), items},
                                                  {QStringLiteral("page"), 1},
                                                  {QStringLiteral("per_page"), items}}}})
        .toJson(QJsonDocument::Compact);
}

QJsonValue parse(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

std::vector<UserSession> map(const QJsonValue& body) {
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(body);
    std::vector<UserSession> items;
    if (!envelope || !envelope->success || !envelope->pagination) {
        return items;
    }
    const QJsonArray list = envelope->dataList();
    items.reserve(static_cast<size_t>(list.size()));
    for (const QJsonValue& item : list) {
        Result<UserSession> session = UserSessionModel::fromJson(item.toObject());
        if (session) {
            items.push_back(std::move(*session));
        }
    }
    return items;
}

void report(benchmark::State& state, qsizetype bytes) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_DecodeAndMapList(benchmark::State& state) {
    const QByteArray bytes = listAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<UserSession> items = map(parse(bytes));
        benchmark::DoNotOptimize(items.data());
        if (items.size() != static_cast<size_t>(state.range(0))) {
            state.SkipWithError("mapping lost items");
        }
    }
    report(state, bytes.size());
}

void BM_ParseListOnly(benchmark::State& state) {
    const QByteArray bytes = listAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QJsonValue body = parse(bytes);
        benchmark::DoNotOptimize(body);
    }
    report(state, bytes.size());
}

// What stays on the UI thread once a large answer was parsed on the worker.
void BM_MapListOnly(benchmark::State& state) {
    const QByteArray bytes = listAnswer(static_cast<int>(state.range(0)));
    const QJsonValue body = parse(bytes);
    for (auto _ : state) {
        std::vector<UserSession> items = map(body);
        benchmark::DoNotOptimize(items.data());
    }
    report(state, bytes.size());
}

BENCHMARK(BM_DecodeAndMapList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseListOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapListOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

// The fake server on a thread of its own, answering a small envelope.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_ = new FakeApiServer(TestCertificates::instance().trusted());
        server_->on("GET", QStringLiteral("/ping"),
                    FakeReply::envelope(QJsonObject{{QStringLiteral("ok"), true}}));
        server_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            server_, [this] { listening_ = server_->listen(); }, Qt::BlockingQueuedConnection);
        baseUrl_ = server_->baseUrl();
    }
    ~LoopbackServer() {
        QMetaObject::invokeMethod(
            server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    bool listening() const { return listening_; }
    QUrl baseUrl() const { return baseUrl_; }

  private:
    QThread thread_;
    FakeApiServer* server_ = nullptr;  // lives and dies on thread_
    bool listening_ = false;
    QUrl baseUrl_;
};

void BM_ClientRequestOverLoopback(benchmark::State& state) {
    if (!TestCertificates::instance().isValid()) {
        state.SkipWithError("no test certificates (openssl missing?)");
        return;
    }
    LoopbackServer server;
    if (!server.listening()) {
        state.SkipWithError("the loopback server could not listen");
        return;
    }
    const TestCertificates& certificates = TestCertificates::instance();
    HttpTransportOptions options;
    options.baseUrl = server.baseUrl();
    options.pinning = std::make_shared<CertificatePinning>(
        certificates.bundle(), QList<QByteArray>{certificates.trusted().sha256});
    auto transport = std::make_shared<HttpTransport>(options);
    auto store = std::make_shared<InMemorySecureStore>();
    store->setValue(QStringLiteral("auth_token"), QStringLiteral("access-1"));
    auto storage =
        std::make_shared<CachingTokenStorage>(std::make_unique<SecureTokenStorage>(store));
    auto refresher =
        std::make_shared<TokenRefresher>(storage, std::make_shared<HttpClient>(transport));
    HttpApiClient api(std::make_shared<HttpClient>(
        transport, std::vector<std::shared_ptr<ApiInterceptor>>{
                       std::make_shared<AuthInterceptor>(storage, refresher),
                       std::make_shared<LoggingInterceptor>(AppLogger::instance())}));
    // The log lines still get formatted; only their printing is left out.
    const AppLogger::Sink previous = AppLogger::instance().setSink([](QByteArrayView) {});

    // The first request pays for the TLS handshake; the loop measures kept-alive requests.
    if (!QCoro::waitFor(api.get(QStringLiteral("/ping")))) {
        state.SkipWithError("the first request failed");
    }
    for (auto _ : state) {
        const ApiResult<ApiResponse> answer = QCoro::waitFor(api.get(QStringLiteral("/ping")));
        if (!answer) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    AppLogger::instance().setSink(previous);
    state.SetItemsProcessed(state.iterations());
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ClientRequestOverLoopback)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
