/*
 * Checks what changing the state of a level or group does to its neighbours and to the progress
 * record. Tests load a small catalogue with a chosen behaviour and type mask, call a setter on one
 * level or group, then compare the locks in the catalogue with the markers and entries in the
 * record. Objects are looked up in the catalogue loaded last, so loading comes before any lookup.
 * The last tests cover the variables of a level: how they are copied, recorded and refused.
 */
#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

// Every level ID of the rules catalogue that is unlocked.
std::vector<std::string> Unlocked(const LevelConfig& config) {
    // The IDs come out in catalogue order, group by group, so the tests can compare the list
    // directly. Levels of type OTHER are left out, whatever their lock.
    std::vector<std::string> out;
    for (auto& g : config.Groups())
        for (auto& l : g->Levels())
            if (!l->Lock() && l->Type() != LevelType::OTHER) out.push_back(l->ID());
    return out;
}

using Strings = std::vector<std::string>;

// Each row completes one level in a fresh catalogue and names what must be open afterwards. The
// search for the next level goes forward across group borders, skips types outside the mask and
// stops at the first match.
TEST_F(CatalogueTest, CompletingALevelUnlocksTheNextOfItsTypeOnly) {
    struct Case {
        const char* complete;
        const char* levelBehaviour;
        // Works as a set of bits: 2 admits ordinary levels and 1 admits extras. Completing E1
        // unlocks nothing with mask 2, but X1 with mask 3.
        int mask;
        Strings unlocked;  // afterwards, besides the completed one
        const char* lastUnlock;
    } cases[] = {
        // Skips the extra between them; the level after the unlocked one stays locked.
        {"L11", "ON_BEFORE_COMPLETE", 2, {"L11", "L12"}, "L12"},
        // Crosses the empty group and the extra that opens the next world.
        {"L13", "ON_BEFORE_COMPLETE", 2, {"L13", "L21"}, "L21"},
        // The last of its type in the whole catalogue.
        {"L22", "ON_BEFORE_COMPLETE", 2, {"L22"}, nullptr},
        // Extras are not in the mask.
        {"E1", "ON_BEFORE_COMPLETE", 2, {"E1"}, nullptr},
        // With extras in the mask, the next extra (in a later group).
        {"E1", "ON_BEFORE_COMPLETE", 3, {"E1", "X1"}, "X1"},
        {"X1", "ON_BEFORE_COMPLETE", 1, {"X1", "E2"}, "E2"},
        // Other behaviours do not react to completion.
        {"L11", "ON_BEFORE_UNLOCK", 2, {"L11"}, nullptr},
        {"L11", "NEVER", 2, {"L11"}, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.complete) + " " + c.levelBehaviour + " mask " + std::to_string(c.mask));
        // Without the reset, locks and record entries of the previous row would leak into this
        // one.
        LevelManager::ResetForTests();
        LevelConfig& config = Use(RulesCatalogue(c.levelBehaviour, c.mask));
        L(c.complete)->SetIsComplete(true);
        EXPECT_TRUE(L(c.complete)->IsComplete());
        // The completed level is in the expected list too, because completing a level clears its
        // own lock.
        EXPECT_EQ(Unlocked(config), c.unlocked);
        auto record = Record();
        EXPECT_EQ(record.LastCompleteLevel, L(c.complete));
        if (c.lastUnlock) {
            EXPECT_EQ(record.LastUnlockLevel, L(c.lastUnlock));
            // An ASSERT, since the next line reads the second entry and must not run on a shorter
            // list.
            ASSERT_EQ(record.Levels.size(), 2u);
            EXPECT_EQ(record.Levels[1], L(c.lastUnlock));
        } else {
            EXPECT_EQ(record.LastUnlockLevel, nullptr);
            EXPECT_EQ(record.Levels.size(), 1u);
        }
        EXPECT_EQ(record.LastPlayedLevel, nullptr) << "the rule unlocks directly, not through the setter";
    }
}

// The same call is made under both behaviours, so the played markers prove to be independent of
// the rule while the unlock of L12 depends on it.
TEST_F(CatalogueTest, UnlockingALevelRunsTheRuleOnlyForOnBeforeUnlock) {
    for (const char* behaviour : {"ON_BEFORE_UNLOCK", "ON_BEFORE_COMPLETE"}) {
        SCOPED_TRACE(behaviour);
        LevelManager::ResetForTests();
        LevelConfig& config = Use(RulesCatalogue(behaviour));
        L("L11")->SetLock(false);
        auto record = Record();
        EXPECT_EQ(record.LastPlayedLevel, L("L11"));
        EXPECT_EQ(record.LastPlayedGroup, G("G1"));
        // Unlocking a level records its group along with it.
        ASSERT_EQ(record.Groups.size(), 1u);
        if (std::string(behaviour) == "ON_BEFORE_UNLOCK") {
            EXPECT_EQ(Unlocked(config), (Strings{"L11", "L12"})) << "no cascade past L12";
            EXPECT_EQ(record.LastUnlockLevel, L("L12"));
        } else {
            EXPECT_EQ(Unlocked(config), (Strings{"L11"}));
            EXPECT_EQ(record.LastUnlockLevel, nullptr);
        }
        // Locking records the played level too, and runs no rule.
        L("L13")->SetLock(true);
        EXPECT_EQ(Record().LastPlayedLevel, L("L13"));
    }
}

// The rule runs on each call that sets complete to true, not just on a change: L11 is already
// complete at the second call, and still L12 is opened again.
TEST_F(CatalogueTest, RulesRunAgainWhenTheStateIsSetAgain) {
    Use(RulesCatalogue());
    L("L11")->SetIsComplete(true);
    L("L12")->SetLock(true);  // a player never does this; it shows the rule re-runs
    L("L11")->SetIsComplete(true);
    EXPECT_FALSE(L("L12")->Lock());
}

TEST_F(CatalogueTest, UncompletingOnlyStoresAndRecords) {
    Use(RulesCatalogue());
    auto l = L("L11");
    l->SetIsComplete(false);
    EXPECT_FALSE(l->IsComplete());
    EXPECT_TRUE(l->Lock()) << "only completing clears the lock";
    auto record = Record();
    // The marker for the last completed level stays empty, yet the level gets its entry, so the
    // stored false reaches the saved progress.
    EXPECT_EQ(record.LastCompleteLevel, nullptr);
    ASSERT_EQ(record.Levels.size(), 1u);
    EXPECT_EQ(record.Levels[0], l);
}

// The level is built by hand and belongs to no group, so the setter fails when it looks for the
// group to record.
TEST_F(CatalogueTest, LockingALevelOutsideTheCatalogueFailsAfterStoringTheFlag) {
    Use(RulesCatalogue());
    auto stranger =
        std::make_shared<LM::Levels::Level>("Z", "Stranger", 0, LM::Levels::SceneInfo("Level"), "", LevelType::LEVEL);
    // FAIL leaves the test at once, so the check after the block is reached only when the expected
    // exception was caught.
    try {
        stranger->SetLock(false);
        FAIL() << "expected an error";
    } catch (const LM::LevelManagerException& e) {
        EXPECT_STREQ(e.what(), "The Group ID was not found");
    }
    // The flag is written before the group lookup and is not rolled back, so a caller that catches
    // the error still holds an unlocked level.
    EXPECT_FALSE(stranger->Lock());
}

// The group rule looks at position only, with no type mask. Completing G1 under ON_BEFORE_COMPLETE
// opens G2, while merely unlocking G1 under the same behaviour opens nothing.
TEST_F(CatalogueTest, GroupRules) {
    struct Case {
        const char* groupBehaviour;
        const char* group;
        bool complete;  // else unlock
        const char* unlocks;
    } cases[] = {
        {"NEVER", "G1", true, nullptr},
        {"ON_BEFORE_COMPLETE", "G1", true, "G2"},     // the group at position Index + 1, even an empty one
        {"ON_BEFORE_COMPLETE", "G3", true, nullptr},  // the last group
        {"ON_BEFORE_COMPLETE", "G1", false, nullptr},
        {"ON_BEFORE_UNLOCK", "G2", false, "G3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.groupBehaviour) + " " + c.group + (c.complete ? " complete" : " unlock"));
        LevelManager::ResetForTests();
        Use(RulesCatalogue("ON_BEFORE_COMPLETE", 2, c.groupBehaviour));
        auto g = G(c.group);
        if (c.complete)
            g->SetIsComplete(true);
        else
            g->SetLock(false);
        // Both setters clear the group's own lock; completing does so as a side effect.
        EXPECT_FALSE(g->Lock());
        EXPECT_EQ(g->IsComplete(), c.complete);
        auto record = Record();
        EXPECT_EQ(record.LastCompleteGroup, c.complete ? g : nullptr);
        std::vector<std::string> unlockedGroups;
        // The group under test is left out, as are G0 and G1, so the list holds just what the rule
        // opened.
        for (auto& other : LevelManager::Config().Groups())
            if (!other->Lock() && other != g && other->ID() != "G0" && other->ID() != "G1")
                unlockedGroups.push_back(other->ID());
        if (c.unlocks) {
            EXPECT_EQ(unlockedGroups, Strings{c.unlocks});
            EXPECT_EQ(record.LastUnlockGroup, G(c.unlocks));
            // Two entries: the changed group and the one the rule opened.
            EXPECT_EQ(record.Groups.size(), 2u);
        } else {
            EXPECT_TRUE(unlockedGroups.empty());
            EXPECT_EQ(record.Groups.size(), 1u);
        }
        for (auto& l : LevelManager::Config().Groups()[3]->Levels()) EXPECT_TRUE(l->Lock()) << "levels untouched";
    }
}

// Completing clears the lock without passing through the unlock setter, so under ON_BEFORE_UNLOCK
// the next group stays locked. Calling SetLock(false) here would open it.
TEST_F(CatalogueTest, CompletingAGroupClearsItsLockWithoutTheUnlockRule) {
    Use(RulesCatalogue("ON_BEFORE_COMPLETE", 2, "ON_BEFORE_UNLOCK"));
    G("G1")->SetIsComplete(true);
    EXPECT_TRUE(G("G2")->Lock());
}

TEST_F(CatalogueTest, VariablesAreCopiedOutAndRecorded) {
    Use(RulesCatalogue());
    auto l = L("L12");
    EXPECT_EQ(l->GetVariable("Stars"), std::nullopt) << "nothing, not empty text";

    l->AddVariable("Stars", "2");
    // A second write to the same key replaces the value, and the level is not entered in the
    // record again.
    l->AddVariable("Stars", "3");
    EXPECT_EQ(l->GetVariable("Stars"), "3");
    ASSERT_EQ(Record().Levels.size(), 1u) << "recorded once";
    EXPECT_EQ(Record().Levels[0], l);

    // Variables() hands out a copy, so neither the changed nor the added key reaches the level;
    // changes have to go through the setters, which also record them.
    auto copy = l->Variables();
    copy["Stars"] = "1";
    copy["Other"] = "x";
    EXPECT_EQ(l->GetVariable("Stars"), "3");
    EXPECT_EQ(l->Variables().size(), 1u);

    EXPECT_FALSE(L("L13")->RemoveVariable("Stars"));
    EXPECT_EQ(Record().Levels.size(), 1u) << "removing a missing key records nothing";
    EXPECT_TRUE(l->RemoveVariable("Stars"));
    EXPECT_FALSE(l->GetVariable("Stars"));

    L("L13")->SetVariables({{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(L("L13")->GetVariable("b"), "2");
    // L12 and L13: a level stays recorded after its last variable is removed.
    EXPECT_EQ(Record().Levels.size(), 2u);
}

// Variables are saved inside the progress text, so a key or value must not hold its separators,
// such as "|", ":", ";" and "=", nor be empty. A lone "-" is refused as well.
TEST_F(CatalogueTest, VariablesThatWouldBreakTheProgressTextAreRefused) {
    Use(RulesCatalogue());
    auto l = L("L12");
    for (auto [key, value] : std::vector<std::pair<std::string, std::string>>{{"Stars", ""},
                                                                              {"Stars", "3|4"},
                                                                              {"a:b", "1"},
                                                                              {"k", "x;y"},
                                                                              {"k=", "1"},
                                                                              {"k", "50%"},
                                                                              {"Stars", "-"},
                                                                              {"-", "1"},
                                                                              {"Stars", "$"}}) {
        EXPECT_THROW(l->AddVariable(key, value), std::invalid_argument) << key << " " << value;
        EXPECT_THROW(l->SetVariables({{key, value}}), std::invalid_argument) << key << " " << value;
    }
    // The check comes before any change: after all the refusals the level has no variables and no
    // record entry.
    EXPECT_TRUE(l->Variables().empty());
    EXPECT_TRUE(Record().Levels.empty());
}

}  // namespace
}  // namespace catalogue_test
