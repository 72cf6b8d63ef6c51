// The network core's costs:
// - the memory kept after a large answer: resident memory before and after the transport's
//   decoding worker parses a 7.9 MB answer of small numbers (the text under the answer cap the
//   parser grows most for), read and released; then after two such answers parsed on two
//   workers (two transports) and held at once, printed first as one line:
//     json_large answer_mb=<n> rss_before_mb=<a> rss_after_one_mb=<b> rss_after_two_mb=<c>
// - decoding a 10,000-item user list answer (3.7 MB) and mapping it into the list's entities,
//   against a plain QJsonDocument parse of the same bytes (medians over several runs), as one
//   line:
//     json10k decode_map_ms=<x> qjson_parse_ms=<y>
// - the client's own cost per request (interceptors, TLS, HTTP) against the loopback fake
//   server, which runs on its own thread and does almost nothing.
//
//   network_bench [Google Benchmark options]

#include "core/json/json_document.h"
#include "core/logging/app_logger.h"
#include "core/network/auth_interceptor.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/network/http_transport.h"
#include "core/network/logging_interceptor.h"
#include "core/network/token_refresher.h"
#include "core/storage/caching_token_storage.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/secure_token_storage.h"
#include "core/utils/background_worker.h"
#include "features/users/data/user_repository_impl.h"
#include "support/fake_api_server.h"
#include "support/test_certificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A list answer shaped like the server's user pages (~370 bytes per item): every field of a user,
// null where the account has none, in the server's order (QJsonDocument would sort the keys).
QByteArray listAnswer(int items) {
    QByteArray text = R"({"success":true,"data":[)";
    for (int i = 0; i < items; ++i) {
        if (i > 0) {
            text += ',';
        }
        const QByteArray n = QByteArray::number(i);
        text += R"({"id":)" + QByteArray::number(i + 1) +
                R"(,"nom":"Kouassi","prenom":"Jean-Baptiste","email":"user)" + n +
                R"(@korvane.example","telephone":"+225 07 00 00 00","role_id":3,)"
                R"("role_libelle":"Chef de service","role_code":"chef_service","region_id":")" +
                QByteArray::number(i % 14) + R"(","region_nom":"Abidjan","structure_id":)" +
                QByteArray::number(i % 50) +
                R"(,"structure_nom":"Direction réseau","service_id":null,"service_nom":null,)"
                R"("matricule":"KV-)" +
                n +
                R"(","fonction":"Technicien réseau","avatar":null,"signature":null,"actif":1,)"
                R"("mfa_actif":0,"created_at":"2025-03-07T09:05:31.000000Z"})";
    }
    text += R"(],"pagination":{"total":)" + QByteArray::number(items) + R"(,"page":1,"per_page":)" +
            QByteArray::number(items) + "}}";
    return text;
}

// What the list page's repository does with a list answer: parse, check, map.
qsizetype decodeAndMap(const QByteArray& bytes) {
    ApiResponse response;
    response.statusCode = 200;
    response.body = JsonDocument::parse(bytes).root();
    const Result<PaginatedUsers> page = UserRepositoryImpl::readUserPage(response);
    return page ? page->items.size() : -1;
}

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The one-line figures: decode + map with our reader against Qt's parse alone, run in turns so
// that both see the same machine.
bool reportJson10k() {
    const int items = 10000;
    const QByteArray bytes = listAnswer(items);
    if (decodeAndMap(bytes) != items) {
        std::fprintf(stderr, "json10k: the mapping lost items\n");
        return false;
    }
    const int runs = 31;
    std::vector<double> decodeMap;
    std::vector<double> qjson;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const qsizetype mapped = decodeAndMap(bytes);
        decodeMap.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(mapped);

        timer.restart();
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        qjson.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(document);
    }
    std::printf("json10k decode_map_ms=%.2f qjson_parse_ms=%.2f\n", median(decodeMap),
                median(qjson));
    std::fflush(stdout);
    return true;
}

// Resident memory of the process in MiB (VmRSS), or -1 where /proc cannot tell.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

// What the transport does with a large answer: parse it on its decoding worker, then read it on
// the UI thread. The answer is kept until the caller lets it go.
JsonValue decodeOnWorker(BackgroundWorker& worker, const QByteArray& bytes) {
    JsonValue root =
        QCoro::waitFor(worker.run([bytes] { return HttpTransport::decodeJson(bytes); }));
    return root;
}

// The resident memory once what the event loop would have deleted by now (the watcher of a
// finished job, which holds its result) is gone.
double settledResidentMiB() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return residentMiB();
}

qsizetype integersIn(const JsonValue& root) {
    qsizetype count = 0;
    for (const JsonValue& number : root["data"]) {
        count += number.isInteger() ? 1 : 0;
    }
    return count;
}

bool reportLargeAnswerMemory() {
    QByteArray bytes = R"({"success":true,"data":[0)";
    qsizetype numbers = 1;
    const qsizetype target = 7'900'000;
    bytes.reserve(target + 16);
    while (bytes.size() < target - 2) {
        bytes += ",0";
        ++numbers;
    }
    bytes += "]}";
    BackgroundWorker first(QStringLiteral("bench-json-1"));
    BackgroundWorker second(QStringLiteral("bench-json-2"));
    // Both threads started and a small answer parsed on each, as in a running application.
    const QByteArray small = R"({"success":true,"data":[1,2,3]})";
    integersIn(decodeOnWorker(first, small));
    integersIn(decodeOnWorker(second, small));
    const double before = settledResidentMiB();
    if (integersIn(decodeOnWorker(first, bytes)) != numbers) {
        std::fprintf(stderr, "json_large: the answer lost numbers\n");
        return false;
    }
    const double afterOne = settledResidentMiB();
    {
        // Two at once: two transports' answers in flight together.
        const JsonValue a = decodeOnWorker(first, bytes);
        const JsonValue b = decodeOnWorker(second, bytes);
        if (integersIn(a) + integersIn(b) != 2 * numbers) {
            std::fprintf(stderr, "json_large: the answers lost numbers\n");
            return false;
        }
    }
    const double afterTwo = settledResidentMiB();
    std::printf(
        "json_large answer_mb=%.1f rss_before_mb=%.0f rss_after_one_mb=%.0f "
        "rss_after_two_mb=%.0f\n",
        static_cast<double>(bytes.size()) / 1e6, before, afterOne, afterTwo);
    std::fflush(stdout);
    return true;
}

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
    // Memory first, before the other figures' allocations blur it.
    if (!reportLargeAnswerMemory() || !reportJson10k()) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
