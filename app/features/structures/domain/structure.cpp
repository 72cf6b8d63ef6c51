/*
 * Chooses which agent details to show, field by field, so a typed name can appear beside a
 * telephone from the agent's account.
 */
#include "features/structures/domain/structure.h"

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString>& value) {
    if (!value) {
        return std::nullopt;
    }
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A typed "  " with a joined " Yao " gives "Yao"; two blanks give none, so a value returned here
// is never empty.
std::optional<QString> firstOf(const std::optional<QString>& typed,
                               const std::optional<QString>& joined) {
    if (auto value = trimmedOrNone(typed)) {
        return value;
    }
    return trimmedOrNone(joined);
}

}  // namespace

std::optional<QString> Structure::agentDisplayNom() const {
    return firstOf(agentQeltNom, agentNom);
}

std::optional<QString> Structure::agentDisplayContact() const {
    return firstOf(agentQeltContact, agentTelephone);
}

std::optional<QString> Structure::agentDisplayEmail() const {
    return firstOf(agentQeltEmail, agentEmail);
}

std::optional<QString> Structure::agentContact() const {
    return firstOf(agentDisplayContact(), agentDisplayEmail());
}
