#pragma once

#include "core/domain/use_case.h"
#include "features/structures/domain/structure_repository.h"

// What the structure screens ask of the referential, each straight to the repository.
using GetStructures = UseCase<StructureRepository, &StructureRepository::getStructures>;
using GetStructureStats = UseCase<StructureRepository, &StructureRepository::getStats>;
using GetStructureRegions = UseCase<StructureRepository, &StructureRepository::getRegions>;
using CreateStructure = UseCase<StructureRepository, &StructureRepository::createStructure>;
using UpdateStructure = UseCase<StructureRepository, &StructureRepository::updateStructure>;
using DeleteStructure = UseCase<StructureRepository, &StructureRepository::deleteStructure>;
using ImportStructures = UseCase<StructureRepository, &StructureRepository::importStructures>;
using DownloadStructureTemplate =
    UseCase<StructureRepository, &StructureRepository::downloadTemplate>;
using DownloadStructuresExport = UseCase<StructureRepository, &StructureRepository::downloadExport>;
