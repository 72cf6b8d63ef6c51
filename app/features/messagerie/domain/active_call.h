#pragma once

#include <QString>

// A call the server reports as ringing or going on for the signed-in user.
struct ActiveCall {
    int id = 0;
    QString callerName;

    bool operator==(const ActiveCall&) const = default;
};
