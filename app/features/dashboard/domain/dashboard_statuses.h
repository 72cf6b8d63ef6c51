#pragma once

#include "core/domain/coded_values.h"
#include "features/equipments/domain/equipment_status.h"
#include "features/interventions/domain/intervention_status.h"
#include "features/maintenances/domain/maintenance_status.h"
#include "features/tickets/domain/ticket.h"

#include <QString>
#include <QStringView>

#include <optional>

// The states of an equipment the dashboard's figures carry beside the conditions the equipment
// feature declares; no feature declares these.
enum class DashboardEquipmentState { fonctionnel, enPanne, enMaintenance, critique, reserve };

inline constexpr CodedValues<DashboardEquipmentState, 5> dashboardEquipmentStates{
    {{
        {DashboardEquipmentState::fonctionnel, u"fonctionnel", u"Fonctionnel", u"Functional",
         Tone::progress},
        {DashboardEquipmentState::enPanne, u"en_panne", u"En panne", u"Broken", Tone::danger},
        {DashboardEquipmentState::enMaintenance, u"en_maintenance", u"En maintenance",
         u"Under maintenance", Tone::accent},
        {DashboardEquipmentState::critique, u"critique", u"Critique", u"Critical", Tone::danger},
        {DashboardEquipmentState::reserve, u"reserve", u"En réserve", u"In reserve", Tone::success},
    }},
    DashboardEquipmentState::fonctionnel};

// A status code of the dashboard's data (equipment, tickets, maintenance, interventions) read in
// the table of the feature that declares it, so that it shows with that feature's label and tone.
// Codes are matched exactly. A code two features declare ("en_cours": tickets and interventions)
// reads as the ticket's: the dashboard lists tickets, not interventions.
namespace DashboardStatuses {

// Calls `use(table, value)` with the first table that declares `code`; none when none does.
template <typename Use>
auto withOwnerOf(QStringView code, Use use)
    -> std::optional<decltype(use(equipmentStatuses, EquipmentStatus{}))> {
    if (const auto value = equipmentStatuses.find(code)) {
        return use(equipmentStatuses, *value);
    }
    if (const auto value = dashboardEquipmentStates.find(code)) {
        return use(dashboardEquipmentStates, *value);
    }
    if (const auto value = ticketStatuses.find(code)) {
        return use(ticketStatuses, *value);
    }
    if (const auto value = maintenanceStatuses.find(code)) {
        return use(maintenanceStatuses, *value);
    }
    if (const auto value = interventionStatuses.find(code)) {
        return use(interventionStatuses, *value);
    }
    return std::nullopt;
}

inline std::optional<Tone> toneOf(QStringView code) {
    return withOwnerOf(code, [](const auto& table, auto value) { return table.tone(value); });
}

inline std::optional<QString> labelOf(QStringView code, const AppLocalizations& l10n) {
    return withOwnerOf(code,
                       [&l10n](const auto& table, auto value) { return table.label(value, l10n); });
}

}  // namespace DashboardStatuses
