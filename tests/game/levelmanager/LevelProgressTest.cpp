#include <map>

#include "engine/core/Prefs.h"
#include "game/levelmanager/PreferencesBackend.h"
#include "game/save/SaveText.h"
#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

using engine::LogLevel;
using LM::Progress::LevelProgress;
using LM::Progress::Data::LevelConfigData;

// Shows the text format. "||" parts the sections, and ':' a section's name from its content. "|-|"
// parts the entries of a list, ';' their fields and '=' a field from its value. In the variables
// "|@|" joins name and value, and "|$|" parts the pairs. Names between '@' signs are markers that
// point to one entry by ID.
const std::string kExample =
    "_config_:CFG||@lastCompleteLevel@:L11||@lastUnlockLevel@:L12||@lastUnlockGroup@:G2||_level_:ID=L11;lock=False;"
    "complete=True;variables=Stars|@|3|-|ID=L12;lock=False;complete=False||_group_:ID=G2;lock=False;complete=False";

// A save backend in memory.
class MemoryBackend : public LM::Progress::Save::ISaveBackend {
public:
    // Keeps only a reference, so the map has to outlive the backend and the progress object that
    // owns it.
    explicit MemoryBackend(std::map<std::string, std::string>& store) : store_(store) {}
    void Save(const std::string& key, const std::string& text) override { store_[key] = text; }
    // A missing key gives an empty text, the same as a stored empty one.
    std::string Load(const std::string& key) override { return store_.count(key) ? store_[key] : ""; }

private:
    std::map<std::string, std::string>& store_;
};

// The progress record the level manager keeps, reached for its protected default builder.
class ProgressProbe : public LevelProgress {
public:
    using LevelProgress::BuildDefaultConfig;
    using LevelProgress::LevelProgress;
};

class ProgressTest : public CatalogueTest {
protected:
    // The state of the example: L11 won with 3 stars (which unlocks L12), G2 unlocked.
    void PlayTheExample() {
        Use(RulesCatalogue());
        L("L11")->AddVariable("Stars", "3");
        L("L11")->SetIsComplete(true);
        G("G2")->SetLock(false);
    }
    // A new run: a new store reads what was committed, for a new level manager.
    static void NewRun() {
        testing_support::RestartGame();
        SaveManager::Instance().Init();
    }
};

TEST_F(ProgressTest, TheExampleStateGivesTheExampleText) {
    PlayTheExample();
    EXPECT_EQ(Record().BuildSave(), kExample);
}

TEST_F(ProgressTest, AnEmptyRecordIsTheConfigSectionAlone) {
    Use(RulesCatalogue());
    EXPECT_EQ(Record().BuildSave(), "_config_:CFG");
    // A record made by hand still writes CFG, so the name in the first section comes from the
    // running catalogue and not from the record. A level without variables has no such field.
    LevelConfigData empty;
    empty.Levels.push_back(L("L13"));
    EXPECT_EQ(empty.BuildSave(), "_config_:CFG||_level_:ID=L13;lock=True;complete=False");
}

TEST_F(ProgressTest, EveryMarkerAndSeveralVariablesInTheirOrder) {
    Use(RulesCatalogue("ON_BEFORE_COMPLETE", 2, "ON_BEFORE_COMPLETE"));
    // The calls leave different entries in the different markers, so a mix-up between them would
    // show. Completing L13 opens L21 in G3, since G2 between them is empty.
    L("L12")->SetLock(false);  // played: L12 and G1
    L("L13")->SetVariables({{"b", "2"}, {"a", "1"}});
    L("L13")->SetIsComplete(true);  // completes L13, unlocks L21
    G("G1")->SetIsComplete(true);   // completes G1, unlocks G2
    // The markers come in a fixed order, levels before groups. The variables were set as b, a and
    // are written as a, b, because the map sorts them; this keeps the text the same for the same
    // state.
    EXPECT_EQ(Record().BuildSave(),
              "_config_:CFG||@lastCompleteLevel@:L13||@lastUnlockLevel@:L21||@lastPlayedLevel@:L12"
              "||@lastCompleteGroup@:G1||@lastUnlockGroup@:G2||@lastPlayedGroup@:G1"
              "||_level_:ID=L12;lock=False;complete=False|-|ID=L13;lock=False;complete=True;variables=a|@|1|$|b|@|2"
              "|-|ID=L21;lock=False;complete=False||_group_:ID=G1;lock=False;complete=True|-|ID=G2;lock=False;"
              "complete=False");
}

TEST_F(ProgressTest, SavedTextLoadsIntoAFreshCopyAndSavesTheSame) {
    Use(RulesCatalogue("ON_BEFORE_COMPLETE", 2, "ON_BEFORE_COMPLETE"));
    L("L12")->SetLock(false);
    L("L13")->SetVariables({{"Stars", "2"}, {"a", "1"}});
    L("L13")->SetIsComplete(true);
    G("G1")->SetIsComplete(true);
    const std::string text = Record().BuildSave();

    auto fresh = LevelConfig::FindActive();
    LevelConfigData data;
    data.LoadSave(text, *fresh);
    EXPECT_EQ(data.BuildSave(), text);
    auto l13 = LevelConfigExtension::FindLevelByID(*fresh, "L13");
    EXPECT_EQ(data.LastCompleteLevel, l13) << "the markers are the loaded catalogue's objects";
    EXPECT_TRUE(l13->IsComplete());
    EXPECT_FALSE(l13->Lock());
    EXPECT_EQ(l13->GetVariable("Stars"), "2");
    EXPECT_FALSE(LevelConfigExtension::FindGroupByID(*fresh, "G2")->Lock());
    EXPECT_TRUE(LevelConfigExtension::FindLevelByID(*fresh, "L22")->Lock())
        << "entries not in the text keep their state";
}

// Every variable a level accepts must come back from the text as it was,
// wherever it stands among the separators.
TEST_F(ProgressTest, EveryAcceptedVariableComesBackFromTheText) {
    using Vars = LM::Levels::VariableMap;
    // The tokens are pieces of the separators, alone or at the edge of a word. The keys "!" and
    // "~" sort before and after them, which places the token in the middle or at the end; only the
    // empty key sorts before "!". A last value "-" followed by the next entry would give
    // "|@|-|-|ID", where the first "|-|" begins one character too early.
    const std::string tokens[] = {"", "-", "$", "@", "-x", "x-", "$x", "x$", "@x", "a b", "3"};
    size_t accepted = 0;
    for (const std::string& t : tokens) {
        // t as a value between pairs, as a key after another, and both in the last pair.
        for (const Vars& vars : {Vars{{"!", t}, {"~", "1"}}, Vars{{"!", "1"}, {t, "2"}}, Vars{{"!", "1"}, {"~", t}}}) {
            SCOPED_TRACE("token '" + t + "'");
            // Starts from an untouched L11 for each combination, so that variables of the one
            // before cannot stay in the record.
            LevelManager::ResetForTests();
            Use(RulesCatalogue());
            try {
                L("L11")->SetVariables(vars);
            } catch (const std::invalid_argument&) {
                continue;  // refused: never reaches the text
            }
            ++accepted;
            // If the end of L11's variables were cut in the wrong place, this entry would be
            // damaged or lost, which the last check of the loop notices.
            L("L12")->AddVariable("Stars", "2");  // an entry after it
            const std::string text = Record().BuildSave();
            h.log().Clear();
            auto fresh = LevelConfig::FindActive();
            LevelConfigData data;
            data.LoadSave(text, *fresh);
            EXPECT_EQ(h.log().Count(LogLevel::Error), 0u) << text;
            EXPECT_EQ(LevelConfigExtension::FindLevelByID(*fresh, "L11")->Variables(), vars) << text;
            EXPECT_EQ(LevelConfigExtension::FindLevelByID(*fresh, "L12")->GetVariable("Stars"), "2") << text;
        }
    }
    // Eleven tokens in three places make 33 combinations, so at most 9 may be refused. Without
    // this bound, a setter that refused everything would pass the test.
    EXPECT_GE(accepted, 24u) << "only the few tokens that would fuse with a separator are refused";
}

TEST_F(ProgressTest, LoadingTwiceKeepsEachEntryOnceAndRefreshesTheState) {
    LevelConfig& config = Use(RulesCatalogue());
    LevelConfigData data;
    data.LoadSave(kExample, config);
    // Puts L11 at odds with the text. The second load has to overwrite the state even though the
    // record already lists the level.
    L("L11")->SetIsComplete(false);
    L("L11")->SetLock(true);
    data.LoadSave(kExample, config);
    ASSERT_EQ(data.Levels.size(), 2u);
    ASSERT_EQ(data.Groups.size(), 1u);
    EXPECT_TRUE(L("L11")->IsComplete());
    EXPECT_FALSE(L("L11")->Lock());
    EXPECT_EQ(data.BuildSave(), kExample);
}

TEST_F(ProgressTest, RestoringSetsTheFlagsWithoutRules) {
    LevelConfig& config = Use(RulesCatalogue());
    LevelConfigData data;
    // Completing L11 by its setter would open L12 and add both to the manager's record. Restoring
    // bypasses this, otherwise loading a save would count as playing it.
    data.LoadSave("_config_:CFG||_level_:ID=L11;lock=False;complete=True", config);
    EXPECT_TRUE(L("L11")->IsComplete());
    EXPECT_TRUE(L("L12")->Lock()) << "no rule runs";
    EXPECT_TRUE(Record().Levels.empty()) << "nothing is recorded in the manager's record";
    EXPECT_EQ(data.LastCompleteLevel, nullptr);
}

TEST_F(ProgressTest, FlagsReadInAnyLetterCaseWithBlanksAround) {
    LevelConfig& config = Use(RulesCatalogue());
    // The same level and group serve all cases, so each case has to overwrite what the one before
    // left. Both flags always differ within a case, which would show them being swapped.
    struct Case {
        const char* lock;
        const char* complete;
        bool lockValue, completeValue;
    } cases[] = {
        {"false", "TRUE", false, true},
        {" False ", "\ttrue\n", false, true},
        {"tRuE", "fAlSe", true, false},
        {"True", "False", true, false},
    };
    for (auto& c : cases) {
        LevelConfigData data;
        data.LoadSave(std::string("_config_:CFG||_level_:ID=L13;lock=") + c.lock + ";complete=" + c.complete +
                          "||_group_:ID=G3;lock=" + c.lock + ";complete=" + c.complete,
                      config);
        EXPECT_EQ(L("L13")->Lock(), c.lockValue) << c.lock;
        EXPECT_EQ(L("L13")->IsComplete(), c.completeValue) << c.complete;
        EXPECT_EQ(G("G3")->Lock(), c.lockValue) << c.lock;
        EXPECT_EQ(G("G3")->IsComplete(), c.completeValue) << c.complete;
    }
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

TEST_F(ProgressTest, ATextWithoutListsRestoresOnlyTheMarkers) {
    LevelConfig& config = Use(RulesCatalogue());
    LevelConfigData data;
    // The name OLD does not match the catalogue's CFG, and the markers are restored all the same.
    // They are resolved by ID in the catalogue passed in.
    data.LoadSave("_config_:OLD||@lastPlayedLevel@:L21||@lastUnlockGroup@:G3||@lastPlayedGroup@:G3", config);
    EXPECT_EQ(data.LastPlayedLevel, L("L21"));
    EXPECT_EQ(data.LastUnlockGroup, G("G3"));
    EXPECT_EQ(data.LastPlayedGroup, G("G3"));
    EXPECT_EQ(data.LastCompleteLevel, nullptr);
    EXPECT_TRUE(data.Levels.empty());
    EXPECT_TRUE(data.Groups.empty());
    EXPECT_TRUE(L("L21")->Lock()) << "a marker changes no state";
}

// An update removes or renames an entry, a rollback brings it back: its
// state is skipped on load and written back as it was, so nothing is lost.
TEST_F(ProgressTest, EntriesForIdsTheCatalogueNoLongerHasAreWrittenBackUnchanged) {
    const std::string gone = "ID=GONE3;lock=False;complete=True;variables=Stars|@|2";
    const std::string goneGroup = "ID=GONE4;lock=False;complete=False";
    const std::string text = "_config_:CFG||@lastCompleteLevel@:GONE1||@lastUnlockGroup@:GONE2||_level_:" + gone +
                             "|-|ID=L12;lock=False;complete=True||_group_:" + goneGroup +
                             "|-|ID=G3;lock=False;complete=False||_future_:x";
    Use(RulesCatalogue());
    LevelManager::LevelProgress();  // the record exists before the first change
    LevelConfigData data;
    data.LastCompleteLevel = L("L12");
    auto report = data.LoadSave(text, LevelManager::Config());
    EXPECT_TRUE(report.Complete());
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
    for (const char* id : {"'GONE1'", "'GONE2'", "'GONE3'", "'GONE4'"})
        EXPECT_TRUE(h.log().Contains(LogLevel::Warning, id)) << id;
    EXPECT_EQ(data.LastCompleteLevel, nullptr) << "a marker whose entry is gone becomes nothing";
    EXPECT_EQ(data.LastUnlockGroup, nullptr);
    ASSERT_EQ(data.Levels.size(), 1u);
    EXPECT_EQ(data.Levels[0], L("L12"));
    EXPECT_TRUE(L("L12")->IsComplete());
    ASSERT_EQ(data.Groups.size(), 1u);
    EXPECT_FALSE(G("G3")->Lock());

    // Saved again, the unknown entries, markers and sections are there as they were.
    data.LoadSave(text, LevelManager::Config());
    EXPECT_EQ(data.KeptLevels, std::vector<std::string>{gone}) << "once, however often it is loaded";
    data.LastPlayedLevel = L("L13");
    const std::string saved = data.BuildSave();
    EXPECT_EQ(saved,
              "_config_:CFG||@lastCompleteLevel@:GONE1||@lastPlayedLevel@:L13||@lastUnlockGroup@:GONE2||_level_:"
              "ID=L12;lock=False;complete=True|-|" +
                  gone + "||_group_:ID=G3;lock=False;complete=False|-|" + goneGroup + "||_future_:x");
    data.LastCompleteLevel = L("L11");
    EXPECT_NE(data.BuildSave().find("@lastCompleteLevel@:L11||"), std::string::npos) << "a marker set anew wins";

    // The catalogue of the earlier version has them again and restores them.
    json back = RulesCatalogue();
    back["Groups"][1]["Levels"].push_back(Entry("GONE3", "LEVEL"));
    back["Groups"][1]["Levels"].push_back(Entry("GONE1", "LEVEL"));
    back["Groups"].push_back(GroupOf("GONE4", "Old", 4, json::array(), true));
    back["Groups"].push_back(GroupOf("GONE2", "Old", 5, json::array(), true));
    LevelManager::ResetForTests();
    Use(back);
    LevelConfigData earlier;
    EXPECT_TRUE(earlier.LoadSave(saved, LevelManager::Config()).Complete());
    EXPECT_TRUE(L("GONE3")->IsComplete());
    EXPECT_EQ(L("GONE3")->GetVariable("Stars"), "2");
    EXPECT_EQ(earlier.LastCompleteLevel, L("GONE1"));
    EXPECT_EQ(earlier.LastUnlockGroup, G("GONE2"));
    EXPECT_FALSE(G("GONE4")->Lock());
    EXPECT_TRUE(earlier.KeptLevels.empty() && earlier.KeptGroups.empty() && earlier.KeptMarkers.empty());
}

// One flaw costs only the piece that holds it: the rest is read, the flaw is
// reported, and the whole text is kept under a backup key before anything
// can be written over it.
TEST_F(ProgressTest, ABrokenPieceIsSkippedAndEverythingElseIsRead) {
    const std::string l11 = "ID=L11;lock=False;complete=True;variables=Stars|@|3";
    const std::string l12 = "ID=L12;lock=False;complete=False";
    const std::string g3 = "ID=G3;lock=False;complete=False";
    const std::string head = "_config_:CFG||@lastCompleteLevel@:L11||@lastPlayedGroup@:G3";
    auto text = [&](const std::string& levelsBetween, const std::string& groupsBetween, const std::string& extra) {
        return head + extra + "||_level_:" + l11 + levelsBetween + "|-|" + l12 + "||_group_:" + g3 + groupsBetween;
    };
    struct Case {
        std::string text;
        const char* piece;  // named in the report
    } cases[] = {
        {text("", "", "||garbage"), "'garbage'"},
        {text("", "", "||"), "piece ''"},
        {text("", "", "") + "||_level_:ID=L13;lock=False;complete=True", "'_level_' is there twice"},
        {text("|-|ID=L13;lock;complete=True", "", ""), "'lock'"},
        {text("|-|ID=L13;lock=maybe;complete=True", "", ""), "'maybe'"},
        {text("|-|ID=L13;lock=False;complete=Yes", "", ""), "'Yes'"},
        {text("|-|ID=L13;lock=False", "", ""), "no 'complete'"},
        {text("|-|ID=L13;lock=False;complete=True;variables=Stars", "", ""), "'Stars'"},
        {text("|-|ID=L13;lock=False;lock=True;complete=True", "", ""), "field 'lock' twice"},
        {text("|-|ID=L13;lock=False;complete=True=x", "", ""), "second '='"},
        // A lone "$" the setter refuses: the reader refuses it by the same rule.
        {text("|-|ID=L13;lock=False;complete=True;variables=Stars|@|$", "", ""), "'Stars|@|$'"},
        {text("", "|-|ID=G2;lock=False;complete=Nope", ""), "'Nope'"},
        {text("", ":junk", ""), "second ':'"},
        {text("|-|ID=L13;lock=False;complete=True;variables=a|@|1|$|a|@|2", "", ""), "variable 'a' twice"},
        // Pieces that could not stand again beside the others when written back.
        {text("|-|ID=GO|NE;lock=False;complete=True", "", ""), "holds one of"},
        {text("", "|-|ID=G2;lock=False;complete=False;variables=x|", ""), "holds one of"},
        {text("", "", "") + "||@lastUnlockLevel@:x|y", "names 'x|y'"},
        {text("", "", "") + "||_future_:a:b", "second ':'"},
        {text("", "", "") + "||_future_:x|", "ends with '|'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::RestartGame();
        Use(RulesCatalogue());
        SaveManager::Instance().Init();
        auto& progress = LevelManager::LevelProgress();
        SaveManager::Instance().SaveVariable(c.text, progress.SaveKey());
        h.log().Clear();

        auto report = progress.Load();
        ASSERT_EQ(report.unread.size(), 1u);
        EXPECT_NE(report.unread[0].find(c.piece), std::string::npos) << report.unread[0];
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, c.piece));

        EXPECT_TRUE(L("L11")->IsComplete());
        EXPECT_EQ(L("L11")->GetVariable("Stars"), "3");
        EXPECT_FALSE(L("L12")->Lock()) << "read past the flaw";
        EXPECT_FALSE(G("G3")->Lock());
        EXPECT_TRUE(L("L13")->Lock()) << "the broken entry changes nothing";
        EXPECT_FALSE(L("L13")->IsComplete());
        EXPECT_TRUE(G("G2")->Lock());
        auto record = Record();
        EXPECT_EQ(record.LastCompleteLevel, L("L11"));
        EXPECT_EQ(record.LastPlayedGroup, G("G3"));
        EXPECT_EQ(record.Levels.size(), 2u);
        EXPECT_TRUE(record.KeptLevels.empty() && record.KeptGroups.empty() && record.KeptSections.empty() &&
                    record.KeptMarkers.empty())
            << "a broken piece lives on in the backup only";

        const std::string backup = progress.BackupKey(c.text);
        EXPECT_EQ(backup.rfind(progress.SaveKey() + ".unreadable-", 0), 0u) << backup;
        EXPECT_EQ(SaveManager::Instance().LoadVariable(backup), c.text) << "kept as it was";
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "kept it as it was under '" + backup + "'"));
    }
}

// The player's example: four levels saved, the second with a flag that does
// not read. After one more win the stored progress still holds every level,
// the world unlock and the markers, and the original text is kept.
// What a read keeps (unknown sections, markers and entries) is written back
// so that it reads the same again, whatever the text held.
TEST_F(ProgressTest, WhatAReadKeepsWritesBackAsItReads) {
    Use(RulesCatalogue());
    for (const char* text : {"|:||:|", ":|:", "_config_:CFG||future:x|||@lastUnlockGroup@:G9||z:a|-|b",
                             "_config_:CFG||_level_:ID=gone;lock=False;complete=True;extra=|", ":%;||",
                             "a:%;||b:;%||c:%;%d||e:%=%||_config_:CFG", ";%f:g%;||_config_:CFG||h:i%;",
                             "_config_:CFG||_level_:ID=L11;lock=False;complete=True;new=|-|ID=L12;a=;lock=True;"
                             "complete=False"}) {
        SCOPED_TRACE(text);
        LevelConfigData first;
        first.LoadSave(text, *LevelConfig::FindActive());
        const std::string written = first.BuildSave();
        LevelConfigData second;
        auto report = second.LoadSave(written, *LevelConfig::FindActive());
        EXPECT_TRUE(report.Complete()) << written;
        EXPECT_EQ(second.BuildSave(), written);
        EXPECT_EQ(SaveText::Refusal(SaveText::Part::Value, written), "") << "the save store takes " << written;
    }
}

// A newer version's section whose value ends in "%;" (the save store's
// separator starts with "%;") was kept at the end of the text, which the
// store then refused at every save: wins showed and were never stored.
TEST_F(ProgressTest, AKeptSectionEndingInTheStoresSeparatorNeverStopsASave) {
    const std::string text = "_future_:x%;||_config_:CFG";
    Use(RulesCatalogue());
    SaveManager::Instance().Init();
    auto& progress = LevelManager::LevelProgress();
    SaveManager::Instance().SaveVariable(text, progress.SaveKey());
    ASSERT_TRUE(SaveManager::Instance().Commit());

    NewRun();
    EXPECT_TRUE(LevelManager::LevelProgress().Load().Complete());
    L("L11")->SetIsComplete(true);
    LevelManager::LevelProgress().Save();
    ASSERT_TRUE(SaveManager::Instance().Commit());
    EXPECT_TRUE(SaveManager::Instance().Health().Saving()) << SaveManager::Instance().Health().Detail();

    NewRun();
    const std::string stored = SaveManager::Instance().LoadVariable(LevelManager::LevelProgress().SaveKey());
    EXPECT_NE(stored.find("ID=L11;lock=False;complete=True"), std::string::npos) << stored;
    EXPECT_EQ(stored.rfind("_future_:x%;||", 0), 0u) << "kept, before the sections that follow it: " << stored;
}

// A section the store could take nowhere in the text (a ";%" at its start
// and a "%;" at its end) is not kept in it: it is reported, and the whole
// original goes to the backup key, so nothing is lost.
TEST_F(ProgressTest, ASectionTheStoreCouldNotTakeAnywhereLivesOnInTheBackup) {
    const std::string text = "_config_:CFG||;%a:b%;||_level_:ID=L11;lock=False;complete=True";
    Use(RulesCatalogue());
    SaveManager::Instance().Init();
    auto& progress = LevelManager::LevelProgress();
    SaveManager::Instance().SaveVariable(text, progress.SaveKey());
    auto report = progress.Load();
    ASSERT_EQ(report.unread.size(), 1u);
    EXPECT_NE(report.unread[0].find("';%a:b%;'"), std::string::npos) << report.unread[0];
    EXPECT_EQ(SaveManager::Instance().LoadVariable(progress.BackupKey(text)), text);
    progress.Save();
    EXPECT_TRUE(SaveManager::Instance().Commit());
    EXPECT_TRUE(SaveManager::Instance().Health().Saving());
}

// Fields a newer version adds to an entry are kept with it, in their order,
// so that an update or a rollback loses nothing.
TEST_F(ProgressTest, FieldsANewerVersionAddedToAnEntryAreKeptInOrder) {
    const std::string text =
        "_config_:CFG||_level_:ID=L11;future=x;lock=False;complete=True;variables=Stars|@|3;z=1|-|"
        "ID=GONE;lock=False;complete=True;w=2||_group_:ID=G1;lock=False;complete=False;g=";
    Use(RulesCatalogue());
    LevelConfigData data;
    EXPECT_TRUE(data.LoadSave(text, LevelManager::Config()).Complete());
    EXPECT_EQ(L("L11")->GetVariable("Stars"), "3");
    const std::string written = data.BuildSave();
    EXPECT_EQ(written,
              "_config_:CFG||_level_:ID=L11;lock=False;complete=True;variables=Stars|@|3;future=x;z=1|-|"
              "ID=GONE;lock=False;complete=True;w=2||_group_:ID=G1;lock=False;complete=False;g=");
    LevelConfigData again;
    EXPECT_TRUE(again.LoadSave(written, LevelManager::Config()).Complete());
    EXPECT_EQ(again.BuildSave(), written);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

// An update may add a level after one the player has completed, or a world
// after the last one: the save keeps them locked (it never held them), and
// nothing the player can do would open them but replaying the level before.
// Loading opens what the catalogue's rule opens after a complete level, with
// the group that holds it.
TEST_F(ProgressTest, LevelsAnUpdateAddedAfterCompleteOnesOpenWhenTheProgressLoads) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> open;  // besides the catalogue's own L11
        std::vector<std::string> openGroups;
        const char* lastUnlock;
    } cases[] = {
        {"a level after a complete one", "_config_:CFG||_level_:ID=L11;lock=False;complete=True", {"L12"}, {}, "L12"},
        {"a world after the last complete level",
         "_config_:CFG||@lastUnlockLevel@:L13||_level_:ID=L11;lock=False;complete=True|-|ID=L12;lock=False;complete="
         "True|-|ID=L13;lock=False;complete=True||_group_:ID=G1;lock=False;complete=True",
         {"L12", "L13", "L21"},
         {"G3"},
         "L21"},
        {"what is open already stays as it was",
         "_config_:CFG||@lastUnlockLevel@:L12||_level_:ID=L11;lock=False;complete=True|-|ID=L12;lock=False;complete="
         "False",
         {"L12"},
         {},
         "L12"},
        {"nothing complete, nothing opens", "_config_:CFG||_level_:ID=L11;lock=False;complete=False", {}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::RestartGame();
        Use(RulesCatalogue());
        SaveManager::Instance().Init();
        SaveManager::Instance().SaveVariable(c.text, LevelManager::LevelProgress().SaveKey());
        EXPECT_TRUE(LevelManager::LevelProgress().Load().Complete());
        std::vector<std::string> open;
        for (const char* id : {"L12", "L13", "L21", "L22"})
            if (!L(id)->Lock()) open.push_back(id);
        EXPECT_EQ(open, c.open);
        std::vector<std::string> openGroups;
        for (const char* id : {"G2", "G3"})
            if (!G(id)->Lock()) openGroups.push_back(id);
        EXPECT_EQ(openGroups, c.openGroups);
        auto record = Record();
        EXPECT_EQ(record.LastUnlockLevel, c.lastUnlock ? L(c.lastUnlock) : nullptr);
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
    }
}

TEST_F(ProgressTest, OneMoreWinAfterAPartialReadShrinksNothing) {
    const std::string text =
        "_config_:CFG||@lastCompleteLevel@:L12||@lastUnlockLevel@:L13||@lastPlayedLevel@:L12||@lastUnlockGroup@:G3"
        "||@lastPlayedGroup@:G1||_level_:ID=L11;lock=False;complete=True;variables=Stars|@|3|-|"
        "ID=E1;lock=False;complete=Yes|-|ID=L12;lock=False;complete=True;variables=Stars|@|2|-|"
        "ID=L13;lock=False;complete=False||_group_:ID=G1;lock=False;complete=False|-|ID=G3;lock=False;complete=False";
    Use(RulesCatalogue());
    SaveManager::Instance().Init();
    auto& progress = LevelManager::LevelProgress();
    SaveManager::Instance().SaveVariable(text, progress.SaveKey());
    ASSERT_TRUE(SaveManager::Instance().Commit());

    // A new run: load, win L13, save and commit as the level does.
    NewRun();
    LevelManager::LevelProgress().Load();
    L("L13")->AddVariable("Stars", "1");
    L("L13")->SetIsComplete(true);
    LevelManager::LevelProgress().Save();
    ASSERT_TRUE(SaveManager::Instance().Commit());

    NewRun();
    const std::string stored = SaveManager::Instance().LoadVariable(LevelManager::LevelProgress().SaveKey());
    for (const char* kept :
         {"ID=L11;lock=False;complete=True;variables=Stars|@|3", "ID=L12;lock=False;complete=True;variables=Stars|@|2",
          "ID=L13;lock=False;complete=True;variables=Stars|@|1", "ID=G3;lock=False;complete=False",
          "@lastUnlockGroup@:G3", "@lastPlayedLevel@:L12", "@lastPlayedGroup@:G1"})
        EXPECT_NE(stored.find(kept), std::string::npos) << kept << " in " << stored;
    EXPECT_EQ(SaveManager::Instance().LoadVariable(LevelManager::LevelProgress().BackupKey(text)), text);
    h.log().Clear();
    EXPECT_TRUE(LevelManager::LevelProgress().Load().Complete()) << "the rebuilt text reads whole";
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

// The second group is G1 and its first level L11, so the level markers go to the entry after it,
// E1, and the group markers to G1. Only these four are set: the lists stay empty and the locks as
// they were.
TEST_F(ProgressTest, WithNothingSavedTheMarkersPointPastTheFirstLevelOfTheSecondGroup) {
    Use(RulesCatalogue());
    LevelManager::LevelProgress().Load();  // the save store is not ready: nothing saved
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "The current configuration has no save data."));
    auto record = Record();
    EXPECT_EQ(record.LastCompleteLevel, L("E1")) << "the entry after L11, whatever its type";
    EXPECT_EQ(record.LastUnlockLevel, L("E1"));
    EXPECT_EQ(record.LastCompleteGroup, G("G1"));
    EXPECT_EQ(record.LastUnlockGroup, G("G1"));
    EXPECT_EQ(record.LastPlayedLevel, nullptr);
    EXPECT_EQ(record.LastPlayedGroup, nullptr);
    EXPECT_TRUE(record.Levels.empty());
    EXPECT_TRUE(record.Groups.empty());
    EXPECT_TRUE(L("E1")->Lock()) << "no flag changes";
}

TEST_F(ProgressTest, DefaultsOnACatalogueTooSmallForThemLeaveTheMarkersEmpty) {
    // Each catalogue fails at a different point: there is no second group, the second group is
    // empty, or it has a single level with none after it. The lookup must not run past the end in
    // any of them.
    const char* catalogues[] = {
        R"({"Groups": [{"ID": "A", "Levels": [{"ID": "a1"}, {"ID": "a2"}]}]})",
        R"({"Groups": [{"ID": "A", "Levels": [{"ID": "a1"}]}, {"ID": "B"}, {"ID": "C", "Levels": [{"ID": "c1"}]}]})",
        R"({"Groups": [{"ID": "A", "Levels": [{"ID": "a1"}]}, {"ID": "B", "Levels": [{"ID": "b1"}]}]})",
    };
    // Declared before the progress objects, whose backend refers to it.
    std::map<std::string, std::string> store;
    for (const char* text : catalogues) {
        h.log().Clear();
        ProgressProbe progress(LevelConfig::FromJson(text, "small"), std::make_unique<MemoryBackend>(store));
        progress.BuildDefaultConfig();
        // The missing entry is reported once for the whole attempt. The markers are set together
        // or not at all, which the check below confirms.
        EXPECT_EQ(h.log().Count(LogLevel::Warning), 1u) << text;
        auto data = progress.ConfigData();
        EXPECT_FALSE(data.LastCompleteLevel || data.LastUnlockLevel || data.LastCompleteGroup || data.LastUnlockGroup)
            << text;
    }
}

TEST_F(ProgressTest, ProgressGoesThroughTheSaveStore) {
    PlayTheExample();
    auto& progress = LevelManager::LevelProgress();
    EXPECT_EQ(progress.SaveKey(), "__LevelManagerData__:CFG");
    progress.Save();  // the store is not ready: dropped
    SaveManager::Instance().Init();
    EXPECT_FALSE(SaveManager::Instance().VariableExist(progress.SaveKey()));

    progress.Save();
    EXPECT_EQ(SaveManager::Instance().LoadVariable("__LevelManagerData__:CFG"), kExample);
    ASSERT_TRUE(SaveManager::Instance().Commit());

    // A new run: a new store reads the committed entry, a new manager loads it.
    NewRun();
    LevelManager::LevelProgress().Load();
    EXPECT_EQ(Record().BuildSave(), kExample);
    EXPECT_EQ(L("L11")->GetVariable("Stars"), "3");
    EXPECT_FALSE(L("L12")->Lock());
    EXPECT_FALSE(h.log().Contains(LogLevel::Warning, "no save data"));
}

TEST_F(ProgressTest, AnyBackendServes) {
    PlayTheExample();
    // This progress object has its own copy of the catalogue and an empty record. The wins played
    // above went to the manager's record, so only the config section is written.
    auto config = LevelConfig::FindActive();
    LevelProgress progress(config, std::make_unique<LM::Progress::Save::PreferencesBackend>());
    progress.Save();
    // The key has the same form as with the save store, since LevelProgress builds it and the
    // backend only stores text under it.
    EXPECT_EQ(engine::Prefs::GetString("__LevelManagerData__:CFG"), "_config_:CFG");
}

}  // namespace
}  // namespace catalogue_test
