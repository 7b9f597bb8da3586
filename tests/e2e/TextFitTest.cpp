// Every text the player meets, in both languages, laid out as the window
// lays it out: it must fit the rectangle it was given, or it runs over the
// picture, the button or the card around it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/InGameDialogs.h"
#include "engine/render/DrawList.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/UnlockWorld.h"
#include "game/play/GameLevelManager.h"
#include "game/play/HintController.h"
#include "game/play/LevelEditor.h"
#include "game/play/LevelLauncher.h"
#include "game/select/UnlockPopup.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/game/board/PieceDriver.h"

namespace {

using engine::DrawCommand;
using engine::GameObject;

// An SDL text layout on a software renderer: no window is needed to measure.
struct Measure {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<engine::SdlText> text = std::make_unique<engine::SdlText>(renderer);
    ~Measure() {
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// How far (logical px) a text's lines reach beyond its rectangle, above or
// below; a line's own leading is not counted as reaching out.
float Overflow(engine::SdlText& sdlText, const DrawCommand& c) {
    const auto& layout = sdlText.LayoutFor(c, 1.f);
    if (layout.pieces.empty()) return 0;
    std::vector<float> tops;
    for (const auto& p : layout.pieces)
        if (tops.empty() || std::fabs(tops.back() - p.y) > 0.5f) tops.push_back(p.y);
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    const float px = static_cast<float>(layout.px);
    const float lineH = tops.size() > 1 ? tops[1] - tops[0] : px * 1.17f;
    const float leading = lineH - px;
    const float above = -tops.front() - leading;
    const float below = tops.back() + lineH - c.size.y - leading;
    // A word too long for the width cannot wrap: it runs out at the sides.
    float sides = 0;
    for (const auto& p : layout.pieces) {
        const float w = static_cast<float>(sdlText.Width(p.text, p.px, p.bold, c.font));
        sides = std::max({sides, -p.x, p.x + w - c.size.x});
    }
    return std::max({above, below, sides, 0.f});
}

class TextFitTest : public ::testing::TestWithParam<const char*>, protected ShippedGame {
protected:
    void SetUp() override {
        if (auto* table = engine::Localization::Instance()) engine::DestroyImmediate(&table->gameObject());
        engine::Platform::SetSystemLanguage(GetParam());
    }
    // Every text drawn now that runs out of its rectangle, with where.
    void ExpectEveryTextFits(const std::string& screen) {
        for (const DrawCommand& c : engine::DrawList::Build(h.world())) {
            if (c.kind != engine::DrawKind::Text || c.text.empty() || c.fontSize < 8) continue;
            const float over = Overflow(*measure.text, c);
            EXPECT_LE(over, 1.f) << screen << ": \"" << c.text << "\" (" << c.fontSize << " px in " << c.size.x << " x "
                                 << c.size.y << ") runs " << over << " px out of its rectangle";
        }
    }
    void OpenLevel(const std::string& args) {
        LevelLauncher::Open(args);
        h.Step(2);
        h.StepSeconds(1);
    }
    Measure measure;
};

TEST_P(TextFitTest, MenuCreditsAndTheScreensBeyondThem) {
    for (const char* scene : {"Menu", "Achievements", "LevelSelect", "Editor", "End"}) {
        h.LoadScene(scene);
        h.StepSeconds(1.5f);
        ExpectEveryTextFits(scene);
    }
    h.LoadScene("Menu");
    h.Step(2);
    h.Click(*GameObject::Find("CreditsButton"));
    h.StepSeconds(1);
    ExpectEveryTextFits("Credits");
}

// The editor's status line shows one of these at a time, as the design changes.
TEST_P(TextFitTest, EveryStatusOfTheEditor) {
    h.LoadScene("Editor");
    h.StepSeconds(1);
    auto* editor = GameObject::FindObjectOfType<LevelEditor>();
    ASSERT_TRUE(editor && editor->Status);
    for (const char* key : {"editorStatusEmpty", "editorStatusUnknown", "editorStatusNoWay", "editorStatusSolved",
                            "editorStatusMoves", "editorStatusMovesOne", "editorStatusTooLarge"}) {
        std::string text = engine::LocalizedText::Lookup(key);
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "99");
        editor->Status->text = text;
        h.Step(1);
        ExpectEveryTextFits(std::string("the editor showing ") + key);
    }
}

TEST_P(TextFitTest, EveryTutorialAndTheLevelsWindows) {
    for (const char* level : {"1-1", "1-5", "2-1", "2-6", "3-1", "3-6", "4-1", "5-1", "5-6"}) {
        OpenLevel(level);
        ExpectEveryTextFits(std::string("the tutorial of ") + level);
    }

    // Pause, then the window of a solved level.
    OpenLevel("1-2");
    h.Click(*GameObject::Find("PauseButton"));
    h.StepSeconds(1);
    ExpectEveryTextFits("pause");
    h.Click(*GameObject::Find("Resume"));
    h.StepSeconds(1);
    auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(SolveByTouch(*controller));
    h.StepSeconds(3);
    ExpectEveryTextFits("the end window");

    // Out of moves: one piece turned round and round.
    OpenLevel("1-3");
    controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    TurnUntilTheLevelEnds(*controller, 2, 1);
    h.StepSeconds(3);
    ASSERT_EQ(controller->CurrentMoves(), 0) << "lost, not solved";
    ExpectEveryTextFits("the out-of-moves window");
}

// The hint's warning and the notice of a board that can no longer be
// solved, drawn as the game draws them.
TEST_P(TextFitTest, TheHintsWindows) {
    auto backend = std::make_unique<engine::InGameDialogs>();
    engine::InGameDialogs* dialogs = backend.get();
    h.world().GetDialogs().InstallBackend(std::move(backend));
    OpenLevel("1-3");
    h.Click(*GameObject::Find("HintButton"));
    h.Step(2);
    ASSERT_NE(dialogs->Window(), nullptr);
    ExpectEveryTextFits("the hint's warning");
    h.Click(*GameObject::Find("Button1"));  // cancel
    h.StepSeconds(1);
    ASSERT_EQ(dialogs->Window(), nullptr);

    // One piece turned round and round until the moves left are too few.
    auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    auto pieces = BoardLayout::Pieces(*controller->CurrentGameLevel().Grid);
    const Move turn{Move::Action::Tap, 2, 1, 2, 1};
    for (int i = 0; i < 20 && !dialogs->Window() && !controller->IsFinished(); ++i) {
        piecedriver::Play(h, *controller->GameGrid, pieces, turn);
        pieces = BoardMoves::Apply(pieces, turn);
        h.Step(3);
    }
    ASSERT_NE(dialogs->Window(), nullptr) << "the notice";
    ExpectEveryTextFits("the notice of a board that can no longer be solved");
}

// The window of a level that cannot be opened, and the map's popups that
// celebrate a new world and the whole game.
TEST_P(TextFitTest, TheLevelErrorAndTheMapsPopups) {
    OpenLevel("1-2");
    auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->ErrorPanel);
    controller->ErrorPanel->SetActive(true);
    h.Step();
    ExpectEveryTextFits("the level error");

    namespace LM = Tarn::LevelManager;
    for (int mark : {2, UnlockWorld::kCatalogueFinished}) {
        SCOPED_TRACE(mark);
        UnlockWorld::Mark(mark);
        h.LoadScene("LevelSelect");
        h.StepSeconds(1.5f);
        ASSERT_NE(GameObject::FindObjectOfType<UnlockPopup>(), nullptr);
        ExpectEveryTextFits(mark == 2 ? "the new world's popup" : "the popup of the game won");
    }
}

// The map's header with three-figure star counts.
TEST_P(TextFitTest, TheMapOfAGameWonThrough) {
    namespace LM = Tarn::LevelManager;
    for (const auto& group : LM::LevelManager::Config().Groups())
        for (const auto& level : group->Levels()) {
            if (level->Type() == LM::Levels::LevelType::OTHER) continue;  // the screens
            level->AddVariable("Stars", "3");
            level->SetIsComplete(true);
        }
    h.LoadScene("LevelSelect");
    h.StepSeconds(1.5f);
    auto* count = GameObject::Find("Count");
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(count->GetComponent<engine::Text>()->text, "\u2605 213 / 213");
    ExpectEveryTextFits("the map of a game won through");
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values("en-US", "pt-BR"), [](const auto& info) {
    return std::string(info.param) == "en-US" ? "English" : "Portuguese";
});

}  // namespace
