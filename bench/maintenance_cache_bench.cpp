// The maintenance cache's costs on a real database file holding 10,000 jobs:
// - an offline read of the list with filters (status, and a search in names and receipt numbers):
//   the wall time from the call to the answer, and the part of it the UI thread spent working
//   (its CPU time; the statement and the decoding of the rows run on the database's thread);
// - one page of 8 jobs as the server sends it, read, turned into records and written to the
//   cache: the UI thread's CPU time for the whole call (the answer comes from a client that
//   answers at once with an already parsed body, so no network time is counted).
//
//   maintenance_cache_bench [jobs (default 10000)] [runs (default 30)]

#include "core/database/local_database.h"
#include "core/json/json_document.h"
#include "core/logging/app_logger.h"
#include "core/network/api_client.h"
#include "core/time/system_clock.h"
#include "features/maintenances/data/maintenance_local_data_source.h"
#include "features/maintenances/data/maintenance_remote_data_source.h"
#include "features/maintenances/data/maintenance_repository_impl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const char* const kStatuses[] = {"recu",          "en_attente", "en_diagnostic", "en_reparation",
                                 "attente_piece", "repare",     "livre",         "non_reparable"};
const char* const kNames[] = {
    "Koné Aminata", "Traoré Ibrahim",   "Bamba Mariam",     "Yao Koffi",      "Ouattara Serge",
    "Diallo Fatou", "N'Guessan Esther", "Coulibaly Drissa", "Touré Salimata", "Kouamé Brice"};

QJsonObject jobJson(int id) {
    return QJsonObject{
        {"id", id},
        {"equipement_id", id % 300 + 1},
        {"technicien_id", id % 7 + 3},
        {"deposant_nom", QString::fromUtf8(kNames[id % 10])},
        {"deposant_service", "Informatique"},
        {"deposant_telephone", "+225 27 31 00 00"},
        {"description_panne", "Écran qui scintille après quelques minutes d'utilisation"},
        {"statut", kStatuses[id % 8]},
        {"priorite", id % 4 == 0 ? "urgente" : "normale"},
        {"date_reception", "2026-02-14T09:00:00.000000Z"},
        {"cout", id % 3 == 0 ? QJsonValue(QString::number(id * 10)) : QJsonValue(id * 10.0)},
        {id % 2 == 0 ? "numero_reçu" : "numero_recu", QStringLiteral("REC-2026-%1").arg(id)},
        {"marque", "HP"},
        {"modele", "ProBook 450 G8"},
        {"technicien_nom", "Yao"},
        {"technicien_prenom", "Koffi"},
        {"structure_id", 7},
        {"pieces", QJsonArray{QJsonObject{{"id", id},
                                          {"maintenance_id", id},
                                          {"libelle", "Dalle LCD"},
                                          {"quantite", 1},
                                          {"prix_unitaire", "45000"}}}}};
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Answers every call at once with the same parsed page.
class InstantApiClient final : public ApiClient {
  public:
    explicit InstantApiClient(ApiResponse page) : page_(std::move(page)) {}
    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest) override {
        ApiResponse page = page_;  // a copy: co_return of a member would move it out
        co_return page;
    }

  private:
    ApiResponse page_;
};

template <typename T>
T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppLogger::instance().setSink([](QByteArrayView) {});
    const int jobs = argc > 1 ? std::max(8, QByteArray(argv[1]).toInt()) : 10000;
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 30;

    QTemporaryDir dir;
    auto database = std::make_shared<LocalDatabase>(dir.filePath(QStringLiteral("bench.db")));
    auto clock = std::make_shared<SystemClock>();
    auto local = std::make_shared<MaintenanceLocalDataSource>(database, clock);

    // Fill the cache in pages, as the list does.
    QElapsedTimer fill;
    fill.start();
    for (int from = 1; from <= jobs; from += 500) {
        QList<MaintenanceLocalDataSource::Entry> entries;
        for (int id = from; id < std::min(from + 500, jobs + 1); ++id) {
            const QByteArray text = QJsonDocument(jobJson(id)).toJson(QJsonDocument::Compact);
            entries.append(MaintenanceLocalDataSource::entryOf(JsonDocument::parse(text).root()));
        }
        run(local->cacheMaintenances(std::move(entries)));
    }
    std::printf("cache filled with %d jobs in %lld ms\n", jobs,
                static_cast<long long>(fill.elapsed()));

    struct Read {
        const char* name;
        MaintenanceLocalDataSource::Filters filters;
    };
    const Read reads[] = {
        {"status repare", {QStringLiteral("repare"), std::nullopt, std::nullopt}},
        {"status + search \"yao\"",
         {QStringLiteral("repare"), std::nullopt, QStringLiteral("yao")}},
        {"search \"rec-2026-12\"", {std::nullopt, std::nullopt, QStringLiteral("rec-2026-12")}},
        {"no filter (every job)", {}},
    };
    std::printf("\noffline filtered list read (%d runs; target: under 20 ms, off the UI thread)\n",
                runs);
    for (const Read& r : reads) {
        std::vector<double> wall, ui;
        qsizetype found = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            const double cpu0 = threadCpuMs();
            t.start();
            const QList<Maintenance> list = run(local->getCachedMaintenances(r.filters));
            wall.push_back(t.nsecsElapsed() / 1e6);
            ui.push_back(threadCpuMs() - cpu0);
            found = list.size();
        }
        std::printf("  %-26s %6lld jobs  wall median %7.2f ms (worst %7.2f)  UI thread %5.2f ms\n",
                    r.name, static_cast<long long>(found), median(wall), worst(wall), median(ui));
    }

    // A page of 8 from the server: read, mapped and cached.
    QJsonArray page;
    for (int id = jobs + 1; id <= jobs + 8; ++id) {
        page.append(jobJson(id));
    }
    const QByteArray body =
        QJsonDocument(QJsonObject{{"success", true},
                                  {"data", page},
                                  {"pagination",
                                   QJsonObject{{"total", jobs + 8}, {"page", 1}, {"per_page", 8}}}})
            .toJson(QJsonDocument::Compact);
    ApiResponse response;
    response.statusCode = 200;
    response.body = JsonDocument::parse(body).root();
    response.rawBody = body;
    auto client = std::make_shared<InstantApiClient>(response);
    MaintenanceRepositoryImpl repository(std::make_shared<MaintenanceRemoteDataSource>(client),
                                         local, nullptr, AppLogger::instance());
    std::vector<double> wall, ui, parse;
    for (int i = 0; i < runs; ++i) {
        const double p0 = threadCpuMs();
        const JsonDocument parsed = JsonDocument::parse(body);  // what the transport does
        parse.push_back(threadCpuMs() - p0);
        QElapsedTimer t;
        const double cpu0 = threadCpuMs();
        t.start();
        const Result<PaginatedMaintenances> result =
            run(repository.getMaintenances(1, 8, std::nullopt, std::nullopt, std::nullopt));
        wall.push_back(t.nsecsElapsed() / 1e6);
        ui.push_back(threadCpuMs() - cpu0);
        if (!result || result->data.size() != 8) {
            std::printf("the page was not read\n");
            return 1;
        }
    }
    std::printf(
        "\na page of 8 from the server decoded and cached (%d runs; target: under 5 ms of "
        "UI-thread work)\n",
        runs);
    std::printf(
        "  body parse %.3f ms + read, map and cache: UI thread median %.3f ms (worst "
        "%.3f), wall median %.2f ms (the cache write waits on the database's thread)\n",
        median(parse), median(ui), worst(ui), median(wall));
    return 0;
}
