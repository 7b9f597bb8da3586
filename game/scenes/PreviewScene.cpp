// The level preview: one level of the level document on a working board,
// with the same game manager, sound-effect player and board templates as the
// level scene.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app/GameManager.h"
#include "game/board/Grid.h"
#include "game/music/WorldMusic.h"
#include "game/play/PreviewController.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

void RegisterPreviewScene() {
    engine::SceneManager::Register("Preview", [](engine::Scene&) {
        using namespace SceneKit;
        AddMainCamera();
        // The manager of the first scene of a run stays; a second one would play its own music.
        if (!GameManager::Instance()) AddGameManager(music::kMenuTrack);
        AddSfxManager();

        auto* board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));

        auto* ui = AddOverlayCanvas("UICanvas", 10);
        auto& root = ui->transform();
        auto* controller = ui->AddComponent<PreviewController>();
        controller->Board = board->GetComponent<Grid>();
        controller->LinkParticle = engine::Resources::LoadTemplate(BoardTemplates::kLinkEffect);
        controller->Title = AddText(root, "Title", "Level", {0, 540}, {640, 80}, 52, kInk, true);
        controller->Counter = AddText(root, "Counter", "", {0, 470}, {640, 50}, 30, kMuted);
        auto* mark = engine::GameObject::CreateUI("Solved", &root);
        mark->transform().SetLocalPosition({0, -480, 0});
        AddPanel(mark->transform(), "Badge", {-110, 0}, {260, 90}, kGood);
        AddText(mark->transform(), "Label", "Solved", {-110, 0}, {260, 90}, 44, kBackdrop, true);
        auto* next = AddPanel(mark->transform(), "Next", {150, 0}, {220, 90}, kAccent);
        next->GetComponent<engine::Image>()->raycastTarget = true;
        AddText(next->transform(), "Label", "Next  >", {0, 0}, {220, 90}, 36, kBackdrop, true);
        controller->NextButton = next->AddComponent<engine::Button>();
        controller->SolvedMark = mark;
        AddText(root, "Hint", "Tap to turn a piece, drag or flick to move it", {0, -580}, {640, 40}, 24, kMuted);
    });
}
