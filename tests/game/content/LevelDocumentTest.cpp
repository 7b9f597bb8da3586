/*
 * Checks how the level document's XML becomes level records, and how its faults are reported.
 * Parse returns the container or throws, while Read returns a result that lists the errors, each
 * with its level id and line. Small helpers build the documents with a fixed layout, because some
 * tests expect exact lines and columns. The later tests go below the document: grid text is handed
 * straight to a record, and an id is split into its world and level numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/content/LevelDocument.h"
#include "game/content/LevelDocumentError.h"

namespace {

const char* kEmptyGrid = "0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0";

std::string Doc(const std::string& levels) {
    return "<?xml version=\"1.0\"?>\n<GameLevel>\n<Levels>\n" + levels + "</Levels>\n</GameLevel>\n";
}

std::string Level(const std::string& id, const std::string& attrs, const std::string& children) {
    return "<Level id=\"" + id + "\"" + attrs + ">" + children + "</Level>\n";
}

TEST(LevelDocumentRead, MapsEveryField) {
    // The first level carries an attribute and an element that the reader does not know, and both
    // must be passed over. The second has its children in reverse order.
    auto c = LevelDocument::Parse(
        Doc(Level("1-2", " tutorial=\"true\" ignored=\"x\"",
                  "<name>Corner</name><moves>7</moves><unknown>5</unknown>"
                  "<grid>0,1-0-0-0-2,0,0|0,0,0,0|0,0,0,0|0,0,0,2-1-1-1-1</grid>") +
            Level("1-3", "", std::string("<grid>") + kEmptyGrid + "</grid><moves>3</moves><name>Back to front</name>")),
        "Levels");
    ASSERT_TRUE(c.Levels);
    ASSERT_EQ(c.Levels->size(), 2u);
    const GameLevel& a = (*c.Levels)[0];
    EXPECT_EQ(a.ID, "1-2");
    EXPECT_EQ(a.Name, "Corner");
    EXPECT_EQ(a.Moves, 7);
    EXPECT_TRUE(a.HasTutorial);
    ASSERT_TRUE(a.Grid);
    EXPECT_EQ((*a.Grid)[0][1], "1-0-0-0-2");
    EXPECT_EQ((*a.Grid)[3][3], "2-1-1-1-1");
    const GameLevel& b = (*c.Levels)[1];
    EXPECT_EQ(b.Name, "Back to front") << "children may come in any order";
    EXPECT_EQ(b.Moves, 3);
    EXPECT_FALSE(b.HasTutorial) << "tutorial omitted";
}

TEST(LevelDocumentRead, OmittedPartsTakeTheirDefaults) {
    auto c = LevelDocument::Parse(Doc(Level("2-1", "", "")), "Levels");
    const GameLevel& l = c.Levels->at(0);
    EXPECT_EQ(l.Moves, 0);
    EXPECT_FALSE(l.HasTutorial);
    EXPECT_EQ(l.Name, "");
    EXPECT_FALSE(l.Grid) << "a level without <grid> has no grid";

    // A missing list and an empty one are kept apart: the first leaves Levels unset, the second
    // sets it to a list of no levels.
    auto noList = LevelDocument::Parse("<GameLevel/>", "Levels");
    EXPECT_FALSE(noList.Levels) << "no <Levels> element, no level list";
    auto emptyList = LevelDocument::Parse("<GameLevel><Levels/></GameLevel>", "Levels");
    ASSERT_TRUE(emptyList.Levels);
    EXPECT_TRUE(emptyList.Levels->empty());
}

TEST(LevelDocumentRead, XmlBooleansAndIntegers) {
    struct Case {
        const char* tutorial;
        bool value;
    };
    // These are the four spellings XML Schema allows for a boolean, and white space around them is
    // dropped. Other spellings, such as "True" or "yes", are faults and are tested below.
    for (auto c : {Case{"true", true}, Case{"1", true}, Case{"false", false}, Case{"0", false}, Case{" true ", true}}) {
        auto doc = LevelDocument::Parse(Doc(Level("1-1", std::string(" tutorial=\"") + c.tutorial + "\"", "")), "L");
        EXPECT_EQ(doc.Levels->at(0).HasTutorial, c.value) << c.tutorial;
    }
    struct IntCase {
        const char* text;
        int value;
    };
    // A plus sign and surrounding white space are accepted. 2147483647 is the largest 32-bit
    // value; one more is a fault.
    for (auto c : {IntCase{"12", 12}, IntCase{" 7\n", 7}, IntCase{"+3", 3}, IntCase{"-2", -2},
                   IntCase{"2147483647", 2147483647}}) {
        auto doc = LevelDocument::Parse(Doc(Level("1-1", "", std::string("<moves>") + c.text + "</moves>")), "L");
        EXPECT_EQ(doc.Levels->at(0).Moves, c.value) << c.text;
    }
}

struct BrokenCase {
    const char* name;
    std::string text;
    std::string expected;  // a fragment of the message, with its place
};

TEST(LevelDocumentRead, FaultsSayWhatAndWhere) {
    const BrokenCase cases[] = {
        {"not XML", "<GameLevel>\n<Levels>\n<Level id=\"1-1\">\n</Levels>", "Levels:4:"},
        {"empty text", "", "not well-formed XML"},
        {"wrong root", "<Levels/>", "it must be <GameLevel>"},
        {"moves not a number", Doc(Level("1-4", "", "<moves>abc</moves>")),
         "Levels:4:17: level \"1-4\": <moves> \"abc\""},
        {"moves with a fraction", Doc(Level("1-4", "", "<moves>1.5</moves>")), "level \"1-4\": <moves> \"1.5\""},
        {"moves empty", Doc(Level("1-4", "", "<moves/>")), "level \"1-4\": <moves> \"\""},
        {"moves beyond 32 bits", Doc(Level("1-4", "", "<moves>2147483648</moves>")), "\"2147483648\" is not"},
        {"moves +-", Doc(Level("1-4", "", "<moves>+-1</moves>")), "\"+-1\" is not"},
        {"tutorial yes", Doc(Level("1-5", " tutorial=\"yes\"", "")), "Levels:4:1: level \"1-5\": tutorial=\"yes\""},
        {"tutorial tomato", Doc(Level("1-5", " tutorial=\"tomato\"", "")), "tutorial=\"tomato\" is not"},
        {"tutorial True", Doc(Level("1-5", " tutorial=\"True\"", "")), "tutorial=\"True\" is not"},
        {"three rows", Doc(Level("1-6", "", "<grid>0,0,0,0|0,0,0,0|0,0,0,0</grid>")),
         "level \"1-6\": <grid>: the grid has 3 rows"},
        {"a short row", Doc(Level("1-6", "", "<grid>0,0,0,0|0,0,0,0|0,0,0|0,0,0,0</grid>")),
         "<grid>: row 3 of the grid has 3 cells"},
        {"an empty grid", Doc(Level("1-6", "", "<grid></grid>")), "the grid has 1 rows"},
    };
    for (auto& c : cases) {
        try {
            LevelDocument::Parse(c.text, "Levels");
            // Reached only when Parse returns, which means that the fault was let through.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const LevelDocumentError& e) {
            // Only a fragment has to match, so the rest of a message can be reworded without
            // breaking the table.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(LevelDocumentRead, EveryFaultIsCollectedAndAnyFaultFailsTheWholeDocument) {
    // The first level is sound, the second has two faults and the third has two rows of one cell.
    // That makes three errors from two levels, and the sound level does not save the document.
    auto r = LevelDocument::Read(Doc(Level("1-1", "", std::string("<grid>") + kEmptyGrid + "</grid>") +
                                     Level("1-2", " tutorial=\"maybe\"", "<moves>x</moves>") +
                                     Level("1-3", "", "<grid>0|0</grid>")));
    EXPECT_FALSE(r.Loaded());
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_EQ(r.errors[0].levelId, "1-2");
    EXPECT_EQ(r.errors[2].levelId, "1-3");
    EXPECT_EQ(r.errors[2].line, 6);
    EXPECT_THROW(LevelDocument::Parse(Doc(Level("1-3", "", "<grid>0|0</grid>")), "Levels"), LevelDocumentError);
}

TEST(GridText, WhiteSpaceAroundCellsIsDroppedAndExtraRowsAndCellsIgnored) {
    GameLevel compact, spaced, extra;
    compact.SetXmlGrid("0,1-2-3-4-5,0,0|0,0,0,0|0,0,2-0-0-0-1,0|0,0,0,0");
    spaced.SetXmlGrid("\n   0 , 1-2-3-4-5 , 0 ,0 |\n\t0,0,0,0|\r\n 0, 0,  2-0-0-0-1\t, 0|\n0,0,0,0\n  ");
    // The surplus here is a fifth cell in the first and third rows, a fifth row and a closing bar.
    // Missing rows or cells are faults, but these are dropped without one.
    extra.SetXmlGrid("0,1-2-3-4-5,0,0,9-9-9-9-9|0,0,0,0|0,0,2-0-0-0-1,0,x|0,0,0,0|1-1-1-1-1,1,1,1|");
    EXPECT_EQ(compact.Grid, spaced.Grid);
    EXPECT_EQ(compact.Grid, extra.Grid);
    EXPECT_EQ((*compact.Grid)[0][1], "1-2-3-4-5");

    GameLevel blanks;
    // Three commas make four cells, even when all are empty, so this grid has its full size. With
    // bars alone each row is a single cell and is refused.
    blanks.SetXmlGrid(",,,|,,,|,,,|,,,");
    for (auto& row : *blanks.Grid)
        for (auto& cell : row) EXPECT_EQ(cell, "");
    EXPECT_THROW(blanks.SetXmlGrid("|||"), LevelDocumentError) << "four rows of one cell each";
}

// Authors paste grids from anywhere: a no-break or ideographic space around a
// cell is white space like a blank, and what is left is the cell.
TEST(GridText, UnicodeWhiteSpaceAroundCellsIsDroppedToo) {
    GameLevel plain, unicode;
    plain.SetXmlGrid("0,1-2-3-4-5,0,0|0,0,0,0|0,0,0,0|0,0,0,0");
    // In UTF-8 each of these spaces takes two or three bytes, so trimming has to compare whole
    // characters and not single bytes.
    unicode.SetXmlGrid("\u00a00\u3000,\u2003 1-2-3-4-5\u00a0,\u202f0\u2029,0\u0085|0,0,0,0|0,0,0,0|0,0,0,0");
    EXPECT_EQ(plain.Grid, unicode.Grid);
    EXPECT_EQ((*unicode.Grid)[0][1], "1-2-3-4-5");

    GameLevel inner;
    // The cells show where trimming must stop: a space inside the text, a letter of two bytes, a
    // byte that is not valid UTF-8, and a character with no width.
    inner.SetXmlGrid("a\u00a0b,\u00e9,\xff ,\u200b|0,0,0,0|0,0,0,0|0,0,0,0");
    EXPECT_EQ((*inner.Grid)[0][0], "a\u00a0b") << "only around the cell";
    EXPECT_EQ((*inner.Grid)[0][1], "\u00e9");
    EXPECT_EQ((*inner.Grid)[0][2], "\xff") << "a stray byte is kept, the blank after it trimmed";
    EXPECT_EQ((*inner.Grid)[0][3], "\u200b") << "a zero-width space is not white space";
}

TEST(GameLevelId, WorldAndLevelAreTheNumbersAroundTheDash) {
    GameLevel l;
    l.ID = "3-7";
    EXPECT_EQ(l.World(), 3);
    EXPECT_EQ(l.Level(), 7);
    l.ID = "12-10";
    EXPECT_EQ(l.World(), 12);
    EXPECT_EQ(l.Level(), 10);
    for (const char* bad : {"", "3", "x-1", "3-", "3-7a"}) {
        l.ID = bad;
        // The sum calls both halves, so a fault on either side of the dash throws: "x-1" fails in
        // its world, "3-" in its level.
        EXPECT_THROW((void)(l.World() + l.Level()), LevelDocumentError) << bad;
    }
}

}  // namespace
