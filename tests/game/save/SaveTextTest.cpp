#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveText.h"
#include "tests/support/GameReset.h"

namespace {

using Part = SaveText::Part;
using Entries = SaveText::Entries;

// Every text of 1 to 4 characters over the separators' characters and a letter.
std::vector<std::string> AllShortTexts() {
    std::vector<std::string> out, last{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> next;
        for (auto& t : last)
            for (char c : std::string("%;=a")) next.push_back(t + c);
        out.insert(out.end(), next.begin(), next.end());
        last = std::move(next);
    }
    return out;
}

bool ReadsBack(const Entries& entries) {
    auto read = SaveText::Parse(SaveText::Build(entries));
    return read.flaws == 0 && read.entries == entries;
}

// The neighbours that press hardest on a separator: a value ending in '%'
// before it, a name starting with ';' or ";%" after it.
const Entries kBefore[] = {{}, {{"p", "x"}}, {{"p", "%"}}, {{"p", "x%"}}};
const Entries kAfter[] = {{}, {{"q", "y"}}, {{";", "y"}}, {{";%", "y"}}, {{"%", "="}}};

bool ReadsBackEverywhere(const std::string& name, const std::string& value) {
    for (auto& before : kBefore)
        for (auto& after : kAfter) {
            Entries e = before;
            e.emplace_back(name, value);
            e.insert(e.end(), after.begin(), after.end());
            if (!ReadsBack(e)) return false;
        }
    return true;
}

// The rule refuses exactly what cannot round-trip: whatever it accepts reads
// back beside any neighbour, whatever it refuses fails somewhere.
TEST(SaveTextTest, TheFormAcceptsExactlyWhatReadsBack) {
    size_t names = 0, values = 0;
    for (auto& t : AllShortTexts()) {
        SCOPED_TRACE("'" + t + "'");
        bool nameOk = SaveText::Refusal(Part::Name, t).empty();
        EXPECT_EQ(nameOk, ReadsBackEverywhere(t, "v")) << "as a name";
        bool valueOk = SaveText::Refusal(Part::Value, t).empty();
        EXPECT_EQ(valueOk, ReadsBackEverywhere("n", t)) << "as a value";
        names += nameOk;
        values += valueOk;
    }
    EXPECT_GT(names, 200u);
    EXPECT_GT(values, 200u);
    EXPECT_FALSE(SaveText::Refusal(Part::Name, "").empty());
    EXPECT_FALSE(SaveText::Refusal(Part::Value, "").empty());
}

TEST(SaveTextTest, TheRefusalSaysWhy) {
    struct Case {
        Part part;
        const char* text;
        const char* why;
    } cases[] = {
        {Part::Value, ";", "must not be \";\""},
        {Part::Value, ";%x", "must not start with \";%\""},
        {Part::Value, "x%;", "must not end with \"%;\""},
        {Part::Name, "n%=", "must not end with \"%=\""},
        {Part::Name, "n%;", "must not end with \"%;\""},
        {Part::Name, "a%=%b", "must not contain \"%=%\""},
        {Part::Value, "a%;%b", "must not contain \"%;%\""},
        {Part::Value, "", "must not be empty"},
    };
    for (auto& c : cases) EXPECT_EQ(SaveText::Refusal(c.part, c.text), c.why) << c.text;
}

// A damaged or foreign text can hold pieces that split into a name and a
// value the form cannot hold; kept, they would be written back spoiled.
TEST(SaveTextTest, ReadingSkipsWhatTheFormCannotHoldAsAFlaw) {
    struct Case {
        const char* text;
        Entries entries;
        size_t flaws;
    } cases[] = {
        {"a%=%;", {}, 1},
        {"a%=%1%;%b%=%x%;", {{"a", "1"}}, 1},
        {"a%=%;%x%;%c%=%3%;%", {{"c", "3"}}, 2},
        {"a%=%1%;%", {{"a", "1"}}, 0},
    };
    for (auto& c : cases) {
        auto read = SaveText::Parse(c.text);
        EXPECT_EQ(read.entries, c.entries) << c.text;
        EXPECT_EQ(read.flaws, c.flaws) << c.text;
        EXPECT_EQ(SaveText::Parse(SaveText::Build(read.entries)).entries, read.entries) << c.text;
    }
}

TEST(SaveTextTest, TheStoreRefusesWhatTheFormCannotHold) {
    engine::testing::Harness h;
    testing_support::ResetGameState();
    auto& s = SaveManager::Instance();
    s.Init();
    EXPECT_THROW(s.SaveVariable(";", "a"), std::invalid_argument);
    EXPECT_THROW(s.SaveVariable("v", "n%="), std::invalid_argument);
    EXPECT_TRUE(s.Names().empty()) << "nothing is stored";
    s.SaveVariable("=%v", "n%");  // beside the separators, but not fused with them
    s.SetSave(s.GetSave());
    EXPECT_EQ(s.LoadVariable("n%"), "=%v");
    testing_support::ResetGameState();
}

}  // namespace
