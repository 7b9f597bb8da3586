/*
 * Checks how LevelUtil finds game content by number: a level in the document, the template of a
 * square, and the background, music and tutorial of a level. Each test writes the few resources it
 * needs into a folder under the harness's data directory and points the resource root there.
 * Cached resources have to be cleared after a document is written, or a load may still see the
 * earlier text. Missing templates, pictures and music come back empty, while a missing level or
 * document throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "game/content/LevelDocumentError.h"
#include "game/content/LevelNotFoundError.h"
#include "game/content/LevelUtil.h"

namespace fs = std::filesystem;

namespace {

// A resources folder of its own for each test; the shipped one comes back after.
class LevelUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = h.DataDir() / "res";
        fs::create_directories(root);
        engine::Resources::SetRoot(root);
    }
    // The root is shared by the whole process, so without this the next test would look for its
    // resources in this test's folder.
    void TearDown() override { engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR); }
    void WriteLevels(const std::string& levels) {
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement, before the cache is cleared and a load can read the file.
        std::ofstream(root / "Levels.xml") << "<GameLevel><Levels>" << levels << "</Levels></GameLevel>";
        engine::Resources::ClearCache();
    }
    // The grid is a full four by four because one faulty level would fail the whole document, and
    // with it every load.
    static std::string L(const std::string& id, const std::string& name) {
        return "<Level id=\"" + id + "\"><name>" + name + "</name><grid>0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0</grid></Level>";
    }
    engine::testing::Harness h;
    fs::path root;
};

TEST_F(LevelUtilTest, FindsTheLevelByItsIdTextFirstOneWinning) {
    // The padded ids stand first on purpose: if ids were compared as numbers, "02-5" would win
    // over "2-5". They are compared as text, and of two equal ids the earlier is taken.
    WriteLevels(L("02-5", "leading zero") + L("2-05", "padded level") + L("2-5", "first") + L("2-5", "second") +
                L("12-1", "twelve"));
    EXPECT_EQ(LevelUtil::LoadLevel(2, 5).Name, "first");
    EXPECT_EQ(LevelUtil::LoadLevel(12, 1).Name, "twelve");
    EXPECT_THROW(LevelUtil::LoadLevel(1, 2), LevelNotFoundError) << "12-1 is not 1-2";
    try {
        LevelUtil::LoadLevel(2, 6);
        ADD_FAILURE() << "2-6 found";
    } catch (const LevelNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("\"2-6\""), std::string::npos) << e.what();
    }
}

TEST_F(LevelUtilTest, ZeroPaddedIdsAreNeverFound) {
    WriteLevels(L("02-5", "a") + L("2-05", "b"));
    EXPECT_THROW(LevelUtil::LoadLevel(2, 5), LevelNotFoundError);
}

TEST_F(LevelUtilTest, EachCallGivesAFreshRecord) {
    WriteLevels(L("1-1", "one"));
    GameLevel a = LevelUtil::LoadLevel(1, 1);
    // Changes only the caller's record; the next load must still give the name from the document.
    a.Name = "changed";
    EXPECT_EQ(LevelUtil::LoadLevel(1, 1).Name, "one");
}

TEST_F(LevelUtilTest, AMissingOrBrokenDocumentFailsEveryLoad) {
    EXPECT_THROW(LevelUtil::LoadLevel(1, 1), LevelDocumentError) << "no Levels resource";

    // The text breaks off before its closing tags, so it is not well-formed. The error must name
    // the resource it came from.
    std::ofstream(root / "Levels.xml") << "<GameLevel>\n<Levels>\n<Level id=\"1-1\"><moves>many</moves></Level>";
    engine::Resources::ClearCache();
    try {
        LevelUtil::LoadLevel(1, 1);
        ADD_FAILURE() << "loaded";
    } catch (const LevelDocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("Levels:"), std::string::npos) << e.what();
    }

    std::ofstream(root / "Levels.xml") << "<GameLevel/>";
    engine::Resources::ClearCache();
    // A well-formed document without a list is no document fault; it merely holds no level to
    // find.
    EXPECT_THROW(LevelUtil::LoadLevel(1, 1), LevelNotFoundError) << "no level list";
}

TEST_F(LevelUtilTest, LoadSquareNamesTheKindsTemplate) {
    engine::Templates::Register("Squares/SquareBody3", [](engine::GameObject&) {});
    auto t = LevelUtil::LoadSquare(3);
    EXPECT_EQ(t.ID, 3);
    EXPECT_EQ(t.Square, engine::Templates::Find("Squares/SquareBody3"));
    EXPECT_TRUE(t.Name.empty());
    // No template is registered for 77. The number is still filled in, and only the template is
    // null.
    auto none = LevelUtil::LoadSquare(77);
    EXPECT_EQ(none.ID, 77);
    EXPECT_EQ(none.Square, nullptr);
}

// Just enough of a PNG and a WAV for the loaders to read their headers.
void WritePng(const fs::path& p) {
    fs::create_directories(p.parent_path());
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,   0,   0, 13, 'I', 'H', 'D',
                                   'R',  0,   0,   0,   2,    0,    0,    0,    2,   8,   6, 0,  0,   0,   0,
                                   0,    0,   0,   0,   0,    0,    'I',  'E',  'N', 'D', 0, 0,  0,   0};
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void WriteWav(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's head and 4 of data, 40 in all.
    u32(36 + 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(4);
    u32(0);
}

TEST_F(LevelUtilTest, LevelPropertiesComeFromTheWorldNumberedOneHigher) {
    WritePng(root / "Cenario/Backgrounds/Fase1.png");
    WriteWav(root / "Cenario/Musicas/Musica1.wav");
    WritePng(root / "Cenario/Backgrounds/Fase3.png");
    engine::Templates::Register("Cenario/Tutoriais/Tutorial_1_3", [](engine::GameObject&) {});

    // Worlds count from 0 here but from 1 in resource names, so world 0 reads Fase1, Musica1 and
    // Tutorial_1_3. The level number is used as it is.
    auto p = LevelUtil::LoadLevelProperties(0, 3, true);
    ASSERT_TRUE(p.Background);
    EXPECT_EQ(p.Background->Path(), "Cenario/Backgrounds/Fase1");
    ASSERT_TRUE(p.Music);
    EXPECT_EQ(p.Music->Name(), "Cenario/Musicas/Musica1");
    EXPECT_EQ(p.Tutorial, engine::Templates::Find("Cenario/Tutoriais/Tutorial_1_3"));
    EXPECT_FALSE(p.HasTutotrial) << "never filled by the loader";

    EXPECT_EQ(LevelUtil::LoadLevelProperties(0, 3, false).Tutorial, nullptr) << "not asked for, not loaded";

    // World 2 becomes 3 in the names. Only its background was written above, so the music and
    // tutorial stay empty without an error, even though a tutorial was asked for.
    auto two = LevelUtil::LoadLevelProperties(2, 5, true);
    ASSERT_TRUE(two.Background);
    EXPECT_EQ(two.Background->Path(), "Cenario/Backgrounds/Fase3");
    EXPECT_EQ(two.Music, nullptr) << "missing resources stay empty";
    EXPECT_EQ(two.Tutorial, nullptr);
}

}  // namespace
