#pragma once

#include "core/json/json_value.h"
#include "features/maintenances/domain/maintenance.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A spare part as the server writes it.
struct MaintenancePieceModel {
    std::optional<int> id;
    std::optional<int> maintenanceId;
    QString libelle;
    std::optional<QString> reference;
    int quantite = 1;
    std::optional<double> prixUnitaire;
    std::optional<QString> fournisseur;

    bool operator==(const MaintenancePieceModel&) const = default;

    static MaintenancePieceModel fromJson(const JsonValue& json);
    QJsonObject toJson() const;
    MaintenancePiece toEntity() const;
};

// A maintenance job as the server writes it: statuses as their wire texts and dates as the texts
// sent, read leniently (ids and costs may come as text; the receipt number's key may come with or
// without its cedilla).
struct MaintenanceModel {
    std::optional<int> id;
    int equipementId = 0;
    std::optional<int> technicienId;
    QString deposantNom;
    std::optional<QString> deposantService;
    std::optional<QString> deposantTelephone;
    QString descriptionPanne;
    std::optional<QString> diagnostic;
    std::optional<QString> piecesRemplacees;
    QString statut = QStringLiteral("recu");
    QString priorite = QStringLiteral("normale");
    std::optional<QString> dateReception;
    std::optional<QString> dateDebut;
    std::optional<QString> dateFin;
    std::optional<QString> dateRemise;
    std::optional<double> cout;
    std::optional<QString> notes;
    std::optional<QString> numeroRecu;
    std::optional<QString> qrCode;
    QList<MaintenancePieceModel> pieces;
    std::optional<QString> marque;
    std::optional<QString> modele;
    std::optional<QString> numeroInventaire;
    std::optional<QString> numeroSerie;
    std::optional<QString> technicienNom;
    std::optional<QString> technicienPrenom;
    std::optional<QString> technicienEmail;
    std::optional<QString> technicienTelephone;
    std::optional<int> structureId;
    std::optional<QString> agentQeltNom;
    std::optional<QString> agentQeltContact;
    std::optional<QString> agentQeltEmail;

    bool operator==(const MaintenanceModel&) const = default;

    static MaintenanceModel fromJson(const JsonValue& json);
    // The job's own fields (no parts, equipment or technician names), the receipt number under
    // "numero_reçu"; optional fields only when present.
    QJsonObject toJson() const;
    Maintenance toEntity() const;

    // The key of the receipt number as the server spells it, and its spelling without cedilla.
    static QString receiptKey();
    static QString receiptKeyWithoutCedilla();
    // A date text as an ISO-8601 date ("2025-03-07", local midnight) or date-time (with or
    // without zone, "T" or a space); none for anything else.
    static std::optional<QDateTime> parseDate(const std::optional<QString>& text);
};
