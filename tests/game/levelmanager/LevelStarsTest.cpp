#include "game/levelmanager/LevelStars.h"

#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

using LM::LevelStars;

// Every screen that shows or counts stars reads them through this one rule,
// so an edited save reads the same on the map, in the totals, in the
// achievements and in the level's best score.
TEST_F(CatalogueTest, StoredStarsReadAsAWholeNumberFromNoneToThree) {
    Use(RulesCatalogue());
    struct Case {
        const char* stored;
        int stars;
        bool warned;
    } cases[] = {
        {"1", 1, false}, {"2", 2, false},  {"3", 3, false}, {"0", 0, false}, {"99", 3, true},  {"4", 3, true},
        {"-3", 0, true}, {"abc", 0, true}, {"3x", 0, true}, {" 3", 0, true}, {"3.0", 0, true}, {"2147483648", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Log::Capture log;
        L("L11")->AddVariable(LevelStars::kVariable, c.stored);
        EXPECT_EQ(LevelStars::Stored(*L("L11")), c.stars);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("'") + c.stored + "'"));
        }
    }
    L("L11")->RemoveVariable(LevelStars::kVariable);
    EXPECT_EQ(LevelStars::Stored(*L("L11")), std::nullopt);
}

}  // namespace
}  // namespace catalogue_test
