/*
 * Changes an environment variable for one scope. The former value is saved first, and a variable
 * that did not exist is removed again at the end.
 */
#include "support/scoped_environment.h"

#include <windows.h>

#include <utility>

ScopedEnvironment::ScopedEnvironment(std::wstring name, const wchar_t* value)
    : name_(std::move(name)) {
    const DWORD size = GetEnvironmentVariableW(name_.c_str(), nullptr, 0);
    if (size > 0) {
        std::wstring old(size, L'\0');
        // The first call counts the closing null and the second does not: "abc" gives 4, then 3.
        // An empty variable gives 1, so it is told apart from a missing one.
        old.resize(GetEnvironmentVariableW(name_.c_str(), old.data(), size));
        previous_ = std::move(old);
    }
    SetEnvironmentVariableW(name_.c_str(), value);
}

ScopedEnvironment::~ScopedEnvironment() {
    SetEnvironmentVariableW(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
}
