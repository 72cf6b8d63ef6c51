#pragma once

#include "features/software/domain/software.h"

#include <QList>
#include <QString>

#include <optional>

// The catalogue as the pages see it: every entry the server sent, in its order, what runs and
// the last failure's text.
struct SoftwareState {
    QList<Software> softwares;
    bool isLoading = false;
    bool isSaving = false;  // a create or an update
    std::optional<QString> errorMessage;

    bool operator==(const SoftwareState&) const = default;
};
