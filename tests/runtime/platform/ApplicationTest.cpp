/*
 * Checks which application names are accepted and that saved preferences belong to the name they
 * were written under. The name is shared by the whole process, so each test holds a RestoreName to
 * put the default back.
 */
#include "runtime/platform/Application.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Runtime;

namespace
{
// Runs even when an ASSERT leaves the test early, so the next test starts from the default name.
struct RestoreName
{
    ~RestoreName() { (void)Application::SetName(Application::DefaultName); }
};
} // namespace

TEST(Application, NameIsNeutralUntilSetAndOnlyFolderSafeNamesAreTaken)
{
    RestoreName restore;
    EXPECT_EQ(Application::Name(), Application::DefaultName);
    for (const char* good : {"racer", "My_Game-2.1", "a"})
    {
        EXPECT_TRUE(Application::SetName(good)) << good;
        EXPECT_EQ(Application::Name(), good);
    }
    const std::string tooLong(65, 'x');
    // Path parts, blanks, non-ASCII letters and a name of 65 characters must all be refused.
    for (const std::string bad : {"", ".", "..", "a/b", "../up", "with space", "tab\t", "é", tooLong.c_str()})
    {
        const Result<void> result = Application::SetName(bad);
        EXPECT_FALSE(result) << bad;
        EXPECT_FALSE(result.Error().empty());
        EXPECT_EQ(Application::Name(), "a") << "a refused name keeps the current one";
    }
}

TEST(Application, PreferencesAreTaggedWithTheNameAndAnotherGamesAreNotRead)
{
    RestoreName restore;
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    ASSERT_TRUE(Application::SetName("first"));
    {
        PlayerPrefs prefs(file);
        prefs.SetInt("A", 7);
        ASSERT_TRUE(prefs.Save());
    }
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\"first-prefs\""), std::string::npos) << text;
    EXPECT_EQ(PlayerPrefs(file).GetInt("A"), 7);

    ASSERT_TRUE(Application::SetName("second"));
    // The fallback of -1 shows that the stored 7 was not read.
    EXPECT_EQ(PlayerPrefs(file).GetInt("A", -1), -1);
}
