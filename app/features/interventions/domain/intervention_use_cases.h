#pragma once

#include "core/domain/use_case.h"
#include "features/interventions/domain/intervention_repository.h"

// The writes of the intervention screens, each straight to the repository (which lives until
// the write ends).
using CreateIntervention =
    UseCase<InterventionRepository, &InterventionRepository::createIntervention>;
using UpdateIntervention =
    UseCase<InterventionRepository, &InterventionRepository::updateIntervention>;
using DeleteIntervention =
    UseCase<InterventionRepository, &InterventionRepository::deleteIntervention>;
using StartIntervention =
    UseCase<InterventionRepository, &InterventionRepository::startIntervention>;
using CompleteIntervention =
    UseCase<InterventionRepository, &InterventionRepository::completeIntervention>;
