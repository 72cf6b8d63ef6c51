#pragma once

#include "core/providers/provider.h"
#include "features/auth/domain/session_source.h"

// The signed-in session for other features: read it, follow it, ask it to be read again. Backed
// by the sign-in state (authProvider), whose class other features never include.
extern const Provider<SessionSource> sessionProvider;
