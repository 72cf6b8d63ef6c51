/*
 * Translates structure operations into requests on the shared ApiClient: paths, queries, JSON
 * bodies and one multipart upload. None of the request methods awaits anything; each returns the
 * client's own task, so results and errors reach the caller as the client made them. Filters are
 * sent in two ways: the list hands the client separate parameters, while the export writes its own
 * encoded query into the path, because getBytes is given a path alone.
 */
#include "features/structures/data/structure_remote_data_source.h"

#include <QStringList>

namespace {

QString pathOf(int id) {
    return QStringLiteral("/structures/") + QString::number(id);
}

// Treats an empty text like an unset one, so a cleared search box sends no "search" key instead of
// an empty one.
bool isSet(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

QString flagText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QueryParams StructureRemoteDataSource::listQuery(int page, int perPage,
                                                 const StructureFilters& filters) {
    QueryParams params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("per_page"), QString::number(perPage)}};
    if (isSet(filters.search)) {
        params.append({QStringLiteral("search"), *filters.search});
    }
    if (isSet(filters.type)) {
        params.append({QStringLiteral("type"), *filters.type});
    }
    // Tests whether a choice was made, not its value: false is sent as "0", and only an unset
    // filter leaves the key out. That keeps "inactive only" apart from "both".
    if (filters.actif) {
        params.append({QStringLiteral("actif"), flagText(*filters.actif)});
    }
    return params;
}

QByteArray StructureRemoteDataSource::formEncoded(const QString& text) {
    QByteArray out;
    // Works on UTF-8 bytes, not characters, so one letter can give several escapes: "é" is the
    // bytes C3 A9 and becomes "%C3%A9".
    for (const char byte : text.toUtf8()) {
        // char may be signed, and a byte such as C3 would then be negative, failing to give its
        // two hex digits below.
        const auto c = static_cast<unsigned char>(byte);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            // A space can use "+" because a real plus sign is not in the plain set and comes out
            // as "%2B".
            out += '+';
        } else {
            out += '%';
            // The padding matters for bytes under 16: a line feed is "a" in hex and must be
            // written "%0A".
            out += QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        }
    }
    return out;
}

QString StructureRemoteDataSource::exportPath(const QString& format,
                                              const StructureFilters& filters) {
    // Keep the conditions in step with listQuery, so that an export covers the same rows as the
    // list on screen. Paging is left out, as the export is not asked for by page.
    QList<std::pair<QString, QString>> pairs{{QStringLiteral("format"), format}};
    if (isSet(filters.search)) {
        pairs.append({QStringLiteral("search"), *filters.search});
    }
    if (isSet(filters.type)) {
        pairs.append({QStringLiteral("type"), *filters.type});
    }
    if (filters.actif) {
        pairs.append({QStringLiteral("actif"), flagText(*filters.actif)});
    }
    QByteArray query;
    for (const auto& [key, value] : pairs) {
        if (!query.isEmpty()) {
            query += '&';
        }
        // The separators are added after encoding, so an "&" or "=" typed in the search becomes
        // "%26" or "%3D" and cannot split the query. Format "csv" with the search "école 2" gives
        // "format=csv&search=%C3%A9cole+2".
        query += formEncoded(key) + '=' + formEncoded(value);
    }
    // The encoded query is pure ASCII, so reading it as Latin-1 loses nothing.
    return QStringLiteral("/structures/export?") + QString::fromLatin1(query);
}

QCoro::Task<ApiResult<ApiResponse>> StructureRemoteDataSource::getStructures(
    int page, int perPage, StructureFilters filters) {
    return client_->get(QStringLiteral("/structures"), listQuery(page, perPage, filters));
}

QCoro::Task<ApiResult<ApiResponse>> StructureRemoteDataSource::getStats() {
    return client_->get(QStringLiteral("/structures/stats"));
}

QCoro::Task<ApiResult<ApiResponse>> StructureRemoteDataSource::getRegions() {
    // The regions come from the users' part of the API; StructureModel::regionFromJson reads the
    // rows.
    return client_->get(QStringLiteral("/users/regions"));
}

QCoro::Task<ApiResult<ApiResponse>> StructureRemoteDataSource::createStructure(QJsonObject body) {
    return client_->post(QStringLiteral("/structures"), QJsonValue(std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> StructureRemoteDataSource::updateStructure(int id,
                                                                               QJsonObject body) {
    // The id in the path names the row to change, whether or not the body carries one too.
    return client_->put(pathOf(id), QJsonValue(std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> StructureRemoteDataSource::deleteStructure(int id) {
    return client_->del(pathOf(id));
}

QCoro::Task<ApiResult<ApiResponse>> StructureRemoteDataSource::importStructures(QByteArray bytes,
                                                                                QString fileName) {
    MultipartForm form;
    // The values go by position: field name, file name, content type, content. The type is the
    // generic one whatever the file, so only the name and the bytes tell its format.
    form.files.append({QStringLiteral("fichier"), std::move(fileName),
                       QByteArrayLiteral("application/octet-stream"), std::move(bytes)});
    return client_->upload(QStringLiteral("/structures/import"), std::move(form));
}

QCoro::Task<ApiResult<QByteArray>> StructureRemoteDataSource::downloadTemplate() {
    return client_->getBytes(QStringLiteral("/structures/template"));
}

QCoro::Task<ApiResult<QByteArray>> StructureRemoteDataSource::downloadExport(
    QString format, StructureFilters filters) {
    // Answers raw bytes, not an ApiResponse, since the content is a file to save and not JSON to
    // read.
    return client_->getBytes(exportPath(format, filters));
}
