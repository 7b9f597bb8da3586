#include "game/levelmanager/LevelScore.h"

#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

using LM::LevelScore;

// Only a count of moves is a best; an edited save reads as no best and the
// next win writes a real one.
TEST_F(CatalogueTest, TheBestReadsAsACountOfMovesOrNothing) {
    Use(RulesCatalogue());
    struct Case {
        const char* stored;
        std::optional<int> best;
    } cases[] = {
        {"1", 1},
        {"12", 12},
        {"+7", 7},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"abc", std::nullopt},
        {"3x", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Log::Capture log;
        L("L11")->AddVariable(LevelScore::kVariable, c.stored);
        EXPECT_EQ(LevelScore::Best(*L("L11")), c.best);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.best ? 0 : 1);
    }
    L("L11")->RemoveVariable(LevelScore::kVariable);
    EXPECT_EQ(LevelScore::Best(*L("L11")), std::nullopt);
    L("L11")->AddVariable(LevelScore::kVariable, "abc");
    EXPECT_TRUE(LevelScore::Record(*L("L11"), 9));
    EXPECT_EQ(LevelScore::Best(*L("L11")), 9);
}

// The best only ever goes down: a first win sets it, a win in fewer moves
// lowers it, an equal or a longer one leaves it.
TEST_F(CatalogueTest, TheBestIsKeptOnlyWhenItIsFewer) {
    Use(RulesCatalogue());
    auto& level = *L("L11");
    struct Step {
        int used;
        bool kept;
        int best;
    } steps[] = {{10, true, 10}, {12, false, 10}, {10, false, 10}, {7, true, 7},
                 {0, false, 7},  {-1, false, 7},  {8, false, 7},   {1, true, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.used);
        EXPECT_EQ(LevelScore::Record(level, s.used), s.kept);
        EXPECT_EQ(LevelScore::Best(level), s.best);
    }
}

}  // namespace
}  // namespace catalogue_test
