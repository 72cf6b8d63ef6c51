#pragma once

#include "core/network/api_client.h"
#include "features/structures/domain/structure_filters.h"

#include <QCoroTask>
#include <QJsonObject>

#include <memory>

// The /structures calls. Answers each raw response (or the file's bytes) or the client's error,
// unchanged.
class StructureRemoteDataSource {
  public:
    explicit StructureRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // page, per_page, then search and type when not empty, then actif as "1" or "0".
    static QueryParams listQuery(int page, int perPage, const StructureFilters& filters);
    // "/structures/export?" and the pairs format, search, type, actif (the last three only when
    // set), each key and value encoded as a form field (a space as "+", every byte but letters,
    // digits and "-._~" as %XX).
    static QString exportPath(const QString& format, const StructureFilters& filters);
    // A form field's encoding.
    static QByteArray formEncoded(const QString& text);

    QCoro::Task<ApiResult<ApiResponse>> getStructures(int page, int perPage,
                                                      StructureFilters filters);
    QCoro::Task<ApiResult<ApiResponse>> getStats();
    QCoro::Task<ApiResult<ApiResponse>> getRegions();
    QCoro::Task<ApiResult<ApiResponse>> createStructure(QJsonObject body);
    QCoro::Task<ApiResult<ApiResponse>> updateStructure(int id, QJsonObject body);
    QCoro::Task<ApiResult<ApiResponse>> deleteStructure(int id);
    // One file part "fichier" with the file's name.
    QCoro::Task<ApiResult<ApiResponse>> importStructures(QByteArray bytes, QString fileName);
    QCoro::Task<ApiResult<QByteArray>> downloadTemplate();
    QCoro::Task<ApiResult<QByteArray>> downloadExport(QString format, StructureFilters filters);

  private:
    std::shared_ptr<ApiClient> client_;
};
