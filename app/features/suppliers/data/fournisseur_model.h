#pragma once

#include "features/suppliers/domain/fournisseur.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A supplier as the /fournisseurs calls carry it. Values of another kind than expected (a real
// or a text id, a number where a text belongs) make the object unreadable (none), so that a
// changed server shows as an error rather than as wrong values. The active flag is a boolean as
// it is, a number true unless 0, a text false only when it reads "0" or "false" (trimmed, any
// case); anything else, null or missing included, is true.
class FournisseurModel {
  public:
    explicit FournisseurModel(Fournisseur fournisseur) : fournisseur_(std::move(fournisseur)) {}

    static std::optional<FournisseurModel> fromJson(const JsonValue& json);
    static FournisseurModel fromEntity(const Fournisseur& fournisseur) {
        return FournisseurModel(fournisseur);
    }
    const Fournisseur& toEntity() const { return fournisseur_; }

    // "id" only when there is one; "nom" and "actif" always; each optional text only when set.
    // The linked-equipment count belongs to the server and is never sent.
    QJsonObject toJson() const;

  private:
    Fournisseur fournisseur_;
};
