/*
 * Gives a test its own log file and reads back what the engine wrote there. The constructor
 * creates the file and publishes its path in the environment; the destructor removes both. Each
 * query opens the file again, so it sees the lines written up to that moment.
 */
#include "support/engine_log.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

EngineLog::EngineLog() {
    wchar_t folder[MAX_PATH];
    wchar_t file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // Passing 0 lets Windows choose an unused name and create the empty file at once.
    GetTempFileNameW(folder, L"eng", 0, file);
    path_ = file;
    SetEnvironmentVariableW(L"TEST_ENGINE_LOG", path_.c_str());
}

EngineLog::~EngineLog() {
    SetEnvironmentVariableW(L"TEST_ENGINE_LOG", nullptr);
    DeleteFileW(path_.c_str());
}

std::vector<std::string> EngineLog::Lines() const {
    std::vector<std::string> lines;
    std::ifstream in{std::filesystem::path(path_)};
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> EngineLog::LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& line : Lines()) {
        // Searching backwards from position 0 can only match at the start of the line.
        if (line.rfind(prefix, 0) == 0) {
            matching.push_back(line);
        }
    }
    return matching;
}

bool EngineLog::Contains(const std::string& prefix) const {
    return !LinesStartingWith(prefix).empty();
}
