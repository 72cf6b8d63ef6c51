#pragma once

#include "core/json/json_value.h"
#include "features/tickets/domain/ticket.h"

#include <QJsonObject>

#include <optional>

// One ticket as the server writes it. Reading is lenient where the server is loose (ids as
// text, two spellings of the creation date and the creator's fields) and strict where a wrong
// type means a broken answer: a text field holding anything but text fails the whole reading.
struct TicketModel {
    std::optional<int> id;
    int utilisateurId = 0;
    std::optional<int> technicienId;
    QString categorie;
    QString sujet;
    QString description;
    QString priorite;
    QString statut;
    std::optional<QString> dateCreation;
    std::optional<QString> dateResolution;
    std::optional<QString> solution;
    std::optional<int> satisfaction;
    std::optional<QString> createurNom;
    std::optional<QString> createurPrenom;
    std::optional<QString> createurEmail;
    std::optional<QString> technicienNom;
    std::optional<QString> technicienPrenom;
    std::optional<QString> technicienEmail;
    std::optional<int> createurStructureId;
    std::optional<QString> agentQeltNom;
    std::optional<QString> agentQeltContact;
    std::optional<QString> agentQeltEmail;

    // None when a text field holds another type.
    static std::optional<TicketModel> fromJson(const JsonValue& json);
    // The entity: unknown wire texts take the lists' defaults, unreadable dates none.
    Ticket toEntity() const;
    // id (when known), utilisateur_id, technicien_id (when known), categorie, sujet, description,
    // priorite, statut, date_resolution and solution (when known).
    QJsonObject toJson() const;

    // An integer as the server may send it: a JSON integer, or decimal text ("12"); reals,
    // booleans and other text give none.
    static std::optional<int> integerOf(const JsonValue& value);
    // ISO 8601: without a zone the local time, with "Z" or an offset the UTC time.
    static std::optional<QDateTime> dateOf(const QString& text);

    // Reads an answer's ticket into an entity; none when it cannot be read.
    static std::optional<Ticket> entityOf(const JsonValue& json);
};
