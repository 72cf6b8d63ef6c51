#pragma once

#include "engine_project.h"
#include "korvane_engine.h"

#include <string>
#include <vector>

// An engine project in the engine's own C form, its paths made absolute against `folder` so that
// nothing is looked up from the working directory. Holds the storage the C form points into.
class EngineLaunchDescription {
  public:
    EngineLaunchDescription(const EngineProject& project, const std::wstring& folder);
    EngineLaunchDescription(const EngineLaunchDescription&) = delete;
    EngineLaunchDescription& operator=(const EngineLaunchDescription&) = delete;

    const korvane_engine_project& Get() const { return project_; }

  private:
    std::wstring assets_path_;
    std::wstring icu_data_path_;
    std::wstring app_library_path_;
    std::string entrypoint_;
    std::vector<std::string> arguments_;
    std::vector<const char*> argv_;
    korvane_engine_project project_{};
};
