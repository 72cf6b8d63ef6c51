/*
 * Maps each inventory operation to one HTTP request on the shared client. A call picks its path,
 * adds the query, JSON body or form it needs, and returns the client's task directly, so nothing
 * here awaits, reads or alters the answer. The two query builders are static and use no member,
 * which lets them run without a client. The calls share only client_ and need no particular order.
 */
#include "features/equipments/data/equipment_remote_data_source.h"

#include "features/equipments/domain/equipment_repository.h"

#include <QStringList>

namespace {

// Id 42 gives "/equipements/42". Reading, updating and deleting one equipment share this path and
// differ by HTTP verb only.
QString equipmentPath(int id) {
    return QStringLiteral("/equipements/") + QString::number(id);
}

}  // namespace

QueryParams EquipmentRemoteDataSource::listQuery(const EquipmentFilters& filters, int page) {
    QueryParams params{
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("per_page"), QString::number(EquipmentRepository::kPageSize)}};
    // The tests are on presence, not content: a filter holding an empty string is still sent. Page
    // 2 with only etat "bon" gives page=2, per_page=8, etat=bon.
    if (filters.categorieId) {
        params.append({QStringLiteral("categorie_id"), *filters.categorieId});
    }
    if (filters.etat) {
        params.append({QStringLiteral("etat"), *filters.etat});
    }
    if (filters.search) {
        params.append({QStringLiteral("search"), *filters.search});
    }
    return params;
}

QueryParams EquipmentRemoteDataSource::exportQuery(const QString& format,
                                                   const EquipmentFilters& filters,
                                                   const QList<int>& ids) {
    QueryParams params{{QStringLiteral("format"), format}};
    // Chosen ids win over the filters, hence the early return: csv with ids 3 and 7 gives
    // format=csv and ids=3,7, even if a category is set. An empty list means no choice was made
    // and falls through to the filters.
    if (!ids.isEmpty()) {
        QStringList texts;
        for (int id : ids) {
            texts.append(QString::number(id));
        }
        params.append({QStringLiteral("ids"), texts.join(u',')});
        return params;
    }
    if (filters.categorieId) {
        params.append({QStringLiteral("categorie_id"), *filters.categorieId});
    }
    if (filters.etat) {
        params.append({QStringLiteral("etat"), *filters.etat});
    }
    return params;
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::getEquipments(
    EquipmentFilters filters, int page) {
    return client_->get(QStringLiteral("/equipements"), listQuery(filters, page));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::getEquipmentById(int id) {
    return client_->get(equipmentPath(id));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::createEquipment(QJsonObject data) {
    return client_->post(QStringLiteral("/equipements"), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::updateEquipment(int id,
                                                                               QJsonObject data) {
    return client_->put(equipmentPath(id), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::deleteEquipment(int id) {
    return client_->del(equipmentPath(id));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::getStats() {
    return client_->get(QStringLiteral("/equipements/stats"));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::getSuppliers() {
    return client_->get(QStringLiteral("/equipements/fournisseurs"));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::getCategories() {
    return client_->get(QStringLiteral("/equipements/categories"));
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::getNextNumero(int serviceId) {
    return client_->get(QStringLiteral("/equipements/next-numero"),
                        {{QStringLiteral("service_id"), QString::number(serviceId)}});
}

QCoro::Task<ApiResult<QByteArray>> EquipmentRemoteDataSource::exportEquipments(
    QString format, EquipmentFilters filters, QList<int> ids) {
    // Only the exact text "pdf" asks for a PDF; another format still goes into the query as given,
    // but with the CSV Accept type.
    const QByteArray accept = format == QLatin1String("pdf") ? QByteArrayLiteral("application/pdf")
                                                             : QByteArrayLiteral("text/csv");
    return client_->download(QStringLiteral("/equipements/export"),
                             exportQuery(format, filters, ids), accept);
}

QCoro::Task<ApiResult<ApiResponse>> EquipmentRemoteDataSource::importEquipments(QByteArray bytes,
                                                                                QString fileName) {
    MultipartForm form;
    // The name and the bytes are moved into the form, and the form into the upload, so a large
    // file is not copied here. The content type is the generic binary one whatever the file's
    // extension.
    form.files.append({QStringLiteral("fichier"), std::move(fileName),
                       QByteArrayLiteral("application/octet-stream"), std::move(bytes)});
    return client_->upload(QStringLiteral("/equipements/import"), std::move(form));
}

QCoro::Task<ApiResult<QByteArray>> EquipmentRemoteDataSource::downloadTemplate() {
    return client_->getBytes(QStringLiteral("/equipements/template"));
}
