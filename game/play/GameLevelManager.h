#pragma once
// Runs one played level: reads which content level to play from the current
// catalogue level's Args ("W-L"), builds the board, counts every finished
// interaction as a move, decides win and loss, scores one to three stars,
// records the progress and then leaves for the next level, the same level
// again or another screen. Every reference is wired by the level scene.
//
// A level that cannot be opened (Args not "W-L", no such content level,
// broken content, no catalogue) shows ErrorPanel with the reason logged;
// the back key and the panel's control lead back to the level select.
// Interactions that finish after the level has ended are ignored.
//
// Undo: the board is recorded after every finished interaction, with the
// moves left; Undo() puts the last record but one back and gives the move
// back. A bomb's blast and a timed piece's turn back belong to the
// interaction before them: one undo takes both back. A turn or a slide
// still under way (not yet counted) is taken back on its own first. Undo
// costs nothing, is never saved, and is refused while a piece is held, while
// paused and once the level is over; restarting the level starts afresh.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/BackKeyPress.h"
#include "game/board/BoardSnapshot.h"
#include "game/content/GameLevel.h"
#include "game/levelmanager/Handles.h"
#include "game/levelmanager/LevelStars.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Template;
class Text;
class Texture;
class Toggle;
class LocalizedText;
}  // namespace engine
class Grid;
class MovesGUI;
class Square;
class VictoryWindow;

class GameLevelManager : public engine::Component {
public:
    // The player gets the par plus this many moves.
    static constexpr int kExtraMoves = 8;
    static constexpr const char* kStarsVariable = Tarn::LevelManager::LevelStars::kVariable;
    static constexpr float kPausedVolume = 0.2f;
    static constexpr float kFullVolume = 1.f;
    // "Three stars: solve in {0} moves" (and the one-move form).
    static constexpr const char* kParTargetKey = "levelParTarget";
    static constexpr const char* kParTargetOneKey = "levelParTargetOne";

    const engine::Template* LinkParticle = nullptr;
    engine::Ref<engine::Text> LevelUI;
    // The level's name, and what three stars ask (its par), when the scene has them.
    engine::Ref<engine::LocalizedText> LevelNameUI;
    engine::Ref<engine::LocalizedText> ParUI;
    engine::Ref<::MovesGUI> MovesUI;
    engine::Ref<engine::Toggle> AudioButton;
    engine::Ref<::Grid> GameGrid;
    engine::Ref<engine::Image> Background;
    engine::Ref<::VictoryWindow> VictoryWindow;
    engine::Ref<engine::RectTransform> UICanvas;
    engine::Ref<engine::GameObject> sfxManager;
    // The camera whose input layer lets gestures reach the pieces.
    engine::Ref<engine::Camera> Camera2D;
    // Shown (with the localised message under ErrorMessageKey) when the
    // level cannot be opened.
    engine::Ref<engine::GameObject> ErrorPanel;
    engine::Ref<engine::Text> ErrorText;
    std::string ErrorMessageKey = "levelError";

    void InitializeLevel(int world, int level);
    void OnSquareInteraction(::Square* square);
    void LoadNextLevel();
    void RealoadLevel();
    void LoadLevel(const std::string& LevelID);
    void ToogleAudio();
    void PauseChange(bool pause);
    // Takes back the last finished interaction; false when there is nothing to undo.
    bool Undo();
    bool CanUndo() const;

    // The stars of a solution with that many moves left (the solving move
    // not counted): 9 or more 3, 7 or 8 2, otherwise 1.
    static int StarsFor(int movesLeft);
    // A win earns at most `most` stars from now on in this visit (a hint
    // holds it to two); the lowest cap stays.
    void CapStars(int most);
    int StarCap() const { return starCap_; }
    // StarsFor held to the cap.
    int StarsNow(int movesLeft) const;

    // Where a win of the current catalogue level leads: on inside its world,
    // into the next world (the next level of the road lies in another group),
    // to the end of the game (none follows), or back to the map (a level off
    // the road of worlds, the bonus).
    enum class WayOn { SameWorld, NextWorld, GameEnd, OffTheRoad };
    static WayOn WayOnFromCurrent();

    const GameLevel& CurrentGameLevel() const { return _currentLevel; }
    int CurrentMoves() const { return _currentMoves; }
    int DefaultMoves() const { return _defaultMoves; }
    bool IsFinished() const { return _isFinished; }
    bool IsPaused() const { return isPaused_; }
    // The level is under way: neither ended (won, lost, broken) nor being left.
    bool IsPlaying() const { return !_isFinished && !hasError_ && !leaving_; }
    // The level could not be opened and shows its error.
    bool HasError() const { return hasError_; }

protected:
    // The level start: reads the Args and waits for the scene to be ready.
    void OnStart() override;
    // The back key: leaves the level once, when it is released.
    void OnUpdate() override;
    void OnLevelFinish();

private:
    engine::Routine WaitGridReady(std::vector<std::string> levelProperties);
    void CalculatePoints();
    void OnLevelLose();
    // The two parts of "W-L", both decimal numbers; false for anything else.
    static bool ParseArgs(const std::vector<std::string>& parts, int& world, int& level);
    // With the game service on, hands the event to the achievements; a
    // failure there is logged and never stops the win from being recorded.
    void DispatchAchievementEvent(const char* eventName);
    void ShowError(const std::string& reason);
    // The progress record into the save store, then the store committed.
    static void SaveProgress();
    // On a win of a world's last level: the world is finished and the next
    // one opened (or the game finished), to be saved with the win itself.
    void RecordFinishedWorld();
    // Leaves for level (once: later requests while leaving are dropped).
    void Leave(const Tarn::LevelManager::LevelPtr& level);
    void ShowBackground(const std::shared_ptr<engine::Texture>& texture);
    // Records the board after square's finished interaction (merged into the
    // last record when it is a blast or a turn back).
    void RecordInteraction(const ::Square* square);

    struct UndoStep {
        BoardSnapshot board;
        int movesLeft = 0;
        int movesShown = 0;
    };
    // The board at the start, then after each finished interaction.
    std::vector<UndoStep> history_;
    std::vector<engine::Ref<::Square>> pieces_;

    GameLevel _currentLevel;
    int _currentMoves = 0;
    int _defaultMoves = 0;
    bool _isFinished = false;
    engine::BackKeyPress wait;
    bool isPaused_ = false;
    bool hasError_ = false;
    bool leaving_ = false;
    int starCap_ = 3;
};
