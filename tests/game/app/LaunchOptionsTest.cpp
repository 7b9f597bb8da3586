/*
 * Tests the checks made on launch options, each of which returns an empty text for an accepted
 * value and the reason for a refused one. Frame counts are judged from their text alone, levels
 * and languages against the resources, and data folders by trying them on disk. The tests mostly
 * look for the telling part of a message, so its other wording can change freely. Those that need
 * files work below the harness's temporary data folder, and the one that moves the preferences
 * there closes the database first and points it back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "game/app/LaunchOptions.h"

namespace fs = std::filesystem;

namespace {

TEST(LaunchOptionsTest, FramesAreAWholeNumberFromOne) {
    // There are two kinds of refusal: a whole number outside the range, such as 0 or 2147483648,
    // one past the largest signed 32-bit value, and text that is no whole number at all, such as
    // 12x or 1.5.
    struct Case {
        const char* text;
        const char* says;  // empty: accepted
    } cases[] = {
        {"1", ""},
        {"2147483647", ""},
        {"0", "'0' is out of range: expected a whole number of frames from 1 to 2147483647"},
        {"-3", "'-3' is out of range"},
        {"2147483648", "'2147483648' is out of range"},
        {"abc", "expected a whole number of frames from 1 to 2147483647, not 'abc'"},
        {"", "not ''"},
        {"12x", "not '12x'"},
        {"1.5", "not '1.5'"},
    };
    for (auto& c : cases) {
        std::string why = LaunchOptions::CheckFrames(c.text);
        // Acceptance needs an exact comparison, since an empty text is found inside every message
        // and a search for it would always succeed.
        if (*c.says == '\0')
            EXPECT_EQ(why, "") << c.text;
        else
            EXPECT_NE(why.find(c.says), std::string::npos) << c.text << ": " << why;
        // The largest double prints with this exponent, so finding it would mean that a bound of
        // the number type had slipped into the text.
        EXPECT_EQ(why.find("e+308"), std::string::npos) << "no machine bound in the message";
    }
}

class LaunchContentTest : public ::testing::Test {
protected:
    engine::testing::Harness h;  // the shipped resources, a temporary data folder
};

TEST_F(LaunchContentTest, ALevelMustBeInTheLevelDocument) {
    EXPECT_EQ(LaunchOptions::CheckLevelExists("1-1"), "");
    EXPECT_EQ(LaunchOptions::CheckLevelExists("2-4"), "");
    std::string why = LaunchOptions::CheckLevelExists("9-9");
    EXPECT_NE(why.find("no level is \"9-9\""), std::string::npos) << why;
    EXPECT_NE(why.find("1-1 1-2"), std::string::npos) << "names the levels there are: " << why;

    // An empty folder takes the place of the shipped resources, which gives the case of no
    // document at all.
    fs::path root = h.DataDir() / "res";
    fs::create_directories(root);
    engine::Resources::SetRoot(root);
    EXPECT_NE(LaunchOptions::CheckLevelExists("1-1").find("there is no level document"), std::string::npos);
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. Its elements are left open, which makes it unreadable as XML.
    std::ofstream(root / "Levels.xml") << "<GameLevel><Levels>";
    // Without this the answer remembered from the lookup before the file existed could be used
    // again.
    engine::Resources::ClearCache();
    EXPECT_NE(LaunchOptions::CheckLevelExists("1-1").find("cannot be read"), std::string::npos);
}

TEST_F(LaunchContentTest, ALanguageMustHaveATable) {
    EXPECT_EQ(LaunchOptions::CheckLanguageTable("pt-BR"), "");
    EXPECT_EQ(LaunchOptions::CheckLanguageTable("en-US"), "");
    // The whole message is compared here, so adding a language table means changing this line too.
    EXPECT_EQ(LaunchOptions::CheckLanguageTable("xx-YY"), "no text table is \"xx-YY\"; there are en-US, pt-BR");
}

TEST_F(LaunchContentTest, TheDataFolderMustBeOneTheGameCanWriteIn) {
    // Two levels are missing, so the check has to make the parent folder as well.
    fs::path made = h.DataDir() / "new" / "nested";
    EXPECT_EQ(LaunchOptions::CheckDataDir(made), "");
    EXPECT_TRUE(fs::is_directory(made)) << "a missing folder is made";
    EXPECT_TRUE(fs::is_empty(made)) << "the check leaves nothing behind";

    fs::path file = h.DataDir() / "a-file";
    std::ofstream(file) << "x";
    EXPECT_NE(LaunchOptions::CheckDataDir(file).find("is not a folder"), std::string::npos);
    // Nothing can be made below a regular file, so this fails in making the folder, not in writing
    // to it.
    EXPECT_NE(LaunchOptions::CheckDataDir(file / "below").find("cannot be made"), std::string::npos);
    EXPECT_NE(LaunchOptions::CheckDataDir("").find("must not be empty"), std::string::npos);

    if (::geteuid() != 0) {  // root writes through permissions
        fs::path locked = h.DataDir() / "locked";
        fs::create_directories(locked);
        // The folder can still be listed and entered, which leaves writing as the only thing that
        // fails.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(LaunchOptions::CheckDataDir(locked).find("cannot be written to"), std::string::npos);
        fs::permissions(locked, fs::perms::owner_all);
    }
}

// A folder whose path is too long for the database to open would let the
// game play on with nothing saved: the longest one taken still holds a save.
TEST_F(LaunchContentTest, TheDataFolderPathMustBeShortEnoughToHoldASave) {
    // Made absolute so that the length counted is that of the full path.
    fs::path base = fs::absolute(h.DataDir());
    // Lengthens the base with folder names of at most 100 characters, short enough for usual file
    // systems, each costing one more for its separator. From a base of 50 to a length of 200, the
    // first name takes the path to 151, and 48 more characters bring it to 200.
    auto folderOfLength = [&](std::size_t length) {
        fs::path p = base;
        while (p.native().size() + 1 < length) {
            std::size_t room = length - p.native().size() - 1;
            p /= std::string(std::min<std::size_t>(room, 100), 'd');
        }
        return p;
    };
    fs::path longest = folderOfLength(LaunchOptions::kLongestDataDir);
    // The builder stops when just one character is left, as a separator needs a name after it, so
    // the exact length is confirmed before the test relies on it.
    ASSERT_EQ(longest.native().size(), LaunchOptions::kLongestDataDir);
    fs::path tooLong = folderOfLength(LaunchOptions::kLongestDataDir + 1);
    ASSERT_EQ(tooLong.native().size(), LaunchOptions::kLongestDataDir + 1);

    // The check of the path alone and the one that also tries the folder have to refuse the same
    // paths.
    for (auto check : {&LaunchOptions::CheckDataDirPath, &LaunchOptions::CheckDataDir}) {
        EXPECT_NE(check(tooLong).find("characters long; at most"), std::string::npos) << check(tooLong);
        EXPECT_NE(check(fs::path(std::string(5000, 'x'))).find("characters long"), std::string::npos);
        EXPECT_NE(check("").find("must not be empty"), std::string::npos);
    }
    // The length is judged before any folder is created.
    EXPECT_FALSE(fs::exists(tooLong)) << "nothing is made for a refused folder";

    ASSERT_EQ(LaunchOptions::CheckDataDir(longest), "");
    // The database is still open in the old folder; once closed, its next use opens it in the new
    // one.
    engine::Prefs::Close();
    engine::Platform::SetDataDir(longest);
    EXPECT_TRUE(engine::Prefs::SetString("probe", "kept"));
    // Closing between writing and reading makes the value come from disk, not from memory.
    engine::Prefs::Close();
    EXPECT_EQ(engine::Prefs::GetString("probe"), "kept");
    EXPECT_TRUE(fs::exists(engine::Prefs::DatabasePath()));
    // Gives the harness back its own folder, with no database left open in the long one.
    engine::Prefs::Close();
    engine::Platform::SetDataDir(h.DataDir());
}

}  // namespace
