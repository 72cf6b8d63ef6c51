#pragma once

#include "features/software/domain/software.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A catalogue entry as the /logiciels calls carry it. Reading is lenient where the server is
// known to vary (ids and orders as text, flags as 1 or true) and refuses an object whose texts
// come as another kind, so that a changed server ends the operation with a failure.
class SoftwareModel {
  public:
    explicit SoftwareModel(Software software) : software_(std::move(software)) {}

    static std::optional<SoftwareModel> fromJson(const JsonValue& json);
    static SoftwareModel fromEntity(const Software& software) { return SoftwareModel(software); }
    const Software& toEntity() const { return software_; }

    // "id" when set, "nom", "description" when set, "url", "categorie", "icone" when set,
    // "en_tete", "ordre" and "actif"; the dates belong to the server and are never sent.
    QJsonObject toJson() const;

    // An integer as it is, or text holding a decimal integer; none for anything else.
    static std::optional<int> wholeOf(const JsonValue& value);
    // True only for the number 1 or the boolean true.
    static bool oneOrTrue(const JsonValue& value);

  private:
    Software software_;
};
