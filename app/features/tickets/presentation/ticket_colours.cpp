/*
 * Maps a satisfaction rating to a tone and to that tone's name, both read from one table row so
 * that they agree.
 */
#include "features/tickets/presentation/ticket_colours.h"

#include <array>
#include <utility>

namespace {

// The rows stand in rating order, from 1 to 5, because the rating less one is the index.
constexpr std::array<std::pair<Tone, const char*>, 5> kSatisfactionTones{{
    {Tone::danger, "danger"},
    {Tone::caution, "caution"},
    {Tone::warning, "warning"},
    {Tone::success, "success"},
    {Tone::strong, "strong"},
}};

const std::pair<Tone, const char*>& satisfactionTone(int rating) {
    // Rating 4 reads index 3, success; 0 or 6 falls back to index 2, warning.
    const bool rated = rating >= 1 && rating <= static_cast<int>(kSatisfactionTones.size());
    return kSatisfactionTones[static_cast<std::size_t>(rated ? rating - 1 : 2)];
}

}  // namespace

Tone TicketColours::ofSatisfaction(int rating) {
    return satisfactionTone(rating).first;
}

QLatin1String TicketColours::toneName(int rating) {
    return QLatin1String(satisfactionTone(rating).second);
}
