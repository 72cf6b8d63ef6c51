#pragma once

#include "core/domain/use_case.h"
#include "features/equipments/domain/equipment_repository.h"

// What the inventory's screens ask of the repository, each straight to it.
using GetEquipments = UseCase<EquipmentRepository, &EquipmentRepository::getEquipments>;
using GetEquipmentStats = UseCase<EquipmentRepository, &EquipmentRepository::getStats>;
using CreateEquipment = UseCase<EquipmentRepository, &EquipmentRepository::createEquipment>;
using UpdateEquipment = UseCase<EquipmentRepository, &EquipmentRepository::updateEquipment>;
using DeleteEquipment = UseCase<EquipmentRepository, &EquipmentRepository::deleteEquipment>;
