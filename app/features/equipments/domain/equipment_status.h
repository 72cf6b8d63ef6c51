#pragma once

#include "core/domain/coded_values.h"

#include <QString>

// The condition of an equipment, as the server writes it ("hors_service" for out of service).
enum class EquipmentStatus { neuf, bon, moyen, mauvais, horsService };

// The five conditions in the order forms and filters offer them; a text the table does not know
// (case and accents count) reads as `bon`.
inline constexpr CodedValues<EquipmentStatus, 5> equipmentStatuses{
    {{
        {EquipmentStatus::neuf, u"neuf", u"Neuf", u"New", Tone::success},
        {EquipmentStatus::bon, u"bon", u"Bon", u"Good", Tone::info},
        {EquipmentStatus::moyen, u"moyen", u"Moyen", u"Fair", Tone::warning},
        {EquipmentStatus::mauvais, u"mauvais", u"Mauvais", u"Poor", Tone::caution},
        {EquipmentStatus::horsService, u"hors_service", u"Hors service", u"Out of service",
         Tone::danger},
    }},
    EquipmentStatus::bon};

// "EquipmentStatus.horsService": the value's name, for logs and tests.
QString equipmentStatusName(EquipmentStatus status);

// Where an equipment's warranty stands, from its end date. Never on the wire: its code is the
// value's name.
enum class WarrantyStatus { valid, expiringSoon, expired, unknown };

inline constexpr CodedValues<WarrantyStatus, 4> warrantyStatuses{
    {{
        {WarrantyStatus::valid, u"valid", u"Garantie valide", u"Warranty valid", Tone::success},
        {WarrantyStatus::expiringSoon, u"expiringSoon", u"Garantie expire bientôt",
         u"Warranty expiring soon", Tone::warning},
        {WarrantyStatus::expired, u"expired", u"Garantie expirée", u"Warranty expired",
         Tone::danger},
        {WarrantyStatus::unknown, u"unknown", u"Garantie non renseignée", u"Warranty not provided",
         Tone::neutral},
    }},
    WarrantyStatus::unknown};

// "WarrantyStatus.expiringSoon".
QString warrantyStatusName(WarrantyStatus status);

// The kinds of movement of an equipment between structures or people. A movement keeps the
// server's text, so a kind the table does not know is shown as written.
enum class EquipmentMovementType { entree, sortie, transfert, affectation, retour };

inline constexpr CodedValues<EquipmentMovementType, 5> equipmentMovementTypes{
    {{
        {EquipmentMovementType::entree, u"entree", u"Entrée", u"In", Tone::success},
        {EquipmentMovementType::sortie, u"sortie", u"Sortie", u"Out", Tone::danger},
        {EquipmentMovementType::transfert, u"transfert", u"Transfert", u"Transfer", Tone::info},
        {EquipmentMovementType::affectation, u"affectation", u"Affectation", u"Assignment",
         Tone::caution},
        {EquipmentMovementType::retour, u"retour", u"Retour", u"Return", Tone::progress},
    }},
    EquipmentMovementType::entree};
