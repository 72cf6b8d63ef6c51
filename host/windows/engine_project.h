#pragma once

#include <string>
#include <vector>

// What the engine runs, described from the name of the folder that sits next to the program. The
// paths stay relative to the program's folder; EngineLaunchDescription makes them absolute.
class EngineProject {
  public:
    explicit EngineProject(const std::wstring& folder);

    const std::wstring& AssetsPath() const { return assets_path_; }
    const std::wstring& IcuDataPath() const { return icu_data_path_; }
    const std::wstring& AppLibraryPath() const { return app_library_path_; }
    const std::string& EntrypointName() const { return entrypoint_; }
    const std::vector<std::string>& EntrypointArguments() const { return arguments_; }
    int OptionA() const { return option_a_; }
    int OptionB() const { return option_b_; }

    void SetEntrypointArguments(std::vector<std::string> arguments);

  private:
    std::wstring assets_path_;
    std::wstring icu_data_path_;
    std::wstring app_library_path_;
    std::string entrypoint_;
    std::vector<std::string> arguments_;
    int option_a_ = 0;
    int option_b_ = 0;
};
