#pragma once

#include "core/domain/use_case.h"
#include "features/suppliers/domain/fournisseur_repository.h"

// What the supplier screens ask of the directory, each straight to the repository. A deleted
// supplier stays linked to the equipment that names it.
using GetFournisseurs = UseCase<FournisseurRepository, &FournisseurRepository::getFournisseurs>;
using CreateFournisseur = UseCase<FournisseurRepository, &FournisseurRepository::createFournisseur>;
using UpdateFournisseur = UseCase<FournisseurRepository, &FournisseurRepository::updateFournisseur>;
using DeleteFournisseur = UseCase<FournisseurRepository, &FournisseurRepository::deleteFournisseur>;
