#include "features/users/presentation/user_form_state.h"

UserFormState UserFormState::copyWith(const Changes& c) const {
    UserFormState next = *this;
    if (c.clearRole) {
        next.role.reset();
    } else if (c.role) {
        next.role = c.role;
    }
    next.actif = c.actif.value_or(actif);
    if (c.clearRegion) {
        next.regionId.reset();
    } else if (c.regionId) {
        next.regionId = c.regionId;
    }
    if (c.clearStructure) {
        next.structureId.reset();
    } else if (c.structureId) {
        next.structureId = c.structureId;
    }
    if (c.regions) {
        next.regions = *c.regions;
    }
    if (c.structures) {
        next.structures = *c.structures;
    }
    next.listsLoading = c.listsLoading.value_or(listsLoading);
    next.listsFailed = c.listsFailed.value_or(listsFailed);
    if (c.clearPhoto) {
        next.photo.reset();
    } else if (c.photo) {
        next.photo = c.photo;
    }
    return next;
}

QList<AssignmentStructure> UserFormState::visibleStructures() const {
    if (!regionId) {
        return structures;
    }
    QList<AssignmentStructure> visible;
    for (const AssignmentStructure& structure : structures) {
        if (structure.regionId == regionId) {
            visible.append(structure);
        }
    }
    return visible;
}

std::optional<AssignmentRegion> UserFormState::shownRegion() const {
    if (!regionId) {
        return std::nullopt;
    }
    for (const AssignmentRegion& region : regions) {
        if (region.id == *regionId) {
            return region;
        }
    }
    return std::nullopt;
}

std::optional<AssignmentStructure> UserFormState::shownStructure() const {
    if (!structureId) {
        return std::nullopt;
    }
    for (const AssignmentStructure& structure : visibleStructures()) {
        if (structure.id == *structureId) {
            return structure;
        }
    }
    return std::nullopt;
}

bool UserFormState::showsStructureChoice() const {
    return !isSuperAdmin() && !listsLoading && !listsFailed && !visibleStructures().isEmpty();
}

UserFormState UserFormState::choosingRole(UserRole chosen) const {
    const bool national = chosen == UserRole::superAdmin;
    return copyWith({.role = chosen, .clearRegion = national, .clearStructure = national});
}

UserFormState UserFormState::choosingRegion(std::optional<int> id) const {
    return copyWith({.regionId = id, .clearRegion = !id.has_value(), .clearStructure = true});
}

UserFormState UserFormState::choosingStructure(std::optional<int> id) const {
    if (!id) {
        return copyWith({.clearStructure = true});
    }
    UserFormState next = copyWith({.structureId = id});
    for (const AssignmentStructure& structure : structures) {
        if (structure.id == *id) {
            if (structure.regionId && structure.regionId != regionId) {
                next.regionId = structure.regionId;
            }
            break;
        }
    }
    return next;
}
