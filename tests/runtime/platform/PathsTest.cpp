/*
 * Tests where Paths looks for resources and user data, and how Files reads and writes. Resource
 * names are resolved inside one content folder and refused when they lead out of it; the data
 * folder comes from a command-line override, then XDG_DATA_HOME, then HOME. These settings belong
 * to the whole process, so a test has to restore what it changes.
 */
#include "runtime/platform/Paths.h"
#include "runtime/platform/Application.h"
#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

using namespace Runtime;
namespace fs = std::filesystem;

namespace
{
class PathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(_dir.Path() / "content" / "tables");
        std::ofstream(_dir.Path() / "content" / "tables" / "cars.csv") << "id,name\n1,Comet\n";
        // Lies beside the content folder, as the target for the attempts to leave it.
        std::ofstream(_dir.Path() / "secret.txt") << "outside";
        Paths::SetResourcesPath(_dir.Path() / "content");
    }
    void TearDown() override { Paths::ResetOverrides(); }

    TestSupport::TempDir _dir;
};
} // namespace

TEST_F(PathsTest, ResourcesAreReadOnlyInsideTheirFolder)
{
    auto text = Paths::ReadResourceText("tables/cars.csv");
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(text.Value(), "id,name\n1,Comet\n");
    EXPECT_TRUE(Paths::ReadResource("./tables//cars.csv"));

    fs::create_symlink(_dir.Path() / "secret.txt", _dir.Path() / "content" / "link.txt");
    // The names tables/.. and . lead to the folder itself, link.txt sits inside but points
    // outside, and the last name has a zero byte before .png, which the length of 20 preserves.
    const std::string refused[] = {
        "",          "/etc/passwd", "../secret.txt", "tables/../../secret.txt",
        "tables/..", ".",           "link.txt",      std::string("tables/cars.csv\0.png", 20)};
    for (const auto& bad : refused)
    {
        auto r = Paths::ReadResource(bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_FALSE(r.Error().empty());
    }
    auto missing = Paths::ReadResource("tables/none.csv");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("none.csv"), std::string::npos);
}

TEST_F(PathsTest, DefaultResourcesSitBesideTheExecutable)
{
    // Drops the override made in SetUp so that the real default is seen.
    Paths::ResetOverrides();
    EXPECT_EQ(Paths::ResourcesPath(), fs::canonical("/proc/self/exe").parent_path() / "content");
}

TEST_F(PathsTest, DataFolderFollowsXdgThenArgumentsAndIsCreated)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may not survive the setenv calls below.
    std::string saved = oldXdg ? oldXdg : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (_dir.Path() / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (_dir.Path() / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), _dir.Path() / "xdg" / Application::DefaultName);
    ASSERT_TRUE(Application::SetName("paths-test"));
    // The path must follow the new name on the next call, which also creates the folder.
    EXPECT_EQ(Paths::PersistentDataPath(), _dir.Path() / "xdg" / "paths-test");
    EXPECT_TRUE(fs::is_directory(_dir.Path() / "xdg" / "paths-test"));

    // The XDG rules ask for absolute paths, so a relative one is passed over and HOME is used.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Paths::PersistentDataPath(), _dir.Path() / "home" / ".local" / "share" / "paths-test");
    (void)Application::SetName(Application::DefaultName);
    setenv("HOME", savedHome.c_str(), 1);

    std::string flag = "--data-dir=" + (_dir.Path() / "a").string();
    const char* argv1[] = {"montaro", "--headless", flag.c_str()};
    // The argument wins over the environment. The option is accepted both with an equals sign and
    // as two separate arguments, and a later call replaces the earlier folder.
    Paths::ApplyArguments(3, argv1);
    EXPECT_EQ(Paths::PersistentDataPath(), _dir.Path() / "a");
    std::string dir = (_dir.Path() / "b" / "c").string();
    const char* argv2[] = {"montaro", "--data-dir", dir.c_str()};
    Paths::ApplyArguments(3, argv2);
    EXPECT_EQ(Paths::PersistentDataPath(), _dir.Path() / "b" / "c");
    EXPECT_TRUE(fs::is_directory(_dir.Path() / "b" / "c"));

    auto file = Paths::PersistentFile("cache/sheet.csv");
    ASSERT_TRUE(file);
    EXPECT_EQ(file.Value(), _dir.Path() / "b" / "c" / "cache" / "sheet.csv");
    // This would resolve to b/c2/x, which begins with the same characters as b/c, so a plain text
    // prefix comparison would let it through.
    EXPECT_FALSE(Paths::PersistentFile("../c2/x"));

    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    TestSupport::TempDir dir;
    auto path = dir.Path() / "data.bin";
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("first version, long")));
    // Shorter than the first text, so a leftover tail would show, and the 0600 mode must end up on
    // the replaced file.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("second"), 0600));
    EXPECT_EQ(Files::ReadAllText(path).Value(), "second");
    struct stat st
    {
    };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);

    EXPECT_FALSE(Files::WriteAtomic(dir.Path() / "no-such-folder" / "x", std::string_view("x")));
    EXPECT_FALSE(Files::ReadAll(dir.Path()));
    // The file holds 6 bytes: a limit of 3 fails and exactly 6 passes. SIZE_MAX must work although
    // adding one to it wraps to 0, and a limit of 0 does not mean unlimited.
    auto big = Files::ReadAll(path, 3);
    ASSERT_FALSE(big);
    EXPECT_NE(big.Error().find("larger"), std::string::npos);
    // Files whose size stat does not know are capped while reading.
    EXPECT_FALSE(Files::ReadAll("/proc/self/maps", 10));
    EXPECT_TRUE(Files::ReadAll("/proc/self/maps"));
    EXPECT_EQ(Files::ReadAllText(path, SIZE_MAX).Value(), "second");
    EXPECT_EQ(Files::ReadAllText(path, 6).Value(), "second");
    EXPECT_FALSE(Files::ReadAll(path, 0));
}
