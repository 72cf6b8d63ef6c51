#pragma once

#include "core/errors/failure.h"

#include <tl/expected.hpp>

// Either a Failure or the value. std::expected is out of reach on GCC 12 in C++20 mode.
template <typename T>
using Result = tl::expected<T, Failure>;

using Unexpected = tl::unexpected<Failure>;

// `return fail(NetworkFailure{});` reads better than spelling the unexpected type.
inline Unexpected fail(Failure failure) {
    return Unexpected(std::move(failure));
}

inline Result<void> ok() {
    return {};
}
