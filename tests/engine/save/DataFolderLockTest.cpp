/*
 * Checks how DataFolderLock::TryAcquire treats the file that stands under its name in the data
 * folder. A missing file or one holding an old process id is taken over, filled with the current
 * id, and emptied when the lock object is destroyed. Anything else is refused with a reason. The
 * notes file made in SetUp stands for user data that links under the lock's name could lead to.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/save/DataFolderLock.h"
#include "engine/testing/Harness.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using engine::DataFolderLock;

namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    fs::path Folder() { return h.DataDir() / "data"; }
    fs::path LockFile() { return Folder() / DataFolderLock::kFileName; }
    fs::path Notes() { return h.DataDir() / "notes.txt"; }

    void SetUp() override {
        fs::create_directories(Folder());
        std::ofstream(Notes(), std::ios::binary) << "my notes\n";
    }

    engine::testing::Harness h;
};

TEST_F(DataFolderLockTest, TakesAFreshOrStaleLockFileAndWritesItsProcessId) {
    const std::string pid = std::to_string(getpid()) + "\n";
    for (const char* before : {"", "12345\n"}) {
        // The first round writes nothing, so TryAcquire has to create the file. In the second,
        // opening the stream truncates the file emptied before and leaves another process's id in
        // it.
        if (*before) std::ofstream(LockFile(), std::ios::binary) << before;
        auto a = DataFolderLock::TryAcquire(Folder());
        ASSERT_EQ(a.outcome, DataFolderLock::Outcome::Held) << a.why;
        EXPECT_EQ(testing_support::ReadFile(LockFile()), pid);
        a.lock.reset();
        EXPECT_EQ(testing_support::ReadFile(LockFile()), "") << "emptied when let go";
    }
}

// Whatever stands under the lock file's name and is not a lock file of ours
// is left exactly as it is, and the refusal says what it is.
TEST_F(DataFolderLockTest, RefusesANameThatIsNotALockFileOfOursAndLeavesItAlone) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says;
    };
    // Each case needs a different check to be told apart. Writing through either link to the notes
    // would overwrite them, and a hard link looks like a plain file except for its link count. The
    // copied text is a plain file with one name, so its content alone gives it away.
    const Case cases[] = {
        {"a link to the user's file", [&] { fs::create_symlink(Notes(), LockFile()); }, "a symbolic link"},
        {"a dangling link", [&] { fs::create_symlink(h.DataDir() / "nowhere", LockFile()); }, "a symbolic link"},
        {"a second name of the user's file", [&] { fs::create_hard_link(Notes(), LockFile()); }, "a hard link"},
        {"a copy of a text", [&] { fs::copy_file(Notes(), LockFile()); }, "other content"},
        {"a folder", [&] { fs::create_directory(LockFile()); }, "a folder"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(LockFile().c_str(), 0644), 0); }, "not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, since the calls that make the next one fail on a name
        // already taken. A link is removed itself, not its target, so the notes survive.
        fs::remove_all(LockFile());
        c.make();
        auto a = DataFolderLock::TryAcquire(Folder());
        EXPECT_EQ(a.outcome, DataFolderLock::Outcome::Failed);
        EXPECT_FALSE(a.lock);
        EXPECT_NE(a.why.find(LockFile().string()), std::string::npos) << a.why;
        EXPECT_NE(a.why.find(c.says), std::string::npos) << a.why;
        EXPECT_NE(a.why.find("not a lock file of Quadrelle's"), std::string::npos) << a.why;
        EXPECT_EQ(testing_support::ReadFile(Notes()), "my notes\n");
        EXPECT_FALSE(fs::exists(h.DataDir() / "nowhere")) << "a link is not followed to make its target";
    }
}

}  // namespace
