/*
 * Derives what the form shows from the held ids and lists, and builds each following state as a
 * changed copy, so the state in hand stays as it was and can be compared with the new one. An id
 * may be held while no list contains it; the lookups then answer nothing.
 */
#include "features/users/presentation/user_form_state.h"

QList<AssignmentStructure> UserFormState::visibleStructures() const {
    if (!regionId) {
        return structures;
    }
    QList<AssignmentStructure> visible;
    for (const AssignmentStructure& structure : structures) {
        // A region is chosen at this point, so a structure without one never matches.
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
    UserFormState next = *this;
    next.role = chosen;
    if (chosen == UserRole::superAdmin) {
        next.regionId.reset();
        next.structureId.reset();
    }
    return next;
}

UserFormState UserFormState::choosingRegion(std::optional<int> id) const {
    UserFormState next = *this;
    next.regionId = id;
    // Dropped even when the same region is chosen again.
    next.structureId.reset();
    return next;
}

UserFormState UserFormState::choosingStructure(std::optional<int> id) const {
    UserFormState next = *this;
    next.structureId = id;
    // Searches all structures, not the visible ones: with region 3 held, choosing a structure of
    // region 5 moves the region to 5. An id that is not listed is still held and leaves the region
    // alone.
    for (const AssignmentStructure& structure : structures) {
        if (id && structure.id == *id) {
            if (structure.regionId && structure.regionId != regionId) {
                next.regionId = structure.regionId;
            }
            break;
        }
    }
    return next;
}

UserFormState UserFormState::loadingLists() const {
    UserFormState next = *this;
    next.listsLoading = true;
    next.listsFailed = false;
    return next;
}

UserFormState UserFormState::listed(const std::optional<UserAssignmentOptions>& options) const {
    UserFormState next = *this;
    next.listsLoading = false;
    next.listsFailed = !options;
    if (options) {
        next.regions = options->regions;
        next.structures = options->structures;
    }
    return next;
}
