#pragma once

// Where the sign-in stands.
enum class AuthStatus { initial, loading, authenticated, unauthenticated, mfaRequired, error };
