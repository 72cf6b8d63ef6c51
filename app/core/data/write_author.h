#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/providers/state_notifier.h"

#include <QString>

#include <memory>
#include <optional>

// Who makes the writes of this run: the signed-in user's id, none while signed out. The offline
// queue records it with each write and replays only the rows of the author signed in, so that
// one person's writes never go out under another's session.
class WriteAuthor : public StateNotifier<std::optional<QString>> {
  public:
    WriteAuthor() : StateNotifier<std::optional<QString>>(std::nullopt) {}

    std::optional<QString> current() const { return state(); }
    void set(std::optional<QString> author) { setState(std::move(author)); }
};

// One for the process; the application sets it from the sign-in state.
inline const Provider<WriteAuthor> writeAuthorProvider{"writeAuthorProvider",
                                                       [](ProviderContainer&) {
                                                           return std::make_shared<WriteAuthor>();
                                                       }};
