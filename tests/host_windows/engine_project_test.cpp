/*
 * Checks how the host describes an application to the engine. EngineProject holds paths relative
 * to the program, plus the start arguments. EngineLaunchDescription joins those paths to a program
 * folder and offers the result as the C structure korvane_engine_project. The tests keep each
 * description alive while they read the structure's pointers.
 */
#include "engine_project.h"
#include "engine_launch_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EngineProjectTest, DescribesTheDataFolderBesideTheProgram) {
    const EngineProject project(L"data");
    EXPECT_EQ(project.AssetsPath(), L"data\\engine_assets");
    EXPECT_EQ(project.IcuDataPath(), L"data\\icudtl.dat");
    EXPECT_EQ(project.AppLibraryPath(), L"data\\app.so");
    EXPECT_EQ(project.EntrypointName(), "");
    EXPECT_TRUE(project.EntrypointArguments().empty());
    EXPECT_EQ(project.OptionA(), 0);
    EXPECT_EQ(project.OptionB(), 0);
}

TEST(EngineProjectTest, StartArgumentsAreReplaced) {
    EngineProject project(L"data");
    project.SetEntrypointArguments({"first"});
    // The second call must drop "first" entirely, and the empty argument must survive as an
    // argument of its own.
    project.SetEntrypointArguments({"a b", ""});
    EXPECT_EQ(project.EntrypointArguments(), (std::vector<std::string>{"a b", ""}));
}

struct FolderCase {
    const wchar_t* folder;
    const wchar_t* app_library;
    const wchar_t* assets;
};

TEST(EngineLaunchDescriptionTest, ResolvesEveryPathAgainstTheProgramFolder) {
    // The drive root already ends in a backslash, so joining must not add a second one: "C:\" and
    // "data" give "C:\data".
    const std::vector<FolderCase> cases = {
        {L"C:\\Apps\\Korvane", L"C:\\Apps\\Korvane\\data\\app.so",
         L"C:\\Apps\\Korvane\\data\\engine_assets"},
        {L"C:\\", L"C:\\data\\app.so", L"C:\\data\\engine_assets"},
    };
    for (const FolderCase& c : cases) {
        const EngineProject project(L"data");
        const EngineLaunchDescription description(project, c.folder);
        const korvane_engine_project& engine = description.Get();
        EXPECT_STREQ(engine.app_library_path, c.app_library);
        EXPECT_STREQ(engine.assets_path, c.assets);
    }
}

TEST(EngineLaunchDescriptionTest, CarriesTheStartArgumentsAndOptions) {
    EngineProject project(L"data");
    // The last argument is one accented letter as two UTF-8 bytes, which must arrive unchanged.
    project.SetEntrypointArguments({"a b", "", "\xC3\xA9"});
    const EngineLaunchDescription description(project, L"C:\\Korvane");
    const korvane_engine_project& engine = description.Get();

    EXPECT_EQ(engine.struct_size, sizeof(korvane_engine_project));
    EXPECT_STREQ(engine.icu_data_path, L"C:\\Korvane\\data\\icudtl.dat");
    EXPECT_STREQ(engine.entrypoint, "");
    // An ASSERT, because the lines below index argv and would read past its end if there were
    // fewer arguments.
    ASSERT_EQ(engine.argc, 3);
    EXPECT_STREQ(engine.argv[0], "a b");
    EXPECT_STREQ(engine.argv[1], "");
    EXPECT_STREQ(engine.argv[2], "\xC3\xA9");
    // As in a C main, argv has one slot more than argc, and a null pointer closes it.
    EXPECT_EQ(engine.argv[3], nullptr);
    EXPECT_EQ(engine.option_a, 0);
    EXPECT_EQ(engine.option_b, 0);
}

}  // namespace
