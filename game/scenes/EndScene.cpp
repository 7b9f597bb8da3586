// The end of the game: a trophy, the player's stars over all the levels,
// confetti, and the way back to the level select (on its own after a while).
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/music/WorldMusic.h"
#include "game/play/EndLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/scenes/LevelIcons.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/StarTotalLabel.h"

namespace {

using namespace SceneKit;
using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Transform;
using engine::Vector2;

// Seconds the screen stays before it returns to the level select.
constexpr float kTempo = 12;
constexpr Color kGold = Color::Hex(0xF4C430);

// Paper of one colour falling from above the screen for as long as the screen stays.
void AddConfetti(float x, Color color, std::uint32_t seed) {
    auto* obj = GameObject::Create("Confetti");
    obj->transform().SetPosition({x, 19, 0});
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = true;
    ps->loop = true;
    ps->duration = kTempo;
    ps->burstCount = 10;
    ps->rateOverTime = 5;
    ps->startLifetime = 4.5f;
    ps->startSpeed = 3.5f;
    ps->startSize = 0.45f;
    ps->startColor = color;
    ps->gravity = 2.2f;
    ps->seed = seed;
}

// The levels and the bonus of the live catalogue: how many are solved, of how many.
std::pair<int, int> SolvedLevels() {
    namespace LM = Tarn::LevelManager;
    int solved = 0, total = 0;
    for (auto type : {LM::Levels::LevelType::LEVEL, LM::Levels::LevelType::EXTRA})
        for (const auto& level : LM::LevelConfigExtension::GetLevelsType(LM::LevelManager::Config(), type)) {
            ++total;
            if (level->IsComplete()) ++solved;
        }
    return {solved, total};
}

void BuildEnd(engine::Scene&) {
    LevelLauncher::ReadSavedProgress("End");
    AddMainCamera();
    EnsureLocalization();
    if (!GameManager::Instance()) AddGameManager(music::kMenuTrack);
    const Color colours[] = {kGold, Color::Hex(0xE74C3C), Color::Hex(0x48C9B0), Color::Hex(0x3498DB),
                             Color::Hex(0x9B59B6)};
    for (int i = 0; i < 5; ++i) AddConfetti(-8.f + 4.f * i, colours[i], static_cast<std::uint32_t>(7 + i));

    auto* ui = AddOverlayCanvas("EndCanvas", 10);
    auto& root = ui->transform();
    AddPanel(root, "Halo", {0, 330}, {300, 300}, kGold.WithAlpha(0.10f), ImageShape::Circle);
    AddPanel(root, "Halo", {0, 330}, {210, 210}, kGold.WithAlpha(0.12f), ImageShape::Circle);
    LevelIcons::Trophy(root, {0, 336}, kGold)->transform().SetLocalScale({3.2f, 3.2f, 1});
    // One line in every language: a longer title shrinks rather than wrap over the trophy.
    auto* title = AddLabel(root, "endTitle", {0, 116}, {660, 100}, 76, kInk, true);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 40;
    title->resizeTextMaxSize = 76;
    auto* text = AddLabel(root, "endText", {0, 40}, {660, 44}, 28, kMuted, false);
    // Opened before the last level is won (--scene End, or a catalogue that
    // leads here early), the screen says how far the player has come.
    if (auto [solved, total] = SolvedLevels(); solved < total) {
        title->GetComponent<engine::LocalizedText>()->Show("endTitleSome");
        text->GetComponent<engine::LocalizedText>()->Show("endTextSome",
                                                          {std::to_string(solved), std::to_string(total)});
    }

    auto& card = AddPanel(root, "Stars", {0, -120}, {440, 170}, kPanel, ImageShape::RoundedRectangle, 34)->transform();
    AddLabel(card, "endStars", {0, 48}, {400, 30}, 20, kMuted, true);
    auto* total = AddText(card, "Total", "", {0, -16}, {400, 80}, 60, kGold, true);
    total->gameObject().AddComponent<StarTotalLabel>();

    auto* managerObject = GameObject::Create("EndLevelManager");
    managerObject->SetActive(false);  // authored before it starts
    auto* end = managerObject->AddComponent<EndLevelManager>();
    end->Tempo = kTempo;
    end->LevelSelectID = CatalogueEntries::kLevelSelectID;
    managerObject->SetActive(true);

    auto* back = AddPill(root, "Continue", {0, -330}, {460, 104}, kPrimary, "endContinue", 34, LevelIcons::Levels);
    back->onClick.Subscribe(*end, [end] { end->LoadLevelSelect(); });

    // The wait, as a bar that fills until the screen moves on.
    auto* track = AddPanel(root, "Wait", {0, -424}, {300, 8}, Color{1, 1, 1, 0.12f}, ImageShape::RoundedRectangle, 4);
    auto* fill = AddPanel(track->transform(), "Fill", {-150, 0}, {0, 8}, kGold, ImageShape::RoundedRectangle, 4);
    fill->rectTransform()->SetPivot({0, 0.5f});
    auto* image = fill->GetComponent<engine::Image>();
    engine::tween::Value(*image, kTempo, [rect = engine::Ref<engine::RectTransform>(fill->rectTransform())](float t) {
        if (rect) rect->SetSizeDelta({300 * t, 8});
    }).SetEase(engine::Ease::Linear);
}

}  // namespace

void RegisterEndScene() { engine::SceneManager::Register("End", BuildEnd); }
