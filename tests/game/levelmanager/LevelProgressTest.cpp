#include <map>

#include "engine/core/Prefs.h"
#include "game/levelmanager/PreferencesBackend.h"
#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

using engine::LogLevel;
using LM::Progress::LevelProgress;
using LM::Progress::Data::LevelConfigData;

const std::string kExample =
    "_config_:CFG||@lastCompleteLevel@:L11||@lastUnlockLevel@:L12||@lastUnlockGroup@:G2||_level_:ID=L11;lock=False;"
    "complete=True;variables=Stars|@|3|-|ID=L12;lock=False;complete=False||_group_:ID=G2;lock=False;complete=False";

// A save backend in memory.
class MemoryBackend : public LM::Progress::Save::ISaveBackend {
public:
    explicit MemoryBackend(std::map<std::string, std::string>& store) : store_(store) {}
    void Save(const std::string& key, const std::string& text) override { store_[key] = text; }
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
};

TEST_F(ProgressTest, TheExampleStateGivesTheExampleText) {
    PlayTheExample();
    EXPECT_EQ(Record().BuildSave(), kExample);
}

TEST_F(ProgressTest, AnEmptyRecordIsTheConfigSectionAlone) {
    Use(RulesCatalogue());
    EXPECT_EQ(Record().BuildSave(), "_config_:CFG");
    LevelConfigData empty;
    empty.Levels.push_back(L("L13"));
    EXPECT_EQ(empty.BuildSave(), "_config_:CFG||_level_:ID=L13;lock=True;complete=False");
}

TEST_F(ProgressTest, EveryMarkerAndSeveralVariablesInTheirOrder) {
    Use(RulesCatalogue("ON_BEFORE_COMPLETE", 2, "ON_BEFORE_COMPLETE"));
    L("L12")->SetLock(false);  // played: L12 and G1
    L("L13")->SetVariables({{"b", "2"}, {"a", "1"}});
    L("L13")->SetIsComplete(true);  // completes L13, unlocks L21
    G("G1")->SetIsComplete(true);   // completes G1, unlocks G2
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
    EXPECT_TRUE(LevelConfigExtension::FindLevelByID(*fresh, "L22")->Lock()) << "entries not in the text keep their state";
}

// Every variable a level accepts must come back from the text as it was,
// wherever it stands among the separators.
TEST_F(ProgressTest, EveryAcceptedVariableComesBackFromTheText) {
    using Vars = LM::Levels::VariableMap;
    const std::string tokens[] = {"", "-", "$", "@", "-x", "x-", "$x", "x$", "@x", "a b", "3"};
    size_t accepted = 0;
    for (const std::string& t : tokens) {
        // t as a value between pairs, as a key after another, and both in the last pair.
        for (const Vars& vars : {Vars{{"!", t}, {"~", "1"}}, Vars{{"!", "1"}, {t, "2"}}, Vars{{"!", "1"}, {"~", t}}}) {
            SCOPED_TRACE("token '" + t + "'");
            LevelManager::ResetForTests();
            Use(RulesCatalogue());
            try {
                L("L11")->SetVariables(vars);
            } catch (const std::invalid_argument&) {
                continue;  // refused: never reaches the text
            }
            ++accepted;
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
    EXPECT_GE(accepted, 24u) << "only the few tokens that would fuse with a separator are refused";
}

TEST_F(ProgressTest, LoadingTwiceKeepsEachEntryOnceAndRefreshesTheState) {
    LevelConfig& config = Use(RulesCatalogue());
    LevelConfigData data;
    data.LoadSave(kExample, config);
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
    data.LoadSave("_config_:CFG||_level_:ID=L11;lock=False;complete=True", config);
    EXPECT_TRUE(L("L11")->IsComplete());
    EXPECT_TRUE(L("L12")->Lock()) << "no rule runs";
    EXPECT_TRUE(Record().Levels.empty()) << "nothing is recorded in the manager's record";
    EXPECT_EQ(data.LastCompleteLevel, nullptr);
}

TEST_F(ProgressTest, FlagsReadInAnyLetterCaseWithBlanksAround) {
    LevelConfig& config = Use(RulesCatalogue());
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
    data.LoadSave("_config_:OLD||@lastPlayedLevel@:L21||@lastUnlockGroup@:G3||@lastPlayedGroup@:G3", config);
    EXPECT_EQ(data.LastPlayedLevel, L("L21"));
    EXPECT_EQ(data.LastUnlockGroup, G("G3"));
    EXPECT_EQ(data.LastPlayedGroup, G("G3"));
    EXPECT_EQ(data.LastCompleteLevel, nullptr);
    EXPECT_TRUE(data.Levels.empty());
    EXPECT_TRUE(data.Groups.empty());
    EXPECT_TRUE(L("L21")->Lock()) << "a marker changes no state";
}

TEST_F(ProgressTest, AnIdTheCatalogueNoLongerHasIsSkippedWithAWarning) {
    LevelConfig& config = Use(RulesCatalogue());
    LevelConfigData data;
    data.LastCompleteLevel = L("L12");
    data.LoadSave("_config_:CFG||@lastCompleteLevel@:GONE1||@lastUnlockGroup@:GONE2||_level_:ID=GONE3;lock=False;"
                  "complete=True|-|ID=L12;lock=False;complete=True||_group_:ID=GONE4;lock=False;complete=False|-|"
                  "ID=G3;lock=False;complete=False",
                  config);
    for (const char* id : {"'GONE1'", "'GONE2'", "'GONE3'", "'GONE4'"})
        EXPECT_TRUE(h.log().Contains(LogLevel::Warning, id)) << id;
    EXPECT_EQ(data.LastCompleteLevel, nullptr) << "a marker whose entry is gone becomes nothing";
    EXPECT_EQ(data.LastUnlockGroup, nullptr);
    ASSERT_EQ(data.Levels.size(), 1u);
    EXPECT_EQ(data.Levels[0], L("L12"));
    EXPECT_TRUE(L("L12")->IsComplete());
    ASSERT_EQ(data.Groups.size(), 1u);
    EXPECT_FALSE(G("G3")->Lock());
}

TEST_F(ProgressTest, ABrokenTextIsReportedAndWhatCameBeforeIsKept) {
    const std::string good = "ID=L11;lock=False;complete=True;variables=Stars|@|3";
    struct Case {
        std::string text;
        const char* piece;      // named in the error
        size_t levelsRestored;  // entries before the broken one
    } cases[] = {
        {"_config_:CFG||garbage||_level_:" + good, "'garbage'", 0},
        {"_config_:CFG||||_level_:" + good, "piece ''", 0},
        {"_config_:CFG||_level_:" + good + "||_level_:" + good, "'_level_' is there twice", 0},
        {"_config_:CFG||_level_:" + good + "|-|ID=L12;lock;complete=False", "'lock'", 1},
        {"_config_:CFG||_level_:" + good + "|-|ID=L12;lock=maybe;complete=False", "'maybe'", 1},
        {"_config_:CFG||_level_:" + good + "|-|ID=L12;lock=False", "no 'complete'", 1},
        {"_config_:CFG||_level_:" + good + "|-|ID=L12;lock=False;complete=False;variables=Stars", "'Stars'", 1},
        {"_config_:CFG||_level_:" + good + "|-|ID=L12;lock=False;lock=True;complete=False", "field 'lock' twice", 1},
        {"_config_:CFG||_level_:" + good + "||_group_:ID=G3;lock=False;complete=Nope", "'Nope'", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        LevelManager::ResetForTests();
        Use(RulesCatalogue());
        h.log().Clear();
        LevelConfigData data;
        data.LoadSave(c.text, LevelManager::Config());
        ASSERT_EQ(h.log().Count(LogLevel::Error), 1u);
        EXPECT_NE(h.log().Entries().back().message.find(c.piece), std::string::npos) << h.log().Entries().back().message;
        EXPECT_EQ(data.Levels.size(), c.levelsRestored);
        EXPECT_EQ(L("L11")->IsComplete(), c.levelsRestored > 0);
        EXPECT_TRUE(L("L12")->Lock()) << "the broken entry changes nothing";
        EXPECT_TRUE(G("G3")->Lock());
    }
}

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
    const char* catalogues[] = {
        R"({"Groups": [{"ID": "A", "Levels": [{"ID": "a1"}, {"ID": "a2"}]}]})",
        R"({"Groups": [{"ID": "A", "Levels": [{"ID": "a1"}]}, {"ID": "B"}, {"ID": "C", "Levels": [{"ID": "c1"}]}]})",
        R"({"Groups": [{"ID": "A", "Levels": [{"ID": "a1"}]}, {"ID": "B", "Levels": [{"ID": "b1"}]}]})",
    };
    std::map<std::string, std::string> store;
    for (const char* text : catalogues) {
        h.log().Clear();
        ProgressProbe progress(LevelConfig::FromJson(text, "small"), std::make_unique<MemoryBackend>(store));
        progress.BuildDefaultConfig();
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
    SaveManager::ResetForTests();
    LevelManager::ResetForTests();
    SaveManager::Instance().Init();
    LevelManager::LevelProgress().Load();
    EXPECT_EQ(Record().BuildSave(), kExample);
    EXPECT_EQ(L("L11")->GetVariable("Stars"), "3");
    EXPECT_FALSE(L("L12")->Lock());
    EXPECT_FALSE(h.log().Contains(LogLevel::Warning, "no save data"));
}

TEST_F(ProgressTest, AnyBackendServes) {
    PlayTheExample();
    auto config = LevelConfig::FindActive();
    LevelProgress progress(config, std::make_unique<LM::Progress::Save::PreferencesBackend>());
    progress.Save();
    EXPECT_EQ(engine::Prefs::GetString("__LevelManagerData__:CFG"), "_config_:CFG");
}

}  // namespace
}  // namespace catalogue_test
