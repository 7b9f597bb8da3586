/*
 * Builds two still scenes in code, a studio card and a title card, to be loaded by name and
 * captured as pictures. Each builder sets up a camera and an overlay canvas, then hangs its panels
 * and text on the canvas transform. Register ties the builders to the names SceneName makes, so it
 * must run before either scene is loaded.
 */
#include "tools/splash/SplashArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/board/CodeLook.h"
#include "game/board/Grid.h"
#include "game/content/GameLevel.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneKit.h"

namespace SplashArt {

namespace {

using engine::Color;
using engine::ImageShape;
using namespace SceneKit;

constexpr Color kTeal = Color::Hex(0x48C9B0);
constexpr Color kCream = Color::Hex(0xF4ECD8);

// The studio's card: ripples on still water around a piece, and the name.
void BuildStudioCard(engine::Scene&) {
    AddMainCamera(Color::Hex(0x0F1822));
    auto& root = AddOverlayCanvas("Card")->transform();
    const engine::Vector2 centre{0, 90};
    const float glows[][2] = {{760, 0.035f}, {560, 0.045f}, {400, 0.06f}};
    // The discs share a centre, so their faint alphas add up and the glow strengthens towards the
    // middle.
    for (auto& g : glows) AddPanel(root, "Glow", centre, {g[0], g[0]}, kTeal.WithAlpha(g[1]), ImageShape::Circle);
    const float rings[][2] = {{330, 0.22f}, {250, 0.4f}, {176, 0.65f}};
    for (auto& r : rings) {
        auto* ring = AddPanel(root, "Ripple", centre, {r[0], r[0]}, kTeal.WithAlpha(r[1]), ImageShape::Ring);
        ring->GetComponent<engine::Image>()->thickness = 7;
    }
    // The studio's mark is a piece whose tab shows side code 1, as the board draws it.
    const CodeLook& one = CodeLooks::Table()[0];
    // Added before the stone, which overlaps its inner edge: the tab spans 39 to 65 right of
    // centre and the stone ends at 46, leaving 19 showing.
    AddPanel(root, "Tab", centre + engine::Vector2{52, 0}, {26, 54}, one.tab, ImageShape::RoundedRectangle, 9);
    AddPanel(root, "Stone", centre, {92, 92}, kCream, ImageShape::RoundedRectangle, 20);
    AddPanel(root, "Pip", centre + engine::Vector2{52, 0}, {14, 14}, one.mark, ImageShape::Circle);
    AddText(root, "Name", "T A R N", {0, -200}, {640, 130}, 104, kInk, true);
    AddText(root, "Games", "G A M E S", {0, -292}, {640, 50}, 30, kTeal, true);
}

// The title over a small board whose four middle pieces all link.
void BuildTitleCard(engine::Scene&) {
    AddMainCamera(kBackdrop);
    auto& root = AddOverlayCanvas("Card")->transform();
    AddDriftingSquares(root, kTeal);
    AddText(root, "Title", "Quadrelle", {0, 400}, {700, 160}, 118, kInk, true);
    AddPanel(root, "Underline", {0, 312}, {150, 10}, kAccent, ImageShape::RoundedRectangle, 5);

    // The board is not parented to the canvas, so its position below is in world units.
    auto* board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
    board->transform().SetLocalScale({0.78f, 0.78f, 1});
    board->transform().SetPosition({0, -2.4f, 0});
    GameLevel level;
    level.ID = "splash";
    // The last four numbers of neighbouring pieces must match across their shared edge: 1 joins
    // the second row's pair, 4 the third row's, 2 the left column and 3 the right. Change one and
    // its partner must follow.
    level.SetXmlGrid("0, 0, 0, 0 | 0, 0-1-2-0-0, 1-0-3-1-0, 0 | 0, 2-4-0-0-2, 1-0-0-4-3, 0 | 0, 0, 0, 0");
    board->GetComponent<Grid>()->Initialize(level);
}

}  // namespace

std::string SceneName(int picture) { return "SplashArt" + std::to_string(picture); }

// The tool loads SceneName(i) for every i below kPictures, so a new picture needs both a
// registration here and a higher kPictures.
void Register() {
    engine::SceneManager::Register(SceneName(0), BuildStudioCard);
    engine::SceneManager::Register(SceneName(1), BuildTitleCard);
}

}  // namespace SplashArt
