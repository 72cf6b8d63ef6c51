#pragma once

// The colour family a coded value is shown in. The theme gives each tone its colours for the
// light and dark surfaces; a domain only says which family a value belongs to.
enum class Tone {
    neutral,   // grey: closed, low, unknown
    info,      // blue: received, new, planned
    warning,   // amber: waiting, high
    caution,   // orange: waiting on something outside
    accent,    // purple: under examination
    progress,  // the brand green: being worked on
    success,   // green: done, normal
    strong,    // deep green: handed over
    danger,    // red: refused, urgent, out of order
};
