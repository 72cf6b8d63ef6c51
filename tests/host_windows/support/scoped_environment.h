#pragma once

#include <optional>
#include <string>

// Sets (or removes) one environment variable of this process and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(std::wstring name, const wchar_t* value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

  private:
    std::wstring name_;
    std::optional<std::wstring> previous_;
};
