/*
 * Runs the level editor's screen around one LevelDesign, which is the source for all that is
 * shown. A tap goes from TapLayoutCell to TapCell, which changes the design; Rebuild then makes
 * the board's squares anew from it, and Refresh runs the solver and updates the texts and cell
 * marks. A try is played on those same squares and never writes to the design, so StopTry gets the
 * layout back by rebuilding. While trying_ is set, taps and Clear are ignored.
 */
#include "game/play/LevelEditor.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/board/Grid.h"
#include "game/board/LevelSolver.h"
#include "game/board/Square.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/play/EditorManager.h"
#include "game/play/EditorPopUp.h"

namespace {

// Fills the first "{0}" only; a text without one comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Skips a reference that is not set, so a scene may leave out the parts shown through here.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

void LevelEditor::OnStart() {
    Load();
    SelectTool(Kinds.size() > 1 ? Kinds[1] : (Kinds.empty() ? kEraser : Kinds[0]));
    Show(TryBar, false);
    Show(ParWindow, false);
    Rebuild();
}

void LevelEditor::Load() {
    try {
        auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
        GameLevelContainer document;
        if (text) document = LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath);
        if (!OpenLevel.empty()) {
            // This level only carries the "W-L" text, so that World() and Level() can give the
            // numbers to search by.
            GameLevel level;
            level.ID = OpenLevel;
            design_ = LevelDesign::FromGameLevel(LevelUtil::FindLevel(document, level.World(), level.Level()));
            return;
        }
        design_.id = LevelDesign::NextFreeId(document);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Editor: starting a new level: ") + e.what());
        // Any failure ends in a blank design instead of stopping the screen; a requested id is
        // kept, so the new level still carries it.
        design_ = LevelDesign{};
        if (!OpenLevel.empty()) design_.id = OpenLevel;
    }
}

void LevelEditor::SelectTool(int kind) {
    tool_ = kind;
    // What the chosen tool does, in a word.
    const std::string key = kind == kEraser ? "editorEraser" : "editorKind" + std::to_string(kind);
    auto* table = engine::Localization::Instance();
    if (table && table->HasKey(key))
        Say(table->GetText(key));
    else
        Say(Format(engine::LocalizedText::Lookup("editorKind"), std::to_string(kind)));
    for (size_t i = 0; i < ToolMarks.size(); ++i) {
        // Marks past the end of Kinds belong to the eraser: with three kinds, mark 3 is lit when
        // kEraser is chosen.
        const int tool = i < Kinds.size() ? Kinds[i] : kEraser;
        Show(ToolMarks[i], tool == kind);
    }
}

void LevelEditor::TapLayoutCell(const engine::Transform& cell, engine::Vector3 at) {
    EditorManager* manager = EditorManager::Instance();
    if (!manager || !manager->Grid()) throw engine::MissingReference("the editor's layout has no manager");
    auto [line, column] = manager->Grid()->FindCellPosition(&cell);
    if (line < 0) return;
    const engine::Vector3 centre = cell.Position();
    TapCell(line, column, {at.x - centre.x, at.y - centre.y});
}

void LevelEditor::TapCell(int line, int column, engine::Vector2 offset) {
    if (trying_ || line < 0 || line > 3 || column < 0 || column > 3) return;
    selected_ = line * 4 + column;
    // Both axes must be within kMiddle: an offset of (0.5, 0.5) is the middle, (1.2, -0.4) is not.
    const bool middle = std::fabs(offset.x) <= kMiddle && std::fabs(offset.y) <= kMiddle;
    // The eraser is handled first, so that its value of -1 is never placed as a kind.
    if (tool_ == kEraser) {
        design_.Erase(line, column);
    } else if (!design_.At(line, column) || middle) {
        design_.Place(line, column, tool_);
    } else {
        // The longer axis picks the side and a tie goes to left or right: (1.2, -0.4) steps RIGHT,
        // (0.3, -1.1) steps DOWN.
        const Sides side = std::fabs(offset.x) >= std::fabs(offset.y) ? (offset.x > 0 ? Sides::RIGHT : Sides::LEFT)
                                                                      : (offset.y > 0 ? Sides::UP : Sides::DOWN);
        design_.CycleSide(line, column, side);
    }
    // The old message is cleared before Rebuild, because Rebuild may put an error there that has
    // to stay visible.
    Say("");
    Rebuild();
}

void LevelEditor::Clear() {
    if (trying_) return;
    design_.cells = {};
    selected_ = -1;
    Say(engine::LocalizedText::Lookup("editorCleared"));
    Rebuild();
}

void LevelEditor::Rebuild() {
    for (auto& line : Board->Squares())
        for (auto& square : line) {
            if (!square) continue;
            // Each square is removed together with its parent object, which would otherwise stay
            // behind empty after every edit.
            if (engine::Transform* holder = square->transform().Parent()) {
                holder->gameObject().SetActive(false);
                engine::Destroy(&holder->gameObject());
            }
        }
    try {
        Board->Initialize(design_.ToGameLevel());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Editor: ") + e.what());
        Say(e.what());
    }
    Refresh();
}

void LevelEditor::Refresh() {
    // Cleared first, so an empty board, a piece the solver can't handle or a search that grows too
    // large leaves no count from an earlier design.
    solverMoves_.reset();
    const auto pieces = design_.Pieces();
    std::string status;
    if (pieces.empty()) {
        status = engine::LocalizedText::Lookup("editorStatusEmpty");
    } else if (!LevelSolver::CanSolve(pieces)) {
        status = engine::LocalizedText::Lookup("editorStatusUnknown");
    } else {
        try {
            // The search runs again on each refresh, and kSolverStates bounds how long an edit can
            // take.
            auto solution = LevelSolver::Solve(pieces, kSolverStates);
            if (!solution)
                status = engine::LocalizedText::Lookup("editorStatusNoWay");
            else if (solution->moves == 0)
                status = engine::LocalizedText::Lookup("editorStatusSolved");
            else if (solution->moves == 1)
                status = engine::LocalizedText::Lookup("editorStatusMovesOne");
            else
                status = Format(engine::LocalizedText::Lookup("editorStatusMoves"), std::to_string(solution->moves));
            if (solution) solverMoves_ = solution->moves;
        } catch (const LevelSolver::TooLarge&) {
            status = engine::LocalizedText::Lookup("editorStatusTooLarge");
        }
    }
    if (Status) Status->text = status;
    if (ParLabel) ParLabel->text = Format(engine::LocalizedText::Lookup("editorPar"), std::to_string(design_.par));
    if (Selection) {
        std::string text;
        if (selected_ >= 0) {
            const int line = selected_ / 4, column = selected_ % 4;
            auto& code = design_.At(line, column);
            text = Format(engine::LocalizedText::Lookup("editorCell"),
                          std::to_string(line + 1) + ", " + std::to_string(column + 1)) +
                   "  \u00b7  " +
                   (code ? LevelDesign::CodeText(*code) : engine::LocalizedText::Lookup("editorCellEmpty"));
        }
        Selection->text = text;
    }
    for (size_t i = 0; i < CellMarks.size(); ++i) Show(CellMarks[i], !trying_ && static_cast<int>(i) == selected_);
}

void LevelEditor::Say(const std::string& text) {
    if (Message) Message->text = text;
}

void LevelEditor::StartTry() {
    if (trying_) return;
    if (design_.Empty()) {
        Say(engine::LocalizedText::Lookup("editorTryEmpty"));
        return;
    }
    // The try starts on fresh squares that match the design. This must come before the
    // subscriptions below, which are made on the squares themselves and would be lost with the old
    // ones.
    Rebuild();
    trying_ = true;
    tryMoves_ = 0;
    Show(Layout, false);
    Show(EditBar, false);
    Show(EditPictures, false);
    Show(TryBar, true);
    Show(UseAsPar, false);
    if (TryCounter) TryCounter->text = "0";
    for (auto& line : Board->Squares())
        for (auto& square : line)
            if (square) square->OnInteracionFinish.Subscribe(*this, [this](::Square*) { OnTryMove(); });
    Say(engine::LocalizedText::Lookup("editorTrying"));
    // Rebuild already refreshed, but before trying_ was set; this second pass hides the cell
    // marks.
    Refresh();
}

void LevelEditor::OnTryMove() {
    if (!trying_) return;
    ++tryMoves_;
    if (TryCounter) TryCounter->text = std::to_string(tryMoves_);
    // The board is checked after every finished interaction, and the try goes on after a solution,
    // so later moves still count.
    if (Board->CheckGrid()) {
        Say(tryMoves_ == 1 ? engine::LocalizedText::Lookup("editorTrySolvedOne")
                           : Format(engine::LocalizedText::Lookup("editorTrySolved"), std::to_string(tryMoves_)));
        Show(UseAsPar, true);
    }
}

void LevelEditor::StopTry() {
    if (!trying_) return;
    // Reset before Rebuild, whose refresh shows the chosen cell's mark only outside a try.
    trying_ = false;
    Show(Layout, true);
    Show(EditBar, true);
    Show(EditPictures, true);
    Show(TryBar, false);
    Say("");
    Rebuild();
}

void LevelEditor::OpenPar() { OpenParWith(design_.par); }

void LevelEditor::OpenParWith(int moves) {
    Show(ParWindow, true);
    // The solver's count is offered only above 0: an already solved board has a count of 0, and an
    // unsolved search has none.
    Show(SolverPar, solverMoves_.has_value() && *solverMoves_ > 0);
    // The pop-up counts from 0; one step brings it to the count to show.
    ParPopUp->ShowPopUp();
    ParPopUp->ChangeMoves(moves);
}

void LevelEditor::ParFromSolver() {
    if (!solverMoves_) return;
    // The pop-up is shown again to restart its count from 0, as ChangeMoves adds to it: with 5
    // showing, a solver count of 3 would otherwise give 8.
    ParPopUp->ShowPopUp();
    ParPopUp->ChangeMoves(*solverMoves_);
}

void LevelEditor::ClosePar() {
    // The par is stored here alone, so closing the window with Back drops the count. It is stored
    // before the refresh that writes the label, and a negative count becomes 0.
    design_.par = std::max(0, ParPopUp->Moves);
    Show(ParWindow, false);
    if (trying_) StopTry();
    Refresh();
}

void LevelEditor::Copy() {
    const std::string text = design_.LevelElement();
    engine::Platform::SetClipboardText(text);
    engine::Log::Info("Editor: level " + design_.id + " copied:\n" + text);
    Say(engine::LocalizedText::Lookup("editorCopied"));
}

void LevelEditor::Back() {
    // One press undoes one layer: the par window first, then the try, and only then the scene.
    // With the window open during a try, the first press leaves the try running.
    if (ParWindow && ParWindow->ActiveSelf()) {
        Show(ParWindow, false);
    } else if (trying_) {
        StopTry();
    } else {
        GameManager::ChangeScene(BackLevelID, false);
    }
}

void LevelEditor::OnUpdate() {
    if (backPressed_.Released()) Back();
}
