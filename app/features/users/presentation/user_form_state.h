#pragma once

#include "features/auth/domain/user_role.h"
#include "features/users/domain/user_assignment.h"

#include <QList>
#include <QString>

#include <optional>

// What the user form's choices are linked by: the role and activation, the assignment with the
// lists it is chosen from. Replaced whole: the page edits a copy
// and shows it when it differs.
//
// The region and structure choices are linked: a region narrows the structures to its own, a
// structure chosen without its region brings its region along, and a Super Admin has neither.
struct UserFormState {
    std::optional<UserRole> role;
    bool actif = true;
    std::optional<int> regionId;
    std::optional<int> structureId;
    QList<AssignmentRegion> regions;
    QList<AssignmentStructure> structures;
    bool listsLoading = true;
    bool listsFailed = false;

    bool operator==(const UserFormState&) const = default;

    bool isSuperAdmin() const { return role && *role == UserRole::superAdmin; }
    // Every structure while no region is chosen; else those of the chosen region.
    QList<AssignmentStructure> visibleStructures() const;
    // The region choice shows the chosen region only when it is listed.
    std::optional<AssignmentRegion> shownRegion() const;
    // The structure choice shows the chosen structure only when it is among the visible ones.
    std::optional<AssignmentStructure> shownStructure() const;
    // The structure choice is on screen: no Super Admin, lists loaded, some structure visible.
    bool showsStructureChoice() const;

    // A Super Admin loses region and structure; another role keeps whatever is held.
    UserFormState choosingRole(UserRole chosen) const;
    // A new region clears the structure.
    UserFormState choosingRegion(std::optional<int> id) const;
    // A structure of another region, or chosen without a region, brings its own region.
    UserFormState choosingStructure(std::optional<int> id) const;
    // The lists asked for (again): loading, no failure.
    UserFormState loadingLists() const;
    // The lists' answer, none on a failure: then the lists keep what they held.
    UserFormState listed(const std::optional<UserAssignmentOptions>& options) const;
};
