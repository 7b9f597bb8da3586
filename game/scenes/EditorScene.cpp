// The authoring screen: a real board under a layout of cells that takes the
// author's taps, the palette of every piece kind the board templates know,
// the solver's word, the par pop-up, trying the level in place, and copying
// its text for the level document.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/app/GameManager.h"
#include "game/app/LaunchOptions.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Grid.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/music/WorldMusic.h"
#include "game/play/EditorCell.h"
#include "game/play/EditorManager.h"
#include "game/play/EditorPopUp.h"
#include "game/play/LevelEditor.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/LevelIcons.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

namespace {

using namespace SceneKit;
using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Transform;
using engine::Vector2;

// Turns overlay pixels into world units: 1280 pixels of height are 36 units, so one pixel is
// 0.028125. The board, the layout and the palette pictures live in the world and use it to line up
// with the overlay's buttons. It holds only while the camera shows 36 units of height.
constexpr float kUnitsPerPixel = 36.f / 1280.f;
// The board's centre, in overlay pixels above the screen's centre.
constexpr float kBoardY = 143;
// The palette's two rows of tools, each a finger's width and apart.
constexpr float kPaletteY = -375;
// A tool of 96 on a pitch of 112 leaves a gap of 16 between neighbours.
constexpr float kTool = 96, kToolPitch = 112;
// The edit and try controls under the palette.
constexpr float kBarY = -543;

// A body of a kind as a picture: its behaviours off, only its graphics left.
void AddShowpiece(Transform& canvas, int kind, Vector2 atPixels, float scale) {
    auto* body = engine::Instantiate(
        engine::Resources::LoadTemplate(LevelUtil::kSquarePathPrefix + std::to_string(kind)), &canvas);
    // Without an instance there is nothing to dress, and the tool's button simply stays without a
    // picture.
    if (!body) return;
    body->VisitTree([](GameObject& g) {
        const auto& comps = g.Components();
        // Counting starts at 1, so the first component of each object is left as it is, whatever
        // its type. The others are switched off rather than removed, unless they are Graphics.
        for (size_t i = 1; i < comps.size(); ++i)
            if (!dynamic_cast<engine::Graphic*>(comps[i].get())) comps[i]->SetEnabled(false);
    });
    // This is a world position, so atPixels is measured from the screen's centre and not from the
    // parent canvas.
    body->transform().SetPosition({atPixels.x * kUnitsPerPixel, atPixels.y * kUnitsPerPixel, 0});
    body->transform().SetLocalScale({scale, scale, 1});
}

// The kinds whose body templates exist, in kind order.
std::vector<int> KnownKinds() {
    std::vector<int> kinds;
    // Numbers without a template are skipped, so the list may have gaps but is ascending and free
    // of duplicates. A kind of 16 or more would never reach the palette unless this bound grows.
    for (int kind = 0; kind < 16; ++kind)
        if (engine::Resources::LoadTemplate(LevelUtil::kSquarePathPrefix + std::to_string(kind))) kinds.push_back(kind);
    return kinds;
}

// The edit mode's layout over the board: four rows of four cells that take
// the author's taps, each with a ring for the chosen cell.
GameObject* AddLayout(LevelEditor& editor) {
    // The layout is a separate world canvas placed at the same point as the board, not a child of
    // it. Its sorting order of 5 stays below the overlay's 10.
    auto* layout = GameObject::CreateUI("EditorLayout");
    auto* canvas = layout->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::World;
    canvas->sortingOrder = 5;
    // The cells take taps through this canvas. The canvas of the palette's pictures does not ask
    // for this, as its taps go to overlay buttons.
    canvas->SetReceivesPointer(true);
    const float side = 4 * BoardGeometry::kCellPitch;
    layout->rectTransform()->SetSizeDelta({side, side});
    layout->transform().SetPosition({0, kBoardY * kUnitsPerPixel, 0});
    for (int line = 0; line < 4; ++line) {
        auto* row = GameObject::CreateUI("Row" + std::to_string(line), &layout->transform());
        for (int column = 0; column < 4; ++column) {
            auto* cell = GameObject::CreateUI("Cell" + std::to_string(column), &row->transform());
            // The rows are never moved from the layout's centre, so CellCentre can be used
            // unchanged as a position inside the row. Moving a row would shift its cells off the
            // board's.
            cell->transform().SetLocalPosition(BoardGeometry::CellCentre(line, column));
            cell->rectTransform()->SetSizeDelta({BoardGeometry::kCellPitch, BoardGeometry::kCellPitch});
            // Fully transparent, so the board shows through while the cell still has a graphic as
            // large as its whole pitch to be tapped.
            cell->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0};
            cell->AddComponent<EditorCell>()->Editor = &editor;
            auto* mark = AddPanel(cell->transform(), "Mark", {0, 0}, {4.1f, 4.1f}, kAccent, ImageShape::Ring);
            // Sizes on this canvas are in world units, hence the small numbers; the ring of a
            // palette tool is 4 because that one is in pixels.
            mark->GetComponent<engine::Image>()->thickness = 0.14f;
            mark->SetActive(false);
            editor.CellMarks.emplace_back(mark);
        }
    }
    return layout;
}

// The palette: a picture of each kind, then the eraser, in two rows; a ring
// on the chosen tool.
void AddPalette(Transform& ui, LevelEditor& editor) {
    auto* bar = AddRect(ui, "Palette", {0, kPaletteY}, {700, kTool + kToolPitch});
    auto* pictures = GameObject::CreateUI("PalettePictures");
    auto* canvas = pictures->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::World;
    editor.Kinds = KnownKinds();
    const int tools = static_cast<int>(editor.Kinds.size()) + 1;
    // Rounds up so that the first row takes the odd tool: ten kinds and the eraser make 11 tools,
    // split 6 and 5. With no kinds at all, the eraser stands alone in the first row.
    const int perRow = (tools + 1) / 2;
    for (int i = 0; i < tools; ++i) {
        const bool eraser = i == tools - 1;
        const int tool = eraser ? LevelEditor::kEraser : editor.Kinds[static_cast<size_t>(i)];
        const int row = i / perRow, column = i % perRow;
        const int inRow = row == 0 ? perRow : tools - perRow;
        // Centres each row by its own count: six tools start at -2.5 * 112 = -280, five at -2 *
        // 112 = -224.
        const Vector2 at{(static_cast<float>(column) - (inRow - 1) / 2.f) * kToolPitch,
                         row == 0 ? kToolPitch / 2 : -kToolPitch / 2};
        // The button of a kind is transparent because its picture lies on the world canvas beneath
        // the overlay, where a filled button would cover it. The eraser has no such picture and
        // gets a visible plate.
        auto* button = AddButton(bar->transform(), "Tool" + std::to_string(tool), at, {kTool, kTool},
                                 eraser ? kControl : Color{0, 0, 0, 0}, 18);
        // The tool is captured by value, since the loop variable is gone by the time of a tap.
        button->onClick.Subscribe(editor, [e = &editor, tool] { e->SelectTool(tool); });
        // Two bars turned 45 degrees either way make a cross.
        if (eraser) {
            AddPanel(button->transform(), "Bar0", {0, 0}, {36, 7}, kInk, ImageShape::RoundedRectangle, 3)
                ->transform()
                .SetLocalEulerAngles({0, 0, 45});
            AddPanel(button->transform(), "Bar1", {0, 0}, {36, 7}, kInk, ImageShape::RoundedRectangle, 3)
                ->transform()
                .SetLocalEulerAngles({0, 0, -45});
        } else {
            // The position repeats the button's own, with the bar's offset added, because the
            // picture is not its child. The scale takes a body as 2.8 units wide, about 99.6
            // pixels, and brings it to 81, so it becomes roughly 0.81.
            AddShowpiece(pictures->transform(), tool, {at.x, kPaletteY + at.y}, (kTool - 15) / (2.8f / kUnitsPerPixel));
        }
        auto* mark = AddPanel(bar->transform(), "ToolMark", at, {kTool + 8, kTool + 8}, kAccent,
                              ImageShape::RoundedRectangle, 20);
        mark->GetComponent<engine::Image>()->shape = ImageShape::Ring;
        mark->GetComponent<engine::Image>()->thickness = 4;
        mark->SetActive(false);
        // Marks follow the order of the tools, so entry i belongs to Kinds[i] and the eraser's is
        // the extra one at the end.
        editor.ToolMarks.emplace_back(mark);
    }
    // The pictures are a separate object outside the edit bar, so hiding the bar does not hide
    // them. The editor needs this handle to switch them as well.
    editor.EditPictures = pictures;
}

// Builds the par pop-up and hands its parts to the editor. Minus and plus go to the EditorPopUp,
// which holds the number's text, while the solver's par and closing go to the LevelEditor.
void AddParWindow(Transform& ui, LevelEditor& editor) {
    auto* window =
        AddPanel(ui, "ParWindow", {0, 0}, {720, 1280}, Color::Hex(0x0B1117).WithAlpha(0.72f), ImageShape::Rectangle);
    // The dimmed sheet covers the whole 720 by 1280 screen and catches taps, so the controls
    // behind it cannot be pressed while it is open.
    window->GetComponent<engine::Image>()->raycastTarget = true;
    auto& card = AddPanel(window->transform(), "Card", {0, 0}, {580, 600}, kPanel, ImageShape::RoundedRectangle, 32)
                     ->transform();
    AddLabel(card, "editorParTitle", {0, 240}, {500, 64}, 46, kInk, true);
    auto* explain = AddLabel(card, "editorParText", {0, 162}, {500, 80}, 24, kMuted, false);
    explain->resizeTextForBestFit = true;
    explain->resizeTextMinSize = 18;
    explain->resizeTextMaxSize = 24;
    auto* popup = card.gameObject().AddComponent<EditorPopUp>();
    popup->MovesText = AddText(card, "Moves", "0", {0, 40}, {180, 110}, 88, kInk, true);
    auto* minus = AddButton(card, "Minus", {-170, 40}, {100, 100}, kSecondary, 50);
    AddText(minus->transform(), "Label", "\u2212", {0, 4}, {100, 100}, 64, kInk, true);
    minus->onClick.Subscribe(editor, [popup] { popup->ChangeMoves(-1); });
    auto* plus = AddButton(card, "Plus", {170, 40}, {100, 100}, kSecondary, 50);
    AddText(plus->transform(), "Label", "+", {0, 4}, {100, 100}, 64, kInk, true);
    plus->onClick.Subscribe(editor, [popup] { popup->ChangeMoves(1); });
    auto* solver = AddPill(card, "UseSolver", {0, -88}, {440, 96}, kSecondary, "editorParSolver", 30);
    solver->onClick.Subscribe(editor, [e = &editor] { e->ParFromSolver(); });
    auto* done = AddPill(card, "Done", {0, -200}, {440, 96}, kPrimary, "editorParDone", 30);
    done->onClick.Subscribe(editor, [e = &editor] { e->ClosePar(); });
    editor.ParPopUp = popup;
    editor.ParWindow = window;
    editor.SolverPar = &solver->gameObject();
}

void BuildEditor(engine::Scene&) {
    AddMainCamera();
    EnsureLocalization();
    if (!GameManager::Instance()) AddGameManager(music::kMenuTrack);
    AddSfxManager();

    // The board templates must be registered before this scene is built, because the instance is
    // used at once.
    auto* board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
    board->transform().SetPosition({0, kBoardY * kUnitsPerPixel, 0});

    auto* ui = AddOverlayCanvas("EditorCanvas", 10);
    auto& root = ui->transform();
    auto* editorObject = GameObject::Create("LevelEditor");
    // The editor comes before all the widgets because the helpers below write into its lists and
    // the buttons subscribe with it. Its fields are filled step by step until the end of this
    // function.
    auto* editor = editorObject->AddComponent<LevelEditor>();
    editor->Board = board->GetComponent<Grid>();
    editor->OpenLevel = LaunchOptions::Current().level;
    editor->BackLevelID = CatalogueEntries::kMenuID;

    auto* layout = AddLayout(*editor);
    editor->Layout = layout;
    auto* managerObject = GameObject::Create("EditorManager");
    managerObject->SetActive(false);  // its layout is authored before it is made
    managerObject->AddComponent<EditorManager>()->GridObject = &layout->transform();
    managerObject->SetActive(true);

    // Top: back, title, par.
    auto* back = AddButton(root, "Back", {-284, 572}, {100, 100}, kControl, 28);
    LevelIcons::Home(back->transform(), {0, 0}, kInk);
    back->onClick.Subscribe(*editor, [editor] { editor->Back(); });
    AddLabel(root, "editorTitle", {0, 572}, {380, 56}, 38, kInk, true);
    auto* par = AddButton(root, "Par", {262, 572}, {150, 100}, kSecondary, 28);
    editor->ParLabel = AddText(par->transform(), "Label", "", {0, 0}, {140, 100}, 32, kInk, true);
    par->onClick.Subscribe(*editor, [editor] { editor->OpenPar(); });
    editor->Status = AddText(root, "Status", "", {0, 500}, {680, 40}, 26, kAccent, true);

    // Under the board: the chosen cell, the hint, the palette and the edit controls.
    auto* editBar = AddRect(root, "EditBar", {0, 0}, {720, 1280});
    editor->Selection = AddText(editBar->transform(), "Selection", "", {0, -204}, {680, 34}, 24, kInk);
    auto* hint = AddLabel(editBar->transform(), "editorHint", {0, -238}, {680, 34}, 21, kMuted, false);
    hint->resizeTextForBestFit = true;
    hint->resizeTextMinSize = 16;
    hint->resizeTextMaxSize = 21;
    // The bar must be centred on the screen, as the edit bar is: the palette's pictures are placed
    // from the screen's centre and would part from their buttons if the bar moved.
    AddPalette(editBar->transform(), *editor);
    auto* clear = AddPill(editBar->transform(), "Clear", {-236, kBarY}, {212, 96}, kSecondary, "editorClear", 30);
    clear->onClick.Subscribe(*editor, [editor] { editor->Clear(); });
    auto* tryIt =
        AddPill(editBar->transform(), "Try", {0, kBarY}, {212, 96}, kPrimary, "editorTry", 30, LevelIcons::Play);
    tryIt->onClick.Subscribe(*editor, [editor] { editor->StartTry(); });
    auto* copy = AddPill(editBar->transform(), "Copy", {236, kBarY}, {212, 96}, kSecondary, "editorCopy", 30);
    copy->onClick.Subscribe(*editor, [editor] { editor->Copy(); });
    // The edit bar and the try bar both have buttons at kBarY, so they would overlap if shown
    // together. The editor holds both to swap them.
    editor->EditBar = editBar;

    // Trying: the moves made, back to editing, and the count as the par once solved.
    auto* tryBar = AddRect(root, "TryBar", {0, 0}, {720, 1280});
    auto* counter =
        AddPanel(tryBar->transform(), "Counter", {0, kPaletteY}, {220, 100}, kPanel, ImageShape::RoundedRectangle, 28);
    AddLabel(counter->transform(), "editorMoves", {0, 28}, {200, 26}, 18, kMuted, true);
    editor->TryCounter = AddText(counter->transform(), "Count", "0", {0, -12}, {200, 60}, 48, kInk, true);
    auto* edit = AddPill(tryBar->transform(), "Edit", {-130, kBarY}, {240, 96}, kSecondary, "editorEdit", 30,
                         LevelIcons::Replay);
    edit->onClick.Subscribe(*editor, [editor] { editor->StopTry(); });
    auto* useAsPar = AddPill(tryBar->transform(), "UseAsPar", {130, kBarY}, {240, 96}, kPrimary, "editorUseAsPar", 30);
    // The count is read at the tap, not when the button is made, so the par window opens with the
    // moves of the try as it then stands.
    useAsPar->onClick.Subscribe(*editor, [editor] { editor->OpenParWith(editor->TryMoves()); });
    editor->TryBar = tryBar;
    editor->UseAsPar = &useAsPar->gameObject();

    editor->Message = AddText(root, "Message", "", {0, -614}, {680, 36}, 24, kAccent);
    // Comes after every other child of the root, so the window lies over the controls it has to
    // block.
    AddParWindow(root, *editor);
}

}  // namespace

void RegisterEditorScene() { engine::SceneManager::Register("Editor", BuildEditor); }
