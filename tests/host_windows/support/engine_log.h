#pragma once

#include <string>
#include <vector>

// A fresh log file for the test engine, named to it through TEST_ENGINE_LOG for as long as this
// object lives.
class EngineLog {
  public:
    EngineLog();
    EngineLog(const EngineLog&) = delete;
    EngineLog& operator=(const EngineLog&) = delete;
    ~EngineLog();

    std::vector<std::string> Lines() const;
    // The lines that start with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    bool Contains(const std::string& prefix) const;

  private:
    std::wstring path_;
};
