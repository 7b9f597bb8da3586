// Dispatching events: which achievements listen, in what order, what their
// conditions read from the catalogue, and how often each is sent.
#include "game/achievements/MovesAchievement.h"
#include "tests/game/achievements/AchievementFixture.h"

namespace achievements_test {
namespace {

using engine::LogLevel;

// Runs twice: first with an empty asset folder, then with one asset whose IsActive is false. Both
// leave the manager without a configuration, so each of the two dispatches logs its own error and
// Config() stays null.
TEST_F(AchievementTest, WithoutAnActiveAssetEveryDispatchLogsTheError) {
    for (bool withInactive : {false, true}) {
        SCOPED_TRACE(withInactive ? "an inactive asset" : "no asset");
        if (withInactive) WriteAsset("a.json", Config({Moves("m")}, false));
        Fresh();
        // Cleared after Fresh, so the count of two below covers the dispatches alone and nothing
        // logged while the managers were made.
        h.log().Clear();
        EXPECT_EQ(Dispatch("MaxMoves"), Sent{});
        EXPECT_EQ(Dispatch("LevelComplete"), Sent{});
        EXPECT_EQ(h.log().Count(LogLevel::Error), 2u);
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "No Achievemento Configuration Asset found."));
        EXPECT_EQ(AchievementManager::Instance().Config(), nullptr);
    }
}

// a.json sorts first but is inactive, and c.json is written before b.json. Taking the first file,
// or the first active one written, would therefore give a different answer from the expected
// from-b.
TEST_F(AchievementTest, TheFirstActiveAssetInFileNameOrderIsUsed) {
    WriteAsset("a.json", Config({Moves("from-a")}, false));
    WriteAsset("c.json", Config({Moves("from-c")}));
    WriteAsset("b.json", Config({Moves("from-b")}));
    EXPECT_EQ(Dispatch("MaxMoves"), Sent{"from-b@100"});
}

// The kinds are mixed in the list, so m1 and m2 have others between them and must still come out
// in list order. The level and star lists are empty, which leaves their conditions nothing to fail
// on: what is sent depends on the event name alone.
TEST_F(AchievementTest, OnlyListenersOfTheExactEventAreSentInListOrder) {
    WriteAsset("a.json", Config({Moves("m1"), Level("l1", "One", {}), Stars("s1", "One", {}), Moves("m2"),
                                 Level("l2", "Many", {})}));
    EXPECT_EQ(Dispatch("MaxMoves"), (Sent{"m1@100", "m2@100"}));
    EXPECT_EQ(Dispatch("LevelComplete"), (Sent{"l1@100", "l2@100"}));
    EXPECT_EQ(Dispatch("StarComplete"), Sent{"s1@100"});
    // Near misses of the real names: other case, stray spaces, the empty name and a longer word.
    // Names are compared exactly, so none of them reaches a listener.
    for (const char* name : {"maxmoves", "MAXMOVES", "MaxMoves ", " MaxMoves", "", "Max Moves", "LevelCompleted"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Dispatch(name), Sent{});
    }
}

TEST_F(AchievementTest, ConditionsOverTheCatalogue) {
    // How the catalogue is left before the dispatch.
    struct State {
        // IDs marked complete before the dispatch. They must be in the fixture's catalogue,
        // because L throws on an ID it lacks.
        std::vector<std::string> complete;
        // Pairs of level ID and the text stored as its Stars variable; the count is kept as a
        // string, not as a number.
        std::vector<std::pair<std::string, std::string>> stars;
    };
    struct Case {
        const char* name;
        json achievement;
        const char* event;
        State state;
        // True expects exactly x@100, false expects that nothing is sent.
        bool sent;
    } cases[] = {
        {"one complete level", Level("x", "One", {"L11"}), "LevelComplete", {{"L11"}, {}}, true},
        {"one level not complete", Level("x", "One", {"L11"}), "LevelComplete", {{"L12"}, {}}, false},
        {"an ID the catalogue lacks", Level("x", "One", {"NOPE"}), "LevelComplete", {{"L11"}, {}}, false},
        {"many, one missing", Level("x", "Many", {"L11", "L12"}), "LevelComplete", {{"L11"}, {}}, false},
        {"many, all complete", Level("x", "Many", {"L11", "L12"}), "LevelComplete", {{"L11", "L12"}, {}}, true},
        {"an empty list", Level("x", "Many", {}), "LevelComplete", {{}, {}}, true},
        {"all playable levels", Level("x", "All", {}), "LevelComplete", {{"L11", "L12", "L21"}, {}}, true},
        {"all but one", Level("x", "All", {}), "LevelComplete", {{"L11", "L12", "E1"}, {}}, false},
        // Extras and screens are not levels of the game.
        {"all ignores extras", Level("x", "All", {"NOPE"}), "LevelComplete", {{"L11", "L12", "L21"}, {}}, true},
        {"three stars", Stars("x", "One", {"L11"}), "StarComplete", {{}, {{"L11", "3"}}}, true},
        {"two stars", Stars("x", "One", {"L11"}), "StarComplete", {{}, {{"L11", "2"}}}, false},
        {"no stars", Stars("x", "One", {"L11"}), "StarComplete", {{"L11"}, {}}, false},
        {"stars on an ID the catalogue lacks", Stars("x", "One", {"NOPE"}), "StarComplete", {{}, {}}, false},
        {"the authored star count is not read",
         Stars("x", "One", {"L11"}, 1),
         "StarComplete",
         {{}, {{"L11", "2"}}},
         false},
        {"the authored star count is not read (3)",
         Stars("x", "One", {"L11"}, 9),
         "StarComplete",
         {{}, {{"L11", "3"}}},
         true},
        {"stars everywhere",
         Stars("x", "All", {}),
         "StarComplete",
         {{}, {{"L11", "3"}, {"L12", "3"}, {"L21", "3"}, {"E1", "1"}}},
         true},
        {"stars everywhere but one",
         Stars("x", "All", {}),
         "StarComplete",
         {{}, {{"L11", "3"}, {"L12", "2"}, {"L21", "3"}}},
         false},
        {"stars are not completion", Level("x", "One", {"L11"}), "LevelComplete", {{}, {{"L11", "3"}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset("a.json", Config({c.achievement}));
        // Each case overwrites the same a.json, so the managers are made again to read it and to
        // forget that x was sent in the case before. The state is set only after this, since Fresh
        // also restarts the game whose catalogue holds it.
        Fresh();
        for (const auto& id : c.state.complete) L(id)->SetIsComplete(true);
        for (const auto& [id, stars] : c.state.stars) L(id)->AddVariable("Stars", stars);
        EXPECT_EQ(Dispatch(c.event), c.sent ? Sent{"x@100"} : Sent{});
    }
}

TEST_F(AchievementTest, StarsThatAreNotANumberCountAsNoneWithAWarning) {
    WriteAsset("a.json", Config({Stars("one", "One", {"L11"}), Stars("all", "All", {}), Moves("after")}));
    // A word, a fraction, a leading space, a trailing letter, and a number of digits only that is
    // too large for a 32-bit int. Reading the leading digits alone would wrongly accept 3.0 and 3x
    // as three stars.
    for (const char* stored : {"three", "3.0", " 3", "3x", "99999999999"}) {
        SCOPED_TRACE(stored);
        Fresh();
        h.log().Clear();
        L("L11")->AddVariable("Stars", stored);
        EXPECT_EQ(Dispatch("StarComplete"), Sent{});
        EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "not a whole number"));
        // The unreadable text is handled while the stars are read: it costs a warning and does not
        // surface as a failed condition, which would be logged as an error.
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
        // The dispatch went on to the achievements after them.
        EXPECT_EQ(Dispatch("MaxMoves"), Sent{"after@100"});
    }
}

// Level and star achievements are marked complete once sent and then skipped, while a moves
// achievement goes out each time its event comes. Over two runs of three wins, moves is sent six
// times and the other two twice each.
TEST_F(AchievementTest, MovesAreSentOnEveryWinOthersOncePerRun) {
    WriteAsset("a.json", Config({Moves("moves"), Level("level", "One", {"L11"}), Stars("stars", "One", {"L11"})}));
    Fresh();
    L("L11")->SetIsComplete(true);
    L("L11")->AddVariable("Stars", "3");
    // The reset at the end of a run renews the manager only. L11 stays complete with its three
    // stars, so the second run sends level and stars again at its first win.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        for (int win = 0; win < 3; ++win) {
            EXPECT_EQ(Dispatch("MaxMoves"), Sent{"moves@100"});
            EXPECT_EQ(Dispatch("StarComplete"), win == 0 ? Sent{"stars@100"} : Sent{});
            EXPECT_EQ(Dispatch("LevelComplete"), win == 0 ? Sent{"level@100"} : Sent{});
        }
        // The next run of the game starts with every flag clear again.
        AchievementManager::ResetForTests();
    }
}

// A failed check must leave the achievement open. With L11 alone nothing is sent; once L12 is
// complete too, the next event sends w1, and the one after that sends nothing because w1 is now
// marked.
TEST_F(AchievementTest, AConditionThatFailsIsTriedAgainAtTheNextEvent) {
    WriteAsset("a.json", Config({Level("w1", "Many", {"L11", "L12"})}));
    Fresh();
    L("L11")->SetIsComplete(true);
    EXPECT_EQ(Dispatch("LevelComplete"), Sent{});
    L("L12")->SetIsComplete(true);
    EXPECT_EQ(Dispatch("LevelComplete"), Sent{"w1@100"});
    EXPECT_EQ(Dispatch("LevelComplete"), Sent{});
}

// The recorder cuts the progress to a whole number, so 25.5 reads as 25, and it would append +cb
// if a callback came along. The exact text therefore checks both.
TEST_F(AchievementTest, TheUnlockCarriesTheAuthoredProgressAndNoCallback) {
    json partial = Moves("partial");
    partial["Progress"] = 25.5;
    WriteAsset("a.json", Config({partial}));
    EXPECT_EQ(Dispatch("MaxMoves"), Sent{"partial@25"});
}

TEST_F(AchievementTest, TheManagerWorksOnItsOwnCopy) {
    WriteAsset("a.json", Config({Level("level", "One", {"L11"})}));
    Fresh();
    L("L11")->SetIsComplete(true);
    EXPECT_EQ(Dispatch("LevelComplete"), Sent{"level@100"});
    // The loaded asset itself is untouched by the run.
    auto assets = AchievementConfig::LoadAll();
    // Nothing clears the resource cache between the dispatch and this load, so a completion mark
    // written into a cached asset would show here. The mark must be on the manager's copy only.
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_FALSE(assets[0]->Achievements()[0]->IsComplete());
    EXPECT_TRUE(AchievementManager::Instance().Config()->Achievements()[0]->IsComplete());
}

}  // namespace
}  // namespace achievements_test

namespace achievements_test {
namespace {

// An achievement whose condition cannot be evaluated.
class Broken : public AchievementSystem::MobileAchievement {
public:
    // The same event as the moves achievement in the test below, so that one dispatch reaches
    // both.
    void Prepare() override { AchievementEvent = "MaxMoves"; }
    // Never complete, so the dispatch cannot skip it and has to call Validate.
    bool IsComplete() const override { return false; }
    bool Validate() override { throw std::runtime_error("cannot tell"); }
    const char* KindName() const override { return "Broken"; }
    // The manager works on copies. The clone has to be a Broken again, or the throwing Validate
    // would be lost on the way.
    std::shared_ptr<MobileAchievement> Clone() const override { return std::make_shared<Broken>(*this); }
};

// The broken achievement is added first: if its exception ended the dispatch, moves would never be
// sent. The exception's own text must turn up in the error log.
TEST_F(AchievementTest, AFailingConditionIsLoggedAndTheOthersStillRun) {
    AchievementConfig config;
    auto broken = std::make_shared<Broken>();
    broken->Id = "broken";
    config.AddAchievement(broken);
    auto moves = std::make_shared<AchievementSystem::MovesAchievement>();
    moves->Id = "moves";
    moves->_progress = 100;
    config.AddAchievement(moves);
    // Gives the manager a configuration built in code, so no asset file takes part in this test.
    AchievementManager::ResetForTests(&config);
    EXPECT_NO_THROW(EXPECT_EQ(Dispatch("MaxMoves"), Sent{"moves@100"}));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "cannot tell"));
}

TEST_F(AchievementTest, AMissingCatalogueFailsTheConditionsNotTheDispatch) {
    auto inactive = Catalogue();
    inactive["IsActive"] = false;
    // Replaces the catalogue the fixture wrote with an inactive one. It must be on disk before
    // Fresh, which makes the managers again from the files.
    std::ofstream(root / LM::LevelConfig::kFolder / "catalogue.json") << inactive.dump(2);
    WriteAsset("a.json", Config({Level("level", "All", {}), Stars("stars", "All", {}), Moves("moves")}));
    Fresh();
    EXPECT_NO_THROW(EXPECT_EQ(Dispatch("LevelComplete"), Sent{}));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "active configuration"));
    // A moves achievement needs nothing from the catalogue, so it is still sent when the other two
    // cannot be checked.
    EXPECT_EQ(Dispatch("MaxMoves"), Sent{"moves@100"});
}

}  // namespace
}  // namespace achievements_test
