#pragma once

#include <QString>

// One conversation of the signed-in user, as far as the shell needs it.
struct Conversation {
    int id = 0;
    QString titre;
    int nonLus = 0;

    bool operator==(const Conversation&) const = default;
};
