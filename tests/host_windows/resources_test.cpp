/*
 * Checks the version data, manifest and icons built into korvane_app.exe. The version test asks
 * Windows by file path, while the other two open the program through ProgramResources and examine
 * copies of the raw bytes. The program must already lie in the folder that ProgramFolder()
 * returns; otherwise the tests fail rather than skip.
 */
#include "utils.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring ProgramPath() {
    return ProgramFolder() + L"\\korvane_app.exe";
}

// korvane_app.exe opened for its resources only.
class ProgramResources {
  public:
    // With these flags Windows maps the file without running its entry point or loading its
    // imports. The handle is null on failure, so tests check Loaded() before they ask for bytes.
    ProgramResources()
        : module_(LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ProgramResources() {
        if (module_) {
            FreeLibrary(module_);
        }
    }
    bool Loaded() const { return module_ != nullptr; }

    // Returns a copy, which stays valid after the module is freed. A resource that is not found
    // gives an empty string. The length is passed explicitly because the data is binary and may
    // hold zero bytes.
    std::string Bytes(const wchar_t* type, int id) const {
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (!found) {
            return {};
        }
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(data, SizeofResource(module_, found));
    }

  private:
    HMODULE module_;
};

struct VersionString {
    const wchar_t* name;
    const wchar_t* value;
};

TEST(ProgramResourcesTest, VersionResourceDescribesTheProgram) {
    const std::wstring path = ProgramPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    const std::vector<VersionString> strings = {
        {L"FileDescription", L"KORVANE - Plateforme Intelligente de Gestion des Services TIC"},
        {L"CompanyName", L"Halvorix"},
        {L"ProductName", L"KORVANE"},
        {L"InternalName", L"korvane_app"},
        {L"OriginalFilename", L"korvane_app.exe"},
        {L"FileVersion", L"1.0.24+25"},
        {L"ProductVersion", L"1.0.24+25"},
    };
    for (const VersionString& s : strings) {
        // The middle part of the key selects a string table by language and code page, and must
        // match the table in the resource exactly.
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904e4\\") + s.name;
        // VerQueryValueW points this into `info`, so the buffer must outlive each use of it.
        wchar_t* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(
            VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
            << WideToUtf8(s.name);
        EXPECT_STREQ(value, s.value);
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half packs two numbers, the more significant one in the high word, and MAKELONG takes
    // the low word first. MAKELONG(0, 1) is therefore 1.0 and MAKELONG(25, 24) is 24.25, together
    // 1.0.24+25.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(25, 24));
}

TEST(ProgramResourcesTest, ManifestRunsAsInvokerPerMonitorDpiAwareOnWindows10) {
    ProgramResources resources;
    ASSERT_TRUE(resources.Loaded());
    // Resource id 1 is where Windows looks for the manifest of an executable.
    const std::string manifest = resources.Bytes(RT_MANIFEST, 1);

    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
              std::string::npos);
}

#pragma pack(push, 2)
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// Must stay packed to two bytes, as the resource stores it: an entry takes 14 bytes. Default
// alignment would pad it to 16, and each entry after the first would be read from the wrong place.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits_per_pixel;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ProgramResourcesTest, IconGroup101HoldsSevenSizesAt32BitsPerPixel) {
    ProgramResources resources;
    ASSERT_TRUE(resources.Loaded());
    const std::string group = resources.Bytes(RT_GROUP_ICON, 101);
    // Checked before the cast, so that the header is not read from too short a string.
    ASSERT_GE(group.size(), sizeof(IconGroupHeader));

    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    ASSERT_EQ(header->count, 7);
    // For seven icons this is 6 + 7 * 14 = 104 bytes. An exact match keeps the loop below inside
    // the data.
    ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
    const auto* entries =
        reinterpret_cast<const IconGroupEntry*>(group.data() + sizeof(IconGroupHeader));
    std::vector<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        // One byte cannot hold 256, so the format stores that size as 0.
        const int width = entries[i].width == 0 ? 256 : entries[i].width;
        sizes.push_back(width);
        EXPECT_EQ(entries[i].height, entries[i].width);
        EXPECT_EQ(entries[i].bits_per_pixel, 32);
        // The group only lists the images; each entry's id must lead to an RT_ICON resource that
        // holds the pixels.
        EXPECT_FALSE(resources.Bytes(RT_ICON, entries[i].id).empty());
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

}  // namespace
