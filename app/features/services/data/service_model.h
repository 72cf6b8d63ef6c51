#pragma once

#include "features/services/domain/service.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A service as the /services calls carry it. Reading is strict about kinds: a text where a number
// belongs, a number where a text belongs or a real id makes the object unreadable (none), so that
// a changed server shows as an error rather than as wrong values.
class ServiceModel {
  public:
    explicit ServiceModel(Service service) : service_(std::move(service)) {}

    static std::optional<ServiceModel> fromJson(const JsonValue& json);
    static ServiceModel fromEntity(const Service& service) { return ServiceModel(service); }
    const Service& toEntity() const { return service_; }

    // "id" only when there is one; "structure_id", "code", "libelle" and "actif" (a boolean)
    // always; "responsable_nom" when set. What the server adds (structure, region) is never sent.
    QJsonObject toJson() const;

    // The active flag: a boolean as it is, a number true unless 0, a text false only when it
    // reads "0" or "false" (trimmed, any case); null or missing is true.
    static bool activeFlag(const JsonValue& value);

  private:
    Service service_;
};
