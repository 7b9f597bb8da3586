// Runs the built quadrelle-levels on the shipped document and on broken ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/Harness.h"
#include "tests/support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ToolRun;

// Reads in text mode and gives "" when the file cannot be opened. The callers hand the result
// straight to the JSON parser, which throws on empty text, so a missing file still fails the test.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test writes small documents into the harness's data folder, runs the real executable on
// them and judges it only by exit code, standard output and standard error. The tests share one
// reading of the exit code: 0 is success, 1 means the tool ran and the answer is no (a failed
// check, no such level, nothing found), and 2 means the arguments or the layout description could
// not be used. Warnings leave the code at 0 unless --strict is given.
class LevelsToolTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so no test calls Invoke with an
    // empty path.
    void SetUp() override {
        tool = testing_support::BuiltTool("quadrelle-levels");
        if (tool.empty())
            GTEST_SKIP() << "quadrelle-levels is not built or QUADRELLE_BIN_DIR is not set (run through ctest)";
    }

    // The arguments leave out the program name, which RunTool puts in front. RunTool waits for the
    // tool and reads its output into strings, so an earlier ToolRun stays valid although the next
    // call overwrites tool-out.txt and tool-err.txt in the data folder. A tool that cannot be
    // started or dies by a signal gives code -1, which matches none of the codes expected here;
    // that is how a crash shows up.
    ToolRun Invoke(std::vector<std::string> args) {
        return testing_support::RunTool(tool, std::move(args), h.DataDir());
    }

    // Replaces a file of the same name, which the loops over cases rely on. It does not create
    // folders: a name with a subfolder needs that folder made first, or nothing is written.
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = h.DataDir() / name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the tool is started.
        std::ofstream(p) << text;
        return p;
    }

    // Its data folder holds both the documents under test and the tool's captured output, so a
    // document must not be named tool-out.txt or tool-err.txt.
    engine::testing::Harness h;
    fs::path tool;
};

// What CI holds the shipped content to: every level solvable, not solved as
// it lies, its par the fewest moves; every tutorial with its overlay; every
// catalogue level with its content; and the stored level map up to date.
TEST_F(LevelsToolTest, TheShippedContentPassesTheStrictCheck) {
    // Bounded by positions only: the default time bound is for an author at
    // a prompt, and a sanitizer build or a loaded machine is slower.
    ToolRun r = Invoke({"check", "--strict", "--max-seconds", "86400"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Shows that levels were really listed. Without it the two searches below for unwanted text
    // would also pass on empty output.
    EXPECT_NE(r.out.find("\"1-1\""), std::string::npos) << r.out;
    // The text starts after the number, so adding levels to the shipped document does not break
    // the test, while any error or warning does.
    EXPECT_NE(r.out.find(" levels, 0 errors, 0 warnings; the solver took "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("par is the fewest no"), std::string::npos) << "every par is the fewest moves";
    EXPECT_EQ(r.out.find("solved at start yes"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    ToolRun layout = Invoke({"layout"});
    EXPECT_EQ(layout.code, 0) << layout.err;
}

// Each case holds one level with one flaw that is only a warning, and runs twice: plain check must
// exit 0 and --strict must exit 1.
TEST_F(LevelsToolTest, TheStrictCheckFailsOnEveryWarning) {
    // A grid is four rows split by '|', each of four cells split by ','. A cell is 0 when empty,
    // or a kind and four side codes in the order right, down, left, up. Here the fixed piece at
    // (1,1) has code 1 on its right, and the piece at (1,2) has code 1 facing down. One tap turns
    // it clockwise, from down to left, so the codes meet and the fewest moves is 1.
    const std::string board = "<grid>0,0,0,0 | 0,0-1-0-0-0,1-0-1-0-0,0 | 0,0,0,0 | 0,0,0,0</grid>";
    // The same pair with code 1 of the second piece already on its left side, so the two link
    // before any move.
    const std::string solved = "<grid>0,0,0,0 | 0,0-1-0-0-0,1-0-0-1-0,0 | 0,0,0,0 | 0,0,0,0</grid>";
    struct Case {
        std::string level;
        const char* says;
    };
    // The first case gives par 2 to a board that needs 1 move. The others state par 1, so that
    // their own flaw is what the message names.
    for (const auto& c :
         {Case{"<Level id=\"1-1\"><moves>2</moves>" + board + "</Level>", "is not the fewest moves, 1"},
          Case{"<Level id=\"1-1\"><moves>1</moves>" + solved + "</Level>", "solved as it lies"},
          Case{"<Level id=\"1-9\" tutorial=\"true\"><moves>1</moves>" + board + "</Level>", "there is no overlay"},
          Case{"<Level id=\"01-1\"><moves>1</moves>" + board + "</Level>", "never loaded"}}) {
        auto file = Write("strict.xml", "<GameLevel><Levels>" + c.level + "</Levels></GameLevel>");
        // The plain run comes first to show that the flaw is no error by itself; otherwise exit
        // code 1 from the strict run would prove nothing about --strict.
        EXPECT_EQ(Invoke({"check", file.string()}).code, 0) << "only a warning: " << c.says;
        ToolRun r = Invoke({"check", "--strict", file.string()});
        EXPECT_EQ(r.code, 1) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// One document carries a different fault in each level, and a single run must report them all: the
// checker may not stop at the first. The document is split into lines on purpose, as the messages
// are compared with line and column.
TEST_F(LevelsToolTest, CheckReportsEveryFaultWithItsPlace) {
    auto file = Write(
        "broken.xml",
        "<GameLevel><Levels>\n"
        "<Level id=\"1-1\" tutorial=\"yes\"><moves>2</moves><grid>0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
        "<Level id=\"1-2\"><moves>two</moves><grid>0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
        "<Level id=\"1-3\"><grid>0,0,0,0|0,0,0,0</grid></Level>\n"
        "<Level id=\"1-4\"><grid>0,1-x-0-0-0,0,0|0,0,0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
        "<Level id=\"01-5\"/>\n"
        "</Levels></GameLevel>\n");
    ToolRun r = Invoke({"check", file.string()});
    EXPECT_EQ(r.code, 1);
    // Line and column count from 1. The first level opens the second line of the document, hence
    // 2:1.
    EXPECT_NE(r.err.find(file.string() + ":2:1: level \"1-1\": tutorial=\"yes\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(":3:17: level \"1-2\": <moves> \"two\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("level \"1-3\": <grid>: the grid has 2 rows"), std::string::npos) << r.err;
    // Cells, unlike places in the file, count from 0: the bad piece 1-x-0-0-0 is the second cell
    // of the first row.
    EXPECT_NE(r.err.find("cell (line 0, column 1)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("level \"01-5\": never loaded: ids are compared as text, write it \"1-5\""), std::string::npos)
        << r.err;

    // A document that ends too early is a failed check with a message, exit code 1, and so is a
    // path that does not exist. Neither counts as wrong usage, which would be 2.
    ToolRun notXml = Invoke({"check", Write("bad.xml", "<GameLevel>\n<Levels>").string()});
    EXPECT_EQ(notXml.code, 1);
    EXPECT_NE(notXml.err.find("not well-formed XML"), std::string::npos) << notXml.err;

    EXPECT_EQ(Invoke({"check", (h.DataDir() / "missing.xml").string()}).code, 1);
}

// The checker looks for the catalogue in the LevelConfiguration folder beside the document, so
// this test builds both in the data folder. The flaws here are all warnings: exit code 0 plainly,
// 1 with --strict.
TEST_F(LevelsToolTest, CheckFindsMissingTutorialsAndCatalogueLevelsWithoutContent) {
    // Write opens files but makes no folders, so this must come before the catalogue is written.
    fs::create_directories(h.DataDir() / "LevelConfiguration");
    // Four entries, each for one path: A plays a level the document has, B plays one it lacks, S
    // opens another scene with empty Args and must be passed over, and X is of type EXTRA but
    // still plays a level, so its missing content must be reported.
    Write(
        "LevelConfiguration/Catalogue.json",
        R"({"ID": "C", "IsActive": true, "Groups": [{"ID": "G1", "Name": "World 1", "Index": 1, "Levels": [)"
        R"({"ID": "A", "Name": "Level 1-1", "Index": 0, "SceneInfo": {"sceneName": "Level"}, "Args": "1-1", "Type": "LEVEL"},)"
        R"({"ID": "B", "Name": "Level 1-9", "Index": 1, "SceneInfo": {"sceneName": "Level"}, "Args": "1-9", "Type": "LEVEL"},)"
        R"({"ID": "S", "Name": "Shop", "Index": 2, "SceneInfo": {"sceneName": "Shop"}, "Args": "", "Type": "OTHER"},)"
        R"({"ID": "X", "Name": "Bonus 1", "Index": 3, "SceneInfo": {"sceneName": "Level"}, "Args": "7-1", "Type": "EXTRA"}]}]})");
    // Both levels ask for a tutorial, but only 1-2 lacks an overlay, so the report has to tell
    // them apart. Their grids are empty, which by itself does not fail the check.
    auto file = Write("Levels.xml",
                      "<GameLevel><Levels>\n"
                      "<Level id=\"1-1\" tutorial=\"true\"><grid>0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
                      "<Level id=\"1-2\" tutorial=\"true\"><grid>0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
                      "</Levels></GameLevel>\n");
    ToolRun r = Invoke({"check", file.string()});
    EXPECT_EQ(r.code, 0) << "warnings only";
    EXPECT_EQ(r.err.find("level \"1-1\": opens with a tutorial"), std::string::npos)
        << "1-1 has its overlay: " << r.err;
    EXPECT_NE(
        r.err.find("level \"1-2\": opens with a tutorial, but there is no overlay Cenario/Tutoriais/Tutorial_2_2"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("catalogue level \"Level 1-9\" plays \"1-9\", which the level document does not have"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("catalogue level \"Bonus 1\" plays \"7-1\""), std::string::npos)
        << "extra levels too: " << r.err;
    // Catalogue level 1-1 has its content, so it may not be named as playing something missing.
    // The text searched for begins inside the quoted name and does not match the tutorial
    // messages.
    EXPECT_EQ(r.err.find("Level 1-1\" plays"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Shop"), std::string::npos) << "only playable entries need content: " << r.err;
    EXPECT_EQ(Invoke({"check", "--strict", file.string()}).code, 1);
}

// The id 2-5 appears twice and the first one must win: the name printed is Five, not Second. The
// spaces around the cells and tutorial="1" check that the output shows values as loaded, not as
// written.
TEST_F(LevelsToolTest, ShowPrintsTheLevelAsTheGameLoadsIt) {
    auto file = Write("doc.xml",
                      "<GameLevel><Levels>\n"
                      "<Level id=\"2-5\" tutorial=\"1\"><name>Five</name><moves>3</moves>"
                      "<grid> 0 , 1-1-2-3-4 ,0,0|0,0,0,0|0,0,0,2-0-0-0-9|0,0,0,0</grid></Level>\n"
                      "<Level id=\"2-5\"><name>Second</name></Level>\n"
                      "<Level id=\"2-6\"><name>No grid</name></Level>\n"
                      "</Levels></GameLevel>\n");
    ToolRun r = Invoke({"show", file.string(), "2", "5"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["id"], "2-5");
    EXPECT_EQ(j["name"], "Five");
    EXPECT_EQ(j["moves"], 3);
    EXPECT_EQ(j["tutorial"], true);
    EXPECT_EQ(j["grid"][0][1], "1-1-2-3-4");
    ASSERT_EQ(j["pieces"].size(), 2u);
    // Only occupied cells become pieces, listed row by row with line and column from 0. The cell
    // 1-1-2-3-4 at (0,1) gives kind 1 and sides 1,2,3,4.
    EXPECT_EQ(j["pieces"][0], nlohmann::json::parse(R"({"line":0,"column":1,"kind":1,"sides":[1,2,3,4]})"));
    EXPECT_EQ(j["pieces"][1], nlohmann::json::parse(R"({"line":2,"column":3,"kind":2,"sides":[0,0,0,9]})"));

    ToolRun missing = Invoke({"show", file.string(), "2", "7"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("\"2-7\""), std::string::npos) << missing.err;
    // A failed show leaves standard output empty, so a script that reads the JSON cannot take half
    // an answer for a level.
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(Invoke({"show", file.string(), "2", "6"}).code, 1) << "no grid, no board";
}

// The output must be JSON that the parser accepts, and JSON text has to be valid UTF-8. Bytes that
// are not are replaced, with a note on standard error, and the command still succeeds.
TEST_F(LevelsToolTest, ShowReplacesBytesThatAreNotUtf8) {
    // A Latin-1 name and a stray byte in an empty cell.
    auto file = Write("latin1.xml",
                      "<GameLevel><Levels><Level id=\"1-1\"><name>Caf\xe9</name>"
                      "<grid>0\xff,0,0,0|0,0,0,0|0,0,0,0|0,0,0,1-0-0-0-0</grid></Level></Levels></GameLevel>");
    ToolRun r = Invoke({"show", file.string(), "1", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    // EF BF BD is U+FFFD, the replacement character, in UTF-8. The single byte E9 becomes these
    // three, and the letters before it are kept.
    EXPECT_EQ(j["name"], "Caf\xef\xbf\xbd");
    EXPECT_EQ(j["grid"][0][0], "0\xef\xbf\xbd");
    EXPECT_NE(r.err.find("not UTF-8"), std::string::npos) << r.err;
}

// Separates a wrong par, which only warns, from a level that cannot be solved or needs more than
// par + 8 moves, which are errors.
TEST_F(LevelsToolTest, CheckFlagsAParThatIsNotTheFewestMovesAndLevelsNoMovesSolve) {
    // 1-1 needs one tap (par 1); 1-2 one drag, but its par says 3; 1-3 two
    // fixed pieces that never link; 1-4 needs 10 turns with par 1.
    auto file =
        Write("pars.xml",
              "<GameLevel><Levels>\n"
              "<Level id=\"1-1\"><moves>1</moves><grid>0,0,0,0|0,0-1-0-0-0,1-0-1-0-0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
              "<Level id=\"1-2\"><moves>3</moves><grid>0,0,0,0|0,0-1-0-0-0,0,0|0,0,0,0|3-0-0-1-0,0,0,0</grid></Level>\n"
              "<Level id=\"1-3\"><moves>2</moves><grid>0,0,0,0|0,0-1-0-0-0,0-0-0-2-0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
              "</Levels></GameLevel>\n");
    // Only 1-3 makes this run fail: its pieces are fixed and carry codes 1 and 2 on the sides that
    // face each other. Level 1-2 is solved by dragging the piece at (3,0) to (1,2), where its left
    // code 1 meets the right code 1 of the fixed piece.
    ToolRun r = Invoke({"check", file.string()});
    EXPECT_EQ(r.code, 1) << "a level no moves solve fails the check";
    EXPECT_NE(r.err.find("level \"1-2\": par 3 is not the fewest moves, 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("level \"1-3\": no sequence of moves solves it"), std::string::npos) << r.err;
    // A level with nothing wrong leaves no word on standard error; it appears only in the table on
    // standard output.
    EXPECT_EQ(r.err.find("\"1-1\""), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"1-2\"    par 3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("par is the fewest no"), std::string::npos) << r.out;

    // Every piece here turns and has a single code 1, and the two occupied rows are too far apart
    // to link, so the pieces pair up side by side. In the top row all face right, and the second
    // of each pair needs 2 taps: 4 in all. In the bottom row all face up: 1 tap brings the first
    // of a pair to the right and 3 bring the second to the left, 8 in all. Together that is 12,
    // above the limit of 0 + 8.
    auto tight = Write("tight.xml",
                       "<GameLevel><Levels>\n"
                       "<Level id=\"1-1\"><moves>0</moves><grid>"
                       "1-1-0-0-0,1-1-0-0-0,1-1-0-0-0,1-1-0-0-0|0,0,0,0|0,0,0,0|1-0-0-0-1,1-0-0-0-1,1-0-0-0-1,1-0-0-0-1"
                       "</grid></Level>\n</Levels></GameLevel>\n");
    ToolRun over = Invoke({"check", tight.string()});
    EXPECT_EQ(over.code, 1);
    EXPECT_NE(over.err.find("needs 12 moves, more than its par + 8 (8)"), std::string::npos) << over.err;
}

TEST_F(LevelsToolTest, SolvePrintsTheFewestMovesAndOneWayToMakeThem) {
    // Level 1-1 needs two flicks and three taps. The piece at (0,3) slides left to (0,0), then
    // down until the piece at (3,0) stops it at (2,0), where code 7 meets code 7. The piece at
    // (3,1) has its 9 facing up and must turn it to the left, by way of right and down: 3 taps.
    // The par of 2 is too low, yet solve still exits 0, since it reports the par and does not
    // judge it.
    auto file = Write("solve.xml",
                      "<GameLevel><Levels>\n"
                      "<Level id=\"1-1\"><moves>2</moves><grid>"
                      "0,0,0,6-0-7-0-0 | 0,0,0,0 | 0,0,0,0 | 0-9-0-0-7,1-0-0-0-9,0,0</grid></Level>\n"
                      "<Level id=\"1-2\"><grid>0,0,0,0|0,0-1-0-0-0,0-0-0-2-0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
                      "<Level id=\"1-3\"><grid>0,0,0,0|0,42-1-0-0-0,0,0|0,0,0,0|0,0,0,0</grid></Level>\n"
                      "</Levels></GameLevel>\n");
    ToolRun r = Invoke({"solve", file.string(), "1", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("level \"1-1\": fewest moves 5 (par 2, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1. flick (0, 3) left to (0, 0)\n"), std::string::npos) << r.out;
    // Looked for without a step number: the taps do not depend on the flicks, so other orders are
    // just as short.
    EXPECT_NE(r.out.find("flick (0, 0) down to (2, 0)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("tap (3, 1)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  5. "), std::string::npos) << r.out;

    ToolRun none = Invoke({"solve", file.string(), "1", "2"});
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("level \"1-2\": no sequence of moves solves it"), std::string::npos) << none.err;
    // A kind the solver does not know is refused by name, rather than treated as a fixed piece,
    // which would give a wrong answer about the level.
    ToolRun unknown = Invoke({"solve", file.string(), "1", "3"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("piece kind 42"), std::string::npos) << unknown.err;
    EXPECT_EQ(Invoke({"solve", file.string(), "1", "9"}).code, 1);
    // Wrong usage exits 2, apart from the 1 of a level that is missing or has no solution.
    EXPECT_EQ(Invoke({"solve", file.string(), "1"}).code, 2) << "a missing argument";
}

// Every fault that fails the check is an error, counted in the summary; a
// level whose board the game cannot open fails it without --strict too.
TEST_F(LevelsToolTest, WhatFailsTheCheckIsAnErrorAndTheSummaryCountsIt) {
    struct Case {
        const char* level;
        const char* says;
    };
    // The three ways in turn: no grid at all, a grid with a cell that cannot be read, and a
    // readable board that no moves solve. None is run with --strict.
    for (const auto& c : {
             Case{"<Level id=\"1-1\"><moves>1</moves></Level>", "no <grid>; the game cannot open its board"},
             Case{"<Level id=\"1-1\"><moves>1</moves><grid>0,1-x-0-0-0,0,0|0,0,0,0|0,0,0,0|0,0,0,0</grid></Level>",
                  "the game cannot open its board"},
             Case{"<Level id=\"1-1\"><moves>2</moves><grid>0,0,0,0|0,0-1-0-0-0,0-0-0-2-0,0|0,0,0,0|0,0,0,0</grid>"
                  "</Level>",
                  "no sequence of moves solves it"},
         }) {
        auto file = Write("errors.xml", std::string("<GameLevel><Levels>") + c.level + "</Levels></GameLevel>");
        ToolRun r = Invoke({"check", file.string()});
        EXPECT_EQ(r.code, 1) << c.says;
        EXPECT_NE(r.err.find("error: level \"1-1\": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The exact counts show that one flaw is counted once and not also as a warning. They also
        // fix the singular forms.
        EXPECT_NE(r.out.find("1 level, 1 error, 0 warnings"), std::string::npos) << r.out;
    }
    // Failing on warnings alone says so.
    auto warned = Write("warned.xml",
                        "<GameLevel><Levels><Level id=\"1-1\"><moves>2</moves>"
                        "<grid>0,0,0,0|0,0-1-0-0-0,1-0-1-0-0,0|0,0,0,0|0,0,0,0</grid></Level></Levels></GameLevel>");
    // With no errors, the exit code alone would not tell the user why the check failed, so the
    // summary must give the reason.
    ToolRun strict = Invoke({"check", "--strict", warned.string()});
    EXPECT_EQ(strict.code, 1);
    EXPECT_NE(strict.out.find("0 errors, 1 warning; the solver took "), std::string::npos) << strict.out;
    EXPECT_NE(strict.out.find("; --strict: the warnings fail the check"), std::string::npos) << strict.out;
}

// A short document can ask for a search of many millions of positions: the
// check answers within its bounds and calls such a level an error.
TEST_F(LevelsToolTest, ALevelTooLargeToProveIsAnErrorWithinTheSolversBounds) {
    // Twelve different pieces on sixteen cells can lie in 16!/4! ways, about 870 billion, far
    // beyond any bound used here. The tests below can therefore rely on the search giving up.
    auto file = Write("large.xml",
                      "<GameLevel><Levels><Level id=\"1-1\"><moves>9</moves><grid>"
                      "3-1-2-3-4, 3-2-3-4-1, 3-3-4-1-2, 3-4-1-2-3 | 3-1-3-2-4, 3-2-4-1-3, 3-3-1-4-2, 3-4-2-3-1 | "
                      "3-1-4-3-2, 3-2-1-4-3, 3-3-2-1-4, 3-4-3-2-1 | 0, 0, 0, 0"
                      "</grid></Level></Levels></GameLevel>\n");
    // A bound of 1000 positions makes the result independent of the machine's speed, so the number
    // can be checked in the message.
    ToolRun states = Invoke({"check", "--max-states", "1000", file.string()});
    EXPECT_EQ(states.code, 1);
    EXPECT_NE(states.err.find("error: level \"1-1\": too large to prove solvable: the search gave up after 1000 "
                              "board positions (raise --max-states or --max-seconds"),
              std::string::npos)
        << states.err;
    EXPECT_NE(states.out.find("too large to prove"), std::string::npos) << states.out;
    EXPECT_NE(states.out.find("1 level, 1 error"), std::string::npos) << states.out;

    // The bound on positions is raised to 2^28 so that the time bound is the one reached: 0.05
    // seconds, reported as 50 ms.
    ToolRun time = Invoke({"check", "--max-states", "268435456", "--max-seconds", "0.05", file.string()});
    EXPECT_EQ(time.code, 1);
    EXPECT_NE(time.err.find("too large to prove solvable: the search gave up after 50 ms"), std::string::npos)
        << time.err;

    // Either default bound may be reached first, depending on the machine, so only the common part
    // of the message is checked.
    ToolRun byDefault = Invoke({"check", file.string()});
    EXPECT_EQ(byDefault.code, 1);
    EXPECT_NE(byDefault.err.find("too large to prove solvable"), std::string::npos) << byDefault.err;

    ToolRun help = Invoke({"check", "--help"});
    EXPECT_NE(help.out.find("--max-states"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("=1048576"), std::string::npos) << "the default is shown: " << help.out;
    EXPECT_NE(help.out.find("--max-seconds"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("=1.5"), std::string::npos) << help.out;
    // A bound of 0 would allow no search at all; it is refused as wrong usage, with exit code 2,
    // before any level is judged.
    EXPECT_EQ(Invoke({"check", "--max-states", "0", file.string()}).code, 2);

    ToolRun solve = Invoke({"solve", "--max-states", "1000", file.string(), "1", "1"});
    EXPECT_EQ(solve.code, 1);
    EXPECT_NE(solve.err.find("too large to prove solvable: the search gave up after 1000 board positions"),
              std::string::npos)
        << solve.err;
}

// The game's reader takes some texts no XML tool opens; the check does not.
TEST_F(LevelsToolTest, CheckRejectsADocumentThatIsNotWellFormedXml) {
    const std::string level =
        "<Level id=\"1-1\"><moves>1</moves>"
        "<grid>0,0,0,0|0,0-1-0-0-0,1-0-1-0-0,0|0,0,0,0|0,0,0,0</grid></Level>";
    // Places a piece of text before the root, inside <Levels> or after the root, around one good
    // level. Since that level passes the check, a failure can come only from the text put in.
    auto doc = [&](const std::string& before, const std::string& inside, const std::string& after = "") {
        return before + "<GameLevel><Levels>" + inside + level + "</Levels></GameLevel>" + after;
    };
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {doc("<!-- run quadrelle-levels check --strict -->\n", ""), "a comment holds \"--\""},
        {doc("", "<!-- ends badly --->"), "a comment holds \"--\""},
        {doc("", "<x a=\"1\" a=\"2\"/>"), "the attribute a is given twice"},
        {doc("", "<x a=\"<\"/>"), "'<' in the value of the attribute a"},
        {doc("", "&nbsp;"), "&nbsp; is not defined"},
        {doc("", "fish & chips"), "'&' that starts no reference"},
        {doc("", "&#1;"), "a character reference to a character XML does not allow"},
        {doc("", "\x01"), "the character U+0001"},
        {doc("", "]]>"), "\"]]>\" in text"},
        {doc("", "", "<Other/>"), "a second root element"},
        {doc("", "", "trailing"), "text after the root element"},
        {doc("\n<?xml version=\"1.0\"?>", ""), "an XML declaration must be the very first thing"},
    };
    for (const auto& c : cases) {
        auto file = Write("not-xml.xml", c.text);
        ToolRun r = Invoke({"check", file.string()});
        EXPECT_EQ(r.code, 1) << c.says << "\n" << r.out;
        EXPECT_NE(r.err.find(file.string() + ":"), std::string::npos) << r.err;
        // The prefix is part of the comparison, so the complaint must come from the XML check and
        // not from a later step that happens to trip over the same text.
        EXPECT_NE(r.err.find(": not well-formed XML: " + std::string(c.says)), std::string::npos) << r.err;
    }
    // Well-formed forms of the same things pass.
    auto fine = Write("fine.xml", doc("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- a - b -->\n",
                                      "<x a='&lt;' b=\"&#x41;\"/><![CDATA[ & < ]]>fish &amp; chips", "\n<?pi x?>\n"));
    ToolRun r = Invoke({"check", "--strict", fine.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    // A text both readers refuse is reported once, by the checker.
    ToolRun cut = Invoke({"check", Write("cut.xml", "<GameLevel>\n<Levels>").string()});
    EXPECT_EQ(cut.code, 1);
    EXPECT_NE(cut.err.find("the document ends inside <Levels>"), std::string::npos) << cut.err;
    EXPECT_NE(cut.out.find("0 levels, 1 error"), std::string::npos) << cut.out;
}

// The settings beside the document name the game service; a name the game
// does not know would be replaced by the default without a word.
TEST_F(LevelsToolTest, CheckWarnsOfAGameServiceTheGameDoesNotKnow) {
    auto file = Write("Levels.xml",
                      "<GameLevel><Levels><Level id=\"1-1\"><moves>1</moves>"
                      "<grid>0,0,0,0|0,0-1-0-0-0,1-0-1-0-0,0|0,0,0,0|0,0,0,0</grid></Level></Levels>"
                      "</GameLevel>");
    struct Case {
        const char* settings;
        const char* says;  // empty: no word
    };
    // Known names and a file without the setting must stay silent. The others are an unknown name,
    // a value of the wrong type, a text cut short, and a number beyond the range of a double.
    for (const auto& c : {Case{R"({"gameService": "GooglePlay"})", ""}, Case{R"({"gameService": "Editor"})", ""},
                          Case{R"({"savePassword": "x"})", ""},
                          Case{R"({"gameService": "GamCenter"})",
                               "gameService \"GamCenter\" names no game service; the game uses GooglePlay"},
                          Case{R"({"gameService": 3})", "gameService is not text"},
                          Case{R"({"gameService": )", "not valid JSON at byte"},
                          Case{R"({"savePassword": "s3cret", "gameService": 1e999})", "a number too large"}}) {
        // The checker reads settings.json from the document's own folder. Each round replaces the
        // file, while the document stays the same and has no flaw of its own.
        Write("settings.json", c.settings);
        ToolRun r = Invoke({"check", "--strict", file.string()});
        if (*c.says == '\0') {
            EXPECT_EQ(r.code, 0) << c.settings << ": " << r.err;
        } else {
            EXPECT_EQ(r.code, 1) << c.settings;
            EXPECT_NE(r.err.find("settings.json: warning: "), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_EQ(Invoke({"check", file.string()}).code, 0) << "a warning";
            // The last case puts a password beside the number that cannot be read, so a message
            // that quoted the surrounding text would show it.
            EXPECT_EQ(r.err.find("s3cret"), std::string::npos) << "no setting's value is quoted";
        }
    }
}

// `layout` over a copy of the resources: stale until written, then up to date.
TEST_F(LevelsToolTest, LayoutChecksAndWritesTheStoredLevelMap) {
    // The test changes the catalogue and the stored map, so it works on a copy of the two folders
    // and names it with --resources.
    fs::path res = h.DataDir() / "res";
    fs::create_directories(res);
    for (const char* dir : {"LevelConfiguration", "LevelSelect"})
        fs::copy(fs::path(QUADRELLE_RESOURCE_DIR) / dir, res / dir, fs::copy_options::recursive);
    fs::path stored = res / "LevelSelect" / "Layout.json";
    // The untouched copy must be up to date first; otherwise the stale result below could not be
    // put down to the added level.
    ToolRun fresh = Invoke({"layout", "--resources", res.string()});
    EXPECT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_NE(fresh.err.find("is up to date ("), std::string::npos) << fresh.err;
    const size_t before = nlohmann::json::parse(ReadAll(stored))["buttons"].size();

    // The catalogue moves on: a level more in world 2.
    auto catalogue = nlohmann::json::parse(ReadAll(res / "LevelConfiguration" / "Quadrelle.json"));
    // Group 1 of the catalogue is world 1 and group 2 is world 2. Both sizes are taken before the
    // new level is added, and the position checked further down depends on that.
    const size_t world1 = catalogue["Groups"][1]["Levels"].size(), world2 = catalogue["Groups"][2]["Levels"].size();
    // Copies the last level of world 2 so that every field not set below keeps a valid value.
    // Index counts from 0 but the name and Args from 1: with 10 levels, the new one gets Index 10,
    // the name Level 2-11 and Args 2-11.
    auto extra = catalogue["Groups"][2]["Levels"][world2 - 1];
    extra["ID"] = "0f3c1a52-7a77-4d55-9d55-6e9f6c2f7a01";
    extra["Name"] = "Level 2-" + std::to_string(world2 + 1);
    extra["Index"] = world2;
    extra["Args"] = "2-" + std::to_string(world2 + 1);
    catalogue["Groups"][2]["Levels"].push_back(extra);
    std::ofstream(res / "LevelConfiguration" / "Quadrelle.json") << catalogue.dump(2);
    ToolRun stale = Invoke({"layout", "--resources", res.string()});
    EXPECT_EQ(stale.code, 1);
    EXPECT_NE(stale.err.find("is stale"), std::string::npos) << stale.err;
    EXPECT_NE(stale.err.find("quadrelle-levels layout --write"), std::string::npos) << stale.err;

    ToolRun write = Invoke({"layout", "--write", "--resources", res.string()});
    EXPECT_EQ(write.code, 0) << write.err;
    auto map = nlohmann::json::parse(ReadAll(stored));
    ASSERT_EQ(map["buttons"].size(), before + 1);
    // Buttons follow the catalogue's order, so the new one comes after all the earlier levels of
    // both worlds. Its name uses the number from 0: in a world that had 10 levels, Level 2-11 gets
    // LevelButton_2-10.
    EXPECT_EQ(map["buttons"][world1 + world2]["name"], "LevelButton_2-" + std::to_string(world2))
        << "after world 1's levels and world 2's";
    EXPECT_EQ(Invoke({"layout", "--resources", res.string()}).code, 0);

    // The exponent is beyond the range of a double. A stored map that cannot be read counts as
    // stale, exit code 1, because --write can make it anew.
    std::ofstream(stored) << "{\"version\": 2e7663}";
    ToolRun huge = Invoke({"layout", "--resources", res.string()});
    EXPECT_EQ(huge.code, 1) << "stale, not a crash: " << huge.err;
    EXPECT_NE(huge.err.find("not valid JSON"), std::string::npos) << huge.err;
    fs::remove(stored);
    EXPECT_EQ(Invoke({"layout", "--resources", res.string()}).code, 1) << "missing";
    // The description is what the map is made from, so a broken one exits 2. The stored map is
    // still missing at this point, which alone gives 1, so the description's failure takes
    // precedence.
    std::ofstream(res / "LevelSelect" / "LayoutDescription.json") << "{";
    ToolRun broken = Invoke({"layout", "--resources", res.string()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("LevelSelect/LayoutDescription: not valid JSON"), std::string::npos) << broken.err;
}

// Follows the output through the tool: generate prints bare <Level> elements, the test wraps them
// in a document, and check solves each one again.
TEST_F(LevelsToolTest, GenerateMakesLevelsTheCheckProvesAndTheSameSeedMakesTheSame) {
    // Five pieces per board, solutions of 4 to 7 moves, four levels. Numbering starts at 3 in
    // world 7, so the ids run from 7-3 to 7-6.
    const std::vector<std::string> args = {"generate", "--kinds", "1,1,3,2,0", "--min",   "4",
                                           "--max",    "7",       "--count",   "4",       "--seed",
                                           "11",       "--world", "7",         "--first", "3"};
    ToolRun r = Invoke(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Invoke(args).out, r.out) << "a seed gives the same levels";
    auto file = Write("generated.xml", "<GameLevel><Levels>\n" + r.out + "</Levels></GameLevel>\n");
    ToolRun check = Invoke({"check", file.string()});
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_NE(check.out.find("4 levels, 0 errors"), std::string::npos) << check.out;
    for (const char* id : {"\"7-3\"", "\"7-4\"", "\"7-5\"", "\"7-6\""})
        EXPECT_NE(check.out.find(id), std::string::npos) << id << "\n" << check.out;
    EXPECT_EQ(check.out.find("par is the fewest no"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("solved at start yes"), std::string::npos) << check.out;
    std::istringstream lines(check.out);
    for (std::string line; std::getline(lines, line);) {
        auto at = line.find("fewest moves");
        if (at == std::string::npos) continue;
        // The searched text is 12 characters long, so the number starts right after it; stoi skips
        // the spaces that align the column.
        int moves = std::stoi(line.substr(at + 12));
        EXPECT_GE(moves, 4) << line;
        EXPECT_LE(moves, 7) << line;
    }
    // Guards against a seed that is read but not used: seed 12 must differ from what the same
    // kinds give without --seed.
    EXPECT_NE(Invoke({"generate", "--kinds", "1,1", "--seed", "12"}).out, Invoke({"generate", "--kinds", "1,1"}).out);
}

// Requests that can be refused from the arguments alone exit 2. A valid request whose search finds
// nothing exits 1, as the last run shows.
TEST_F(LevelsToolTest, GenerateRefusesWhatNoBoardCanMeet) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const auto& c : {Case{{"--kinds", "1,42"}, "kind 42 has no motion"},
                          Case{{"--kinds", "1,1", "--min", "5", "--max", "4"}, "the range of moves is empty"},
                          Case{{"--kinds", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}, "1 to 16 pieces"},
                          Case{{"--kinds", "1", "--codes", "0"}, "at least one side code"}}) {
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun r = Invoke(args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Nothing in reach: a board of fixed pieces has no moves at all.
    ToolRun none = Invoke({"generate", "--kinds", "0,0", "--tries", "20"});
    EXPECT_EQ(none.code, 1);
    // --count is not given, so the 5 is its default.
    EXPECT_NE(none.err.find("found 0 of 5"), std::string::npos) << none.err;
}

TEST_F(LevelsToolTest, DailyPrintsTheDaysLevelWithItsParAndTheStrictCheckAcceptsIt) {
    ToolRun r = Invoke({"daily", "2027-01-10"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // rfind with position 0 can match only at the very start, so this checks that nothing is
    // printed before the level. The id is the date without dashes, followed by -1.
    EXPECT_EQ(r.out.rfind("<Level id=\"20270110-1\">", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("<moves>6</moves>"), std::string::npos) << r.out;
    EXPECT_EQ(Invoke({"daily", "2027-01-10"}).out, r.out) << "a date is always the same level";
    auto file = Write("daily.xml", "<GameLevel><Levels>\n" + r.out + "</Levels></GameLevel>\n");
    ToolRun check = Invoke({"check", "--strict", file.string()});
    EXPECT_EQ(check.code, 0) << check.err << check.out;
    // The par that daily prints is confirmed by a separate solver run: 6 moves stated, 6 found.
    EXPECT_NE(check.out.find("fewest moves  6 within par + 8 yes par is the fewest yes"), std::string::npos)
        << check.out;
    // A player who has met only the first world's kinds gets that day's level of those kinds.
    ToolRun newcomer = Invoke({"daily", "2027-01-10", "--met", "0,1"});
    // --met changes the board and not just its label: the same date gives other output, with a par
    // of 7 instead of 6.
    ASSERT_EQ(newcomer.code, 0) << newcomer.err;
    EXPECT_NE(newcomer.out, r.out);
    EXPECT_NE(newcomer.out.find("<moves>7</moves>"), std::string::npos) << newcomer.out;
}

TEST_F(LevelsToolTest, DailyRefusesWhatIsNoDate) {
    struct Case {
        const char* date;
        const char* says;
    };
    // Covers a day past the end of its month (2027 is no leap year), a month out of range, a year
    // of two digits and a text that is no date. Each must exit 2 with empty standard output, so no
    // level is printed for a date that was corrected silently.
    for (const auto& c : {Case{"2027-02-30", "the month 2027-02 has 28 days"}, Case{"2027-13-01", "01 to 12"},
                          Case{"27-01-10", "expected a date YYYY-MM-DD"}, Case{"tomorrow", "YYYY-MM-DD"}}) {
        ToolRun r = Invoke({"daily", c.date});
        EXPECT_EQ(r.code, 2) << c.date;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Invoke({"daily"}).code, 2) << "no date";
}

}  // namespace
