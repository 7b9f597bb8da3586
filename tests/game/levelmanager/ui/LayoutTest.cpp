// Building a layout, re-binding the stored buttons to the live catalogue at
// screen start, and the look-at rules.
#include <set>

#include "engine/audio/HeadlessMixer.h"
#include "game/levelmanager/ui/LevelIndexRendererRegistry.h"
#include "tests/game/levelmanager/ui/LayoutFixture.h"

namespace layout_test {
namespace {

using engine::LogLevel;
using UI::Layout::BaseLayout;

TEST_F(LayoutTest, BuildTakesTheChosenGroupsAndTypesAndNumbersTheButtonsAcrossThem) {
    json catalogue = Worlds(3, 10);
    // The change does matter for the second build below, which does choose group 1.
    catalogue["Groups"][1]["Levels"][4]["Type"] = "EXTRA";  // group 1 is not chosen anyway
    catalogue["Groups"][2]["Levels"].push_back(Entry("X2", "EXTRA", true, "Level", "X2"));
    // The number is a set of bits, where bit g chooses group g: 5 is binary 101, so groups 0 and
    // 2, and the later 2 is binary 010, so group 1 alone.
    BuildFrom(catalogue, 5);  // groups 0 and 2, ordinary levels only
    auto buttons = Buttons();
    // Ten levels each from groups 0 and 2, without the extra X2. It is an ASSERT because the loop
    // and buttons[3] below rely on the count.
    ASSERT_EQ(buttons.size(), 20u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The shown number counts on across groups while the ids start again in each: i = 10 is
        // level L2-0, yet its button reads "11".
        EXPECT_EQ(Number(*buttons[i]), std::to_string(i + 1));
        std::string j = i < 10 ? "0" : "2";
        EXPECT_EQ(buttons[i]->gameObject().Name(), "Button_" + j + "-" + std::to_string(i % 10))
            << "copies are named after the template's last path part";
        EXPECT_EQ(buttons[i]->Level()->ID(), "L" + j + "-" + std::to_string(i % 10));
        EXPECT_EQ(&buttons[i]->transform().Parent()->gameObject(), &content->gameObject());
    }
    // The number object sits on its place, sized as the button.
    auto* number = buttons[3]->LevelNumber.Get();
    EXPECT_EQ(number->transform().Parent(), buttons[3]->LevelNumberPosition.Get());
    EXPECT_EQ(number->rectTransform()->SizeDelta(), (engine::Vector2{100, 80}));
    auto* text = number->GetComponent<engine::Text>();
    EXPECT_EQ(text->fontSize, 50);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->alignment, engine::TextAnchor::UpperCenter);
    // The number lies over its button, so as a raycast target it could catch the clicks meant for
    // the button.
    EXPECT_FALSE(text->raycastTarget);

    // A rebuild replaces the old buttons.
    BuildFrom(catalogue, 2);
    // Group 1 has ten levels, and the one at index 4 was made EXTRA above, which leaves nine.
    EXPECT_EQ(Buttons().size(), 9u);
    // Counting by type does not depend on how Buttons() collects them, so one of the twenty old
    // buttons still alive elsewhere would show up here.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<LevelButton>().size(), 9u);
}

TEST_F(LayoutTest, BuildRefusesWhatCannotBeBuiltWithTheFixedMessages) {
    struct Case {
        const char* name;
        int groups;
        const char* buttonTemplate;
        const char* renderer;
        // A std::string, so that the check against what() compares the text and not two pointers.
        std::string message;
    };
    const Case cases[] = {
        {"no groups", 0, kButton, UI::Renderer::SimpleNumberLevelRenderer::kClassName,
         "There is no groups to this layout."},
        {"no template", 1, nullptr, UI::Renderer::SimpleNumberLevelRenderer::kClassName,
         "Select one prefab to the buttons."},
        {"no LevelButton", 1, kPlain, UI::Renderer::SimpleNumberLevelRenderer::kClassName,
         "The Level Button can't be created because the prefab not contains a 'LevelButton' component."},
        {"no number place", 1, kNoNumberPlace, UI::Renderer::SimpleNumberLevelRenderer::kClassName,
         "The level button NoNumberPlacehas no leve number position transform."},
        {"unknown renderer", 1, kButton, "Tarn.LevelManager.UI.Renderer.FancyRenderer",
         "No level index renderer is known by the name 'Tarn.LevelManager.UI.Renderer.FancyRenderer'."},
    };
    for (const auto& c : cases) {
        // Both settings are written for each row, so a bad template or renderer from one row can't
        // cause the error of the next.
        layout->ButtonTemplate = c.buttonTemplate ? engine::Resources::LoadTemplate(c.buttonTemplate) : nullptr;
        layout->SetLevelRenderAssemblyName(c.renderer);
        try {
            BuildFrom(Worlds(1, 2), c.groups);
            // Reached only when the build did not throw. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
    // A copy without a LevelButton is not left behind in the scene.
    EXPECT_FALSE(engine::GameObject::Find("NoLevelButton"));
}

// A renderer that writes the level name and the index it was handed into its text, so the test can
// tell which renderer ran and what the layout passed to it.
class ShortNamed : public UI::Renderer::ILevelIndexRenderer {
public:
    engine::GameObject* BuildRenderObject(const LevelPtr& level, int index) override {
        auto* obj = engine::GameObject::CreateUI("Short");
        obj->AddComponent<engine::Text>()->text = level->Name() + "#" + std::to_string(index);
        return obj;
    }
};

TEST_F(LayoutTest, TheRendererIsFoundByItsFullNameOrItsClassNameAndMadeOnce) {
    using UI::Renderer::LevelIndexRendererRegistry;
    EXPECT_TRUE(LevelIndexRendererRegistry::Create("Tarn.LevelManager.UI.Renderer.SimpleNumberLevelRenderer"));
    EXPECT_TRUE(LevelIndexRendererRegistry::Create("SimpleNumberLevelRenderer"));
    // The end of a class name is not enough: a short name has to match the whole part after the
    // last dot.
    EXPECT_FALSE(LevelIndexRendererRegistry::Create("NumberLevelRenderer"));
    EXPECT_FALSE(LevelIndexRendererRegistry::Create(""));

    // Counts the factory calls, to tell one renderer shared by the whole build from one made per
    // button.
    int made = 0;
    LevelIndexRendererRegistry::Register("Game.Select.ShortNamed", [&made] {
        ++made;
        return std::make_unique<ShortNamed>();
    });
    layout->SetLevelRenderAssemblyName("ShortNamed");
    BuildFrom(Worlds(1, 3), 1);
    EXPECT_EQ(made, 1);
    // The index handed to a renderer starts at 0: the third button gets 2, where the simple number
    // renderer would show "3".
    EXPECT_EQ(Number(*Buttons()[2]), "L0-2#2");
}

TEST_F(LayoutTest, ARebuildKeepsHandPlacedPositionsAndStacksTheNewButtonsUpward) {
    // A position away from zero, so that the place of the new buttons can be traced back to it.
    content->SetLocalPosition({30, -500, 0});
    BuildFrom(Worlds(1, 3), 1);
    const engine::Vector3 placed[] = {{-120, 40, 0}, {0, 220, 0}, {150, 400, 0}};
    for (int i = 0; i < 3; ++i) Buttons()[static_cast<size_t>(i)]->transform().SetLocalPosition(placed[i]);

    // Two levels more than before: the first three buttons have a placed position to keep, the
    // last two have none.
    BuildFrom(Worlds(1, 5), 1);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[static_cast<size_t>(i)]->transform().LocalPosition(), placed[i]);
    // The content's world position is taken as a local position, then two button heights up.
    EXPECT_EQ(buttons[3]->transform().LocalPosition(), (engine::Vector3{30, -500, 0}));
    // The second new button is two heights of 80 above the first: -500 + 2 * 80 = -340.
    EXPECT_EQ(buttons[4]->transform().LocalPosition(), (engine::Vector3{30, -340, 0}));
}

// The screen stores buttons built from an older copy of the catalogue; the
// live one (the level manager's, after the progress load) has moved on.
class StartTest : public LayoutTest {
protected:
    // Only group 0 gets buttons, whatever the stored catalogue holds. The look type has to be set
    // before Start(), whose frame acts on it.
    void Store(const json& stored, LookLevelType look = LookLevelType::FIRST) {
        BuildFrom(stored, 1);
        layout->LookType = look;
    }
    // The log is cleared first, so later log checks see only what the start and the frames after
    // it wrote. One step is enough for the screen to start.
    void Start() {
        h.log().Clear();
        h.Step();
    }
};

TEST_F(StartTest, StoredButtonsFollowTheLiveCatalogueOnceTheScreenStarts) {
    json stored = Worlds(1, 4);
    // This level exists only in the stored copy, so the start finds no live level to bind its
    // button to.
    stored["Groups"][0]["Levels"].push_back(Entry("GONE", "LEVEL", true, "Level", "GONE"));
    Store(stored);
    Use(Worlds(1, 4));
    // L() reaches the live levels, so this progress is unknown to the stored ones until the screen
    // starts.
    L("L0-0")->AddVariable("Stars", "2");
    L("L0-0")->SetIsComplete(true);  // also unlocks L0-1
    L("L0-2")->AddVariable("Stars", "x");
    L("L0-2")->SetIsComplete(true);

    // Fetched before the start and still used after it: re-binding changes the level of a button
    // and keeps the button object.
    auto* first = ButtonOf("L0-0");
    EXPECT_FALSE(Shown(first->CompleteImage)) << "before the start: the stored level shows";
    EXPECT_TRUE(Shown(ButtonOf("L0-1")->LockImage));
    Start();
    EXPECT_FALSE(Shown(first->LockImage));
    EXPECT_TRUE(Shown(first->CompleteImage));
    EXPECT_EQ(first->Level(), L("L0-0")) << "bound to the live level itself";
    EXPECT_EQ(first->Audio(), audio);
    auto* stars = dynamic_cast<LevelButtonStarts*>(first);
    EXPECT_TRUE(Shown(stars->Stars[0]));
    EXPECT_TRUE(Shown(stars->Stars[1]));
    EXPECT_FALSE(Shown(stars->Stars[2]));
    EXPECT_FALSE(Shown(ButtonOf("L0-1")->LockImage));
    EXPECT_FALSE(Shown(ButtonOf("L0-1")->CompleteImage));
    // A value that is not a number counts as no stars, with a warning.
    auto* odd = dynamic_cast<LevelButtonStarts*>(ButtonOf("L0-2"));
    for (auto& s : odd->Stars) EXPECT_FALSE(Shown(s));
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "\"Stars\" value that is not a whole number: 'x'"));
    // Neither the odd star value nor the missing level counts as an error.
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
    // A level the live catalogue does not have keeps its stored one.
    auto* gone = ButtonOf("GONE");
    EXPECT_TRUE(Shown(gone->LockImage));
    EXPECT_NE(gone->Level(), nullptr);
}

TEST_F(StartTest, AStoredCatalogueWithAnotherIdIsRefusedAndNothingIsRebound) {
    Store(Worlds(1, 3, "OTHER"));
    // The live catalogue also has L0-0 to L0-2, so matching by level id alone would succeed. The
    // catalogue id is what has to stop it.
    Use(Worlds(1, 3));
    L("L0-0")->SetIsComplete(true);
    LevelPtr stored = ButtonOf("L0-0")->Level();
    Start();
    EXPECT_TRUE(
        h.log().Contains(LogLevel::Error, "This layout configuration do not correpond to the active configuration."));
    EXPECT_EQ(ButtonOf("L0-0")->Level(), stored);
    EXPECT_FALSE(Shown(ButtonOf("L0-0")->CompleteImage));
    // The refusal also skips the look-at, although the look type is FIRST and a first button
    // exists.
    EXPECT_FALSE(extender->IsGliding());
}

TEST_F(StartTest, TheLookTypeChoosesTheButtonBroughtIntoView) {
    struct Case {
        const char* name;
        LookLevelType look;
        std::function<void()> progress;
        const char* lookedAt;  // null: the view stays
        // The level and message are read only in rows where the view stays; the other rows carry
        // fillers.
        LogLevel level;
        const char* message;
    };
    // The first level is open from the beginning, yet the "none unlocked" row still expects the
    // warning: a level that starts open does not count as unlocked.
    auto none = [] {};
    // Completing L0-1 also unlocks L0-2, so the same progress leads to L0-1 for the last completed
    // level and to L0-2 for the last unlocked one.
    auto completeSecond = [this] { L("L0-1")->SetIsComplete(true); };
    // Opening L1-0 directly is enough to make it the last played level. It has no button, since
    // Store() builds group 0 only, so the search for it fails.
    auto playedElsewhere = [this] { L("L1-0")->SetLock(false); };
    auto unlockedElsewhere = [this] { L("L0-5")->SetIsComplete(true); };  // unlocks L1-0
    const Case cases[] = {
        {"first", LookLevelType::FIRST, none, "L0-0", LogLevel::Info, nullptr},
        {"last", LookLevelType::LAST, none, "L0-5", LogLevel::Info, nullptr},
        {"last complete", LookLevelType::lAST_COMPLETE, completeSecond, "L0-1", LogLevel::Info, nullptr},
        {"last unlocked", LookLevelType::LAST_UNLOCK, completeSecond, "L0-2", LogLevel::Info, nullptr},
        {"none completed", LookLevelType::lAST_COMPLETE, none, nullptr, LogLevel::Error,
         "There is no level completed yet."},
        {"none played", LookLevelType::LAST_PLAYED, none, nullptr, LogLevel::Error, "There is no level played yet."},
        {"played off the map", LookLevelType::LAST_PLAYED, playedElsewhere, nullptr, LogLevel::Error,
         "It was not possible to find the last played level."},
        {"none unlocked", LookLevelType::LAST_UNLOCK, none, nullptr, LogLevel::Warning,
         "There is no level unlocked yet."},
        {"unlocked off the map", LookLevelType::LAST_UNLOCK, unlockedElsewhere, nullptr, LogLevel::Warning,
         "It was not possible to find the last unlocked level."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level manager is shared between rows, so it is reset before the new catalogue goes
        // in; otherwise progress from one row would decide the next.
        LevelManager::ResetForTests();
        Use(Worlds(2, 6));
        MakeScreen();  // a fresh screen each time
        Store(Worlds(2, 6), c.look);
        // Spreads the buttons along both axes, L0-5 ending at (1500, 3500), so a view brought to
        // the wrong button is off in x and y. This has to happen before the start, which looks at
        // these positions.
        for (size_t i = 0; i < Buttons().size(); ++i)
            Buttons()[i]->transform().SetLocalPosition(
                {static_cast<float>(i) * 300.f, static_cast<float>(i) * 700.f, 0});
        // The functions look up their levels only when called, so they change the catalogue
        // installed for this row.
        c.progress();
        Start();
        // Gives the glide time to end; measured earlier, the button would still be on its way.
        h.Step(120);
        if (c.lookedAt) {
            engine::Vector2 at = FromViewOrigin(*ButtonOf(c.lookedAt));
            EXPECT_NEAR(at.x, 0, 0.01f);
            EXPECT_NEAR(at.y, 0, 0.01f);
            EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
        } else {
            EXPECT_EQ(content->LocalPosition(), (engine::Vector3{0, 0, 0})) << "the view stays";
            EXPECT_TRUE(h.log().Contains(c.level, c.message));
            // Having nothing unlocked to look at is only a warning, so these rows also make sure
            // that no error is logged beside it.
            if (c.level == LogLevel::Warning) {
                EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
            }
        }
    }
}

TEST_F(LayoutTest, StarsFollowTheVariableAndAMissingOneLeavesTheTemplatesStars) {
    Use(Worlds(1, 1));
    BuildFrom(Worlds(1, 1), 1);
    auto* button = dynamic_cast<LevelButtonStarts*>(Buttons()[0]);
    struct Case {
        const char* stars;  // null: no variable
        std::vector<bool> shown;
    };
    // The row without a variable follows "1" and expects the same single star, so keep those two
    // together.
    const Case cases[] = {{"2", {true, true, false}},      {"0", {false, false, false}},
                          {"3", {true, true, true}},       {"1", {true, false, false}},
                          {nullptr, {true, false, false}}, {"nine", {false, false, false}}};
    for (const auto& c : cases) {
        // Adding a variable that exists replaces its value: "0" after "2" must show no stars.
        if (c.stars)
            L("L0-0")->AddVariable("Stars", c.stars);
        else
            L("L0-0")->RemoveVariable("Stars");
        // The level is the same object each time, so setting it again has to read the variable
        // afresh.
        button->SetLevel(L("L0-0"), audio);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(button->Stars[i]), c.shown[i]) << (c.stars ? c.stars : "none") << " star " << i;
    }
    // Fewer than three star objects is an authoring fault that fails loudly.
    button->Stars.pop_back();
    // One star is earned and two objects remain, but it still throws: the third object is needed
    // even when it would only be hidden.
    L("L0-0")->AddVariable("Stars", "1");
    EXPECT_THROW(button->SetLevel(L("L0-0"), audio), std::out_of_range);
}

TEST_F(LayoutTest, SettingNoLevelKeepsTheLevelItsMarksAndItsSound) {
    Use(Worlds(1, 2));
    BuildFrom(Worlds(1, 2), 1);
    auto* button = Buttons()[0];
    button->SetLevel(L("L0-0"), audio);
    // Both arguments are null here, and each leaves the value set just before in place.
    button->SetLevel(nullptr, nullptr);
    EXPECT_EQ(button->Level(), L("L0-0"));
    EXPECT_EQ(button->Audio(), audio);
    EXPECT_FALSE(Shown(button->LockImage));
}

TEST_F(LayoutTest, ALockedButtonOnlyKnocksAndAnOpenOneLoadsItsLevel) {
    Use(Worlds(1, 2));
    BuildFrom(Worlds(1, 2), 1);
    layout->LookType = LookLevelType::FIRST;
    // The first frame starts the screen, which binds the buttons to the live levels and the sound.
    // Clearing the mixer afterwards leaves only the sounds of the clicks.
    h.Step();
    h.Mixer().Clear();

    h.Click(Buttons()[1]->gameObject());  // locked
    auto starts = h.Mixer().Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, "lock");
    // The locked click must not even choose the level, let alone load it.
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);

    // Without this the knock would still be in the list and the count of one below would fail.
    h.Mixer().Clear();
    h.Click(Buttons()[0]->gameObject());
    starts = h.Mixer().Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, "unlock");
    // The level is current as soon as the click is handled, while its scene needs the frames
    // stepped below.
    EXPECT_EQ(LevelManager::CurrentLevel(), L("L0-0"));
    h.Step(2);
    EXPECT_TRUE(engine::GameObject::Find("LevelRoot")) << "the level's scene replaced the screen";
}

}  // namespace
}  // namespace layout_test
