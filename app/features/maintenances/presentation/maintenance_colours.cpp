/*
 * Turns a status or priority into badge colours in two steps: its table gives a tone, and the tone
 * gives the fill and the foreground.
 */
#include "features/maintenances/presentation/maintenance_colours.h"

#include "core/theme/tone_colours.h"

namespace {

MaintenanceBadgeColours maintenanceBadgeColoursOf(Tone tone) {
    return {ToneColours::fill(tone), ToneColours::of(tone)};
}

}  // namespace

MaintenanceBadgeColours MaintenanceColours::ofStatus(MaintenanceStatus status) {
    return maintenanceBadgeColoursOf(maintenanceStatuses.tone(status));
}

MaintenanceBadgeColours MaintenanceColours::ofPriority(MaintenancePriority priority) {
    return maintenanceBadgeColoursOf(maintenancePriorities.tone(priority));
}
