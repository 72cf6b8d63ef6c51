#pragma once

#include "core/data/answer_reader.h"
#include "features/structures/domain/structure_repository.h"

#include <memory>

class AppLogger;
class StructureRemoteDataSource;

// The structures over their data source, each failure in the operation's words:
// - the list: a refusal "Erreur lors du chargement des structures"; no connection
//   NetworkFailure; anything else "Erreur: " and what went wrong;
// - the writes, the import and the downloads: the server's message (trimmed) when its answer has
//   one, else the operation's text, ": " and the client's description;
// - an answer whose structure holds a value of the wrong kind: "Erreur: " and which one.
// Pagination numbers are whole numbers or text holding one ("15", not "15.0"); missing ones are
// the count received and the page asked for.
class StructureRepositoryImpl : public StructureRepository {
  public:
    StructureRepositoryImpl(std::shared_ptr<StructureRemoteDataSource> remote, AppLogger& logger);

    QCoro::Task<Result<PaginatedStructures>> getStructures(int page, int perPage,
                                                           StructureFilters filters) override;
    QCoro::Task<Result<StructureStats>> getStats() override;
    QCoro::Task<Result<QList<StructureRegion>>> getRegions() override;
    QCoro::Task<Result<Structure>> createStructure(Structure structure) override;
    QCoro::Task<Result<Structure>> updateStructure(Structure structure) override;
    QCoro::Task<Result<void>> deleteStructure(int id) override;
    QCoro::Task<Result<StructureImportReport>> importStructures(QByteArray bytes,
                                                                QString fileName) override;
    QCoro::Task<Result<QByteArray>> downloadTemplate() override;
    QCoro::Task<Result<QByteArray>> downloadExport(QString format,
                                                   StructureFilters filters) override;

    // Readers of the answers, apart from the calls.
    Result<PaginatedStructures> pageOf(const ApiResult<ApiResponse>& answer, int page,
                                       int perPage) const;
    Result<StructureStats> statsOf(const ApiResult<ApiResponse>& answer) const;
    Result<Structure> savedOf(const ApiResult<ApiResponse>& answer, const QString& text) const;
    Result<StructureImportReport> reportOf(const ApiResult<ApiResponse>& answer) const;
    // A whole number, or text holding one; none otherwise.
    static std::optional<int> toInt(const JsonValue& value);

  private:
    static FailureRules rulesOf(const QString& text);
    Result<QByteArray> bytesOf(const ApiResult<QByteArray>& answer, const QString& text) const;

    std::shared_ptr<StructureRemoteDataSource> remote_;
    AnswerReader answers_;
};
