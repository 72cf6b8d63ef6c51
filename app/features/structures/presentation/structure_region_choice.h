#pragma once

#include "core/errors/result.h"
#include "features/structures/domain/structure.h"
#include "shared/kit/field_spec.h"

#include <QList>
#include <QVariant>

#include <optional>

// The form's region choice out of the server's answer: one option per listed region, and the
// region it starts on. An edit keeps its region; a new structure, or an answer that failed, starts
// on the first option (none when the list is empty).
struct StructureRegionChoice {
    QList<StructureRegion> regions;
    QList<FieldOption> options;
    QVariant wanted;
};

StructureRegionChoice structureRegionChoice(const Result<QList<StructureRegion>>& answer,
                                            std::optional<int> kept);
