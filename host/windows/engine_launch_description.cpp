/*
 * Turns a project into the C struct the engine takes, by copying its strings into members and
 * pointing the struct at those copies. The pointers hold only as long as this object lives and its
 * members stay unchanged.
 */
#include "engine_launch_description.h"

namespace {

std::wstring Under(const std::wstring& folder, const std::wstring& relative) {
    if (folder.empty() || folder.back() == L'\\') {
        return folder + relative;
    }
    return folder + L"\\" + relative;
}

}  // namespace

EngineLaunchDescription::EngineLaunchDescription(const EngineProject& project,
                                                 const std::wstring& folder)
    : assets_path_(Under(folder, project.AssetsPath())),
      icu_data_path_(Under(folder, project.IcuDataPath())),
      app_library_path_(Under(folder, project.AppLibraryPath())),
      entrypoint_(project.EntrypointName()),
      arguments_(project.EntrypointArguments()) {
    // The entries borrow from the strings in arguments_. With two arguments argv_ holds three
    // entries, the last one null, while argc stays 2.
    argv_.reserve(arguments_.size() + 1);
    for (const std::string& argument : arguments_) {
        argv_.push_back(argument.c_str());
    }
    argv_.push_back(nullptr);

    project_.struct_size = sizeof(korvane_engine_project);
    project_.assets_path = assets_path_.c_str();
    project_.icu_data_path = icu_data_path_.c_str();
    project_.app_library_path = app_library_path_.c_str();
    project_.entrypoint = entrypoint_.c_str();
    project_.argc = static_cast<int>(arguments_.size());
    project_.argv = argv_.data();
    project_.option_a = project.OptionA();
    project_.option_b = project.OptionB();
}
