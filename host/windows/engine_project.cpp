#include "engine_project.h"

#include <utility>

namespace {

// The folder the engine's build tools write the compiled assets to.
constexpr wchar_t kAssetFolderName[] = L"engine_assets";

}  // namespace

EngineProject::EngineProject(const std::wstring& folder)
    : assets_path_(folder + L"\\" + kAssetFolderName),
      icu_data_path_(folder + L"\\icudtl.dat"),
      app_library_path_(folder + L"\\app.so") {}

void EngineProject::SetEntrypointArguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
}
