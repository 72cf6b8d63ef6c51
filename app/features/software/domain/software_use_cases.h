#pragma once

#include "core/domain/use_case.h"
#include "features/software/domain/software_repository.h"

// What the catalogue's screens ask of the repository, each straight to it.
using GetSoftwares = UseCase<SoftwareRepository, &SoftwareRepository::getSoftwares>;
using CreateSoftware = UseCase<SoftwareRepository, &SoftwareRepository::createSoftware>;
using UpdateSoftware = UseCase<SoftwareRepository, &SoftwareRepository::updateSoftware>;
using DeleteSoftware = UseCase<SoftwareRepository, &SoftwareRepository::deleteSoftware>;
