#pragma once

#include "features/equipments/domain/equipment.h"
#include "shared/components/list_card.h"

#include <QDateTime>

#include <optional>

// An equipment as the inventory shows it on a narrow window, and its warranty badge as of a day.
namespace EquipmentCard {

ListCard content(const Equipment& equipment, const QDateTime& now);
std::optional<ListChip> warrantyChip(const Equipment& equipment, const QDateTime& now);

}  // namespace EquipmentCard
