/*
 * Checks text loading from a resource folder that each test builds anew in the harness's data
 * directory. SetUp writes the files and then points Resources at the folder; the tests ask for
 * them by path relative to that root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = h.DataDir() / "res";
        fs::create_directories(root / "Folder");
        Write("Levels.xml", "<GameLevel/>");
        Write("Folder/b.json", "{\"n\":2}");
        // Written after b.json, so creation order and name order differ and the order test can
        // tell them apart.
        Write("Folder/a.json", "{\"n\":1}");
        // Not a text type, so LoadAllText has to leave it out and return 2 of the 3 files.
        Write("Folder/c.png", "not text");
        Resources::SetRoot(root);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    engine::testing::Harness h;
    fs::path root;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndCachesTheObject) {
    auto a = Resources::LoadText("Levels");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Text(), "<GameLevel/>");
    // Compares pointers and not contents, so a second read of the file would fail here.
    EXPECT_EQ(Resources::LoadText("Levels"), a) << "the same path gives the same object";
    EXPECT_EQ(Resources::LoadText("Missing"), nullptr);
}

TEST_F(ResourcesTest, LoadAllIsInFileNameOrderAndByType) {
    auto all = Resources::LoadAllText("Folder");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "Folder/a");
    EXPECT_EQ(all[1]->Name(), "Folder/b");
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefusedAndLogged) {
    // The file really exists next to the root, so a null result for it comes from the refusal and
    // not from a missing file.
    Write("../outside.txt", "secret");
    for (const char* bad : {"../outside", "Folder/../../outside", "/etc/passwd", "Folder\\a", "C:/x", ""}) {
        // Emptied for each path, so every bad path has to log a warning of its own.
        h.log().Clear();
        EXPECT_EQ(Resources::LoadText(bad), nullptr) << bad;
        EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Refused resource path")) << bad;
    }
    // Two dots inside a name are not a step up to the parent folder.
    EXPECT_TRUE(Resources::IsSafePath("Folder/a..b"));
}

}  // namespace
