/*
 * Runs one play of a catalogue level, from reading its args to leaving for another scene. Start-up
 * goes from OnStart through WaitGridReady to InitializeLevel; after that each finished piece
 * interaction arrives in OnSquareInteraction, which ends in a win, a loss or a new undo step. The
 * last entry of history_ stands for the board after the latest recorded move, and Undo restores
 * from it. A win changes the catalogue's state first and saves it afterwards. Reloading, the level
 * select and the next level all go through Leave, which lets one load start.
 */
#include "game/play/GameLevelManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/achievements/AchievementManager.h"
#include "game/app/GameManager.h"
#include "game/board/BoardSound.h"
#include "game/board/Grid.h"
#include "game/board/IPausable.h"
#include "game/board/Square.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/LevelStars.h"
#include "game/levelmanager/UnlockWorld.h"
#include "game/music/WorldMusic.h"
#include "game/play/MovesGUI.h"
#include "game/play/VictoryWindow.h"
#include "game/save/SaveManager.h"
#include "game/services/GameService.h"

using namespace Tarn::LevelManager;
using AchievementSystem::AchievementManager;
using Levels::LevelType;

namespace {

// At most four digits, so std::stoi in ParseArgs can neither throw nor overflow: "0012" passes and
// reads as 12, while "", "-3" and "12345" fail.
bool IsDecimal(const std::string& s) {
    return !s.empty() && s.size() <= 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty pieces are kept: "3-12" gives "3" and "12", "3-" gives "3" and "", and an empty text gives
// one empty piece. ParseArgs can therefore reject a malformed text by its count or by an empty
// part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

// The outputs are written only once both parts have passed, so on false the caller's values are
// untouched.
bool GameLevelManager::ParseArgs(const std::vector<std::string>& parts, int& world, int& level) {
    if (parts.size() != 2 || !IsDecimal(parts[0]) || !IsDecimal(parts[1])) return false;
    world = std::stoi(parts[0]);
    level = std::stoi(parts[1]);
    return true;
}

// 6 moves left or fewer give 1 star, 7 and 8 give 2, 9 or more give 3. The cap is applied
// separately, in StarsNow.
int GameLevelManager::StarsFor(int movesLeft) { return movesLeft < 7 ? 1 : movesLeft < 9 ? 2 : 3; }

// Later calls can lower the cap but not raise it: 2 followed by 3 stays at 2. The clamp keeps at
// least one star for a win, so 0 gives 1.
void GameLevelManager::CapStars(int most) { starCap_ = std::clamp(std::min(most, starCap_), 1, 3); }

int GameLevelManager::StarsNow(int movesLeft) const { return std::min(StarsFor(movesLeft), starCap_); }

void GameLevelManager::OnStart() {
    std::string args;
    try {
        LevelPtr current = LevelManager::CurrentLevel();
        if (!current) return ShowError("no current catalogue level");
        args = current->Args();
        AudioButton->SetIsOn(GameManager::IsAudioEnabled());
    } catch (const std::exception& e) {
        return ShowError(e.what());
    }
    StartRoutine(WaitGridReady(Split(args, '-')));
}

// The parts are taken by value because the coroutine keeps its own copy across the wait; a
// reference to the temporary made in OnStart would dangle by the time it resumes.
engine::Routine GameLevelManager::WaitGridReady(std::vector<std::string> levelProperties) {
    // Every object of the scene has been created and initialised by then.
    co_await engine::WaitForEndOfFrame{};
    std::string args = LevelManager::CurrentLevel()->Args();
    int world = 0, level = 0;
    if (!ParseArgs(levelProperties, world, level)) {
        ShowError("the catalogue level's Args \"" + args + "\" are not WORLD-LEVEL");
        co_return;
    }
    // A level that fails to load ends in the error panel, with the level's args in the log,
    // instead of an exception leaving the routine.
    try {
        InitializeLevel(world, level);
    } catch (const std::exception& e) {
        ShowError("level " + args + ": " + e.what());
    }
}

void GameLevelManager::InitializeLevel(int world, int level) {
    _currentLevel = LevelUtil::LoadLevel(world, level);
    LevelProperties properties = LevelUtil::LoadLevelProperties(world, level, _currentLevel.HasTutorial);

    // Missing music or pictures leave the scene's own; they never stop the level.
    if (properties.Music)
        GameManager::ChangeAudio(properties.Music);
    else if (!GameManager::ChangeMusic(music::WorldTrack(world)))
        engine::Log::Warning("Level " + _currentLevel.ID + ": no music for world " + std::to_string(world));
    if (properties.Background)
        ShowBackground(properties.Background);
    else
        engine::Log::Warning("Level " + _currentLevel.ID + ": no background for world " + std::to_string(world));

    // The board's input goes off while the overlay is up, and the overlay's button turns it on
    // again. When the overlay is missing, input is left as it was and the level goes on.
    if (_currentLevel.HasTutorial) {
        if (properties.Tutorial) {
            engine::GameObject* overlay = engine::Instantiate(properties.Tutorial);
            overlay->transform().SetParent(UICanvas.Get(), false);
            if (auto* button = overlay->GetComponentInChildren<engine::Button>(true)) {
                button->onClick.Subscribe(*this, [this] {
                    Camera2D->SetInputLayerEnabled(true);
                    engine::Input::Get().Settle();  // a double click's second press stays off the board
                });
            }
            Camera2D->SetInputLayerEnabled(false);
        } else {
            engine::Log::Error("Level " + _currentLevel.ID + ": its tutorial overlay is missing");
        }
    }

    // The number shown runs on across worlds: the entries of the groups before this one, plus the
    // index in this one, less 3. With groups of 4, 10 and 10 entries, index 2 in the third gives 4
    // + 10 + 2 - 3 = 13.
    int number = 0;
    const auto& groups = LevelManager::Config().Groups();
    const int before = std::min<int>(LevelManager::CurrentGroup()->Index(), static_cast<int>(groups.size()));
    for (int p = 0; p < before; ++p) number += static_cast<int>(groups[static_cast<size_t>(p)]->Levels().size());
    number += LevelManager::CurrentLevel()->Index();
    // Less the first group's four entries, the screens, plus one: the first
    // level shows 1.
    number -= 3;
    LevelUI->text = std::to_string(number);
    if (LevelNameUI) LevelNameUI->Show(LevelUtil::NameKey(world, level), {}, _currentLevel.Name);
    if (ParUI)
        ParUI->Show(_currentLevel.Moves == 1 ? kParTargetOneKey : kParTargetKey, {std::to_string(_currentLevel.Moves)});

    // The target label above shows the level's own Moves, while play starts with kExtraMoves on
    // top. The internal count and the counter on screen must start from the same allowance, since
    // each is then lowered on its own.
    const int allowance = _currentLevel.Moves + kExtraMoves;
    _currentMoves = _defaultMoves = allowance;
    MovesUI->Initialize(allowance);

    pieces_.clear();
    history_.clear();
    // pieces_ has to be complete before the first Capture below, because the snapshots and the
    // checks for held or unfinished pieces work from this list.
    for (::Square* square : GameGrid->Initialize(_currentLevel)) {
        square->OnInteracionFinish.Subscribe(*this, [this](::Square* s) { OnSquareInteraction(s); });
        pieces_.emplace_back(square);
    }
    // The board before any move. Undo needs more than one entry and RecordInteraction replaces the
    // last one only when there are several, so this one stays at the bottom during play.
    history_.push_back({BoardSnapshot::Capture(*GameGrid, pieces_), _currentMoves, MovesUI->CurrentMoves()});
}

// Stores the state after a move, with both move counts already lowered. An aftermath takes the
// place of the last step instead of adding one, so a single undo takes back the move together with
// what it set off: start, move 1 and an aftermath leave two entries, and undo returns to start.
void GameLevelManager::RecordInteraction(const ::Square* square) {
    if (history_.empty() || !GameGrid) return;
    UndoStep step{BoardSnapshot::Capture(*GameGrid, pieces_, square, &history_.back().board), _currentMoves,
                  MovesUI->CurrentMoves()};
    if (square && BoardSnapshot::IsAftermath(*square) && history_.size() > 1)
        history_.back() = std::move(step);
    else
        history_.push_back(std::move(step));
}

bool GameLevelManager::CanUndo() const {
    return IsPlaying() && !isPaused_ && GameGrid && history_.size() > 1 && !BoardSnapshot::AnyHeld(pieces_);
}

// The top entry is the state after the last finished move, so taking that move back means dropping
// it and restoring the one below: start, m1, m2 becomes start, m1, and m1 is restored. With a
// piece still under way nothing is dropped and the top entry itself is restored.
bool GameLevelManager::Undo() {
    if (!CanUndo()) return false;
    // A turn or a slide under way has cost nothing yet: it alone is taken back.
    if (!BoardSnapshot::AnyUnfinished(pieces_)) history_.pop_back();
    const UndoStep& step = history_.back();
    step.board.Restore(*GameGrid);
    _currentMoves = step.movesLeft;
    MovesUI->SetMoves(step.movesShown);
    return true;
}

void GameLevelManager::ShowBackground(const std::shared_ptr<engine::Texture>& texture) {
    const auto& shown = Background->sprite;
    // Read before the assignment below, since shown refers to the very member that is replaced.
    // Keeping the old sprite's pixels per unit keeps the scale the scene was set up with.
    const float pixelsPerUnit = shown ? shown->PixelsPerUnit() : engine::Sprite::kDefaultPixelsPerUnit;
    engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    Background->sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit);
    // The picture as painted, not tinted by the colour shown while loading.
    Background->color = engine::Color::White();
}

void GameLevelManager::OnSquareInteraction(::Square* square) {
    // A piece that was still moving when the level ended changes nothing.
    if (_isFinished) return;
    MovesUI->ChangesMoves(-1);
    if (LinkParticle) GameGrid->ShowLinkPartcle(LinkParticle, square);
    // The board is checked before the move is taken off the internal count. A solving move made
    // with 1 left therefore wins instead of losing, and the stars are reckoned from the count
    // before that move: solving with 9 left gives 3 unless capped.
    if (GameGrid->CheckGrid()) {
        OnLevelFinish();
        return;
    }
    // With 1 left, m is 0 and the level is lost; the stored count never goes below 0. Neither a
    // win nor a loss reaches RecordInteraction.
    const int m = _currentMoves - 1;
    _currentMoves = std::max(m, 0);
    if (m <= 0) {
        OnLevelLose();
        return;
    }
    RecordInteraction(square);
}

// _isFinished is set before EndPlay, so a piece that finishes from then on is ignored by
// OnSquareInteraction. Stars, completion and a finished world must all be set before SaveProgress,
// or this save would miss them.
void GameLevelManager::OnLevelFinish() {
    Camera2D->SetInputLayerEnabled(false);
    _isFinished = true;
    GameGrid->EndPlay();
    CalculatePoints();
    LevelManager::CurrentLevel()->SetIsComplete(true);
    // A finished world is saved with the win: the player may quit at the window.
    RecordFinishedWorld();
    SaveProgress();
    DispatchAchievementEvent(AchievementManager::kLevelComplete);
}

// RecordFinishedWorld and LoadNextLevel both ask this, so what a win records and where the player
// goes next agree. The type is tested first: an entry that is not a LEVEL neither finishes a world
// nor leads to a next level.
GameLevelManager::WayOn GameLevelManager::WayOnFromCurrent() {
    LevelConfig& config = LevelManager::Config();
    LevelPtr current = LevelManager::CurrentLevel();
    if (current->Type() != LevelType::LEVEL) return WayOn::OffTheRoad;
    if (!LevelConfigExtension::HasNext(config, LevelType::LEVEL)) return WayOn::GameEnd;
    LevelPtr next = LevelConfigExtension::FindNextLevel(config, current, LevelType::LEVEL);
    if (!next) return WayOn::SameWorld;  // leading on says what is wrong
    // Groups, not indices: the first level of a world of one has index 0 like the next world's first.
    return LevelConfigExtension::FindGroup(config, next) == LevelManager::CurrentGroup() ? WayOn::SameWorld
                                                                                         : WayOn::NextWorld;
}

// Does nothing for SameWorld and OffTheRoad. At the end of the game there is no group to unlock,
// so a special mark takes the place of the next group's index.
void GameLevelManager::RecordFinishedWorld() {
    const WayOn way = WayOnFromCurrent();
    if (way == WayOn::NextWorld) {
        LevelConfig& config = LevelManager::Config();
        // Needs no null check: NextWorld is returned only after this same search has found a
        // level.
        LevelPtr next = LevelConfigExtension::FindNextLevel(config, LevelManager::CurrentLevel(), LevelType::LEVEL);
        LevelManager::CurrentGroup()->SetIsComplete(true);
        GroupPtr nextGroup = LevelConfigExtension::FindGroup(config, next);
        nextGroup->SetLock(false);
        UnlockWorld::Mark(nextGroup->Index());
    } else if (way == WayOn::GameEnd) {
        UnlockWorld::Mark(UnlockWorld::kCatalogueFinished);
        LevelManager::CurrentGroup()->SetIsComplete(true);
    }
}

void GameLevelManager::CalculatePoints() {
    const int stars = StarsNow(_currentMoves);
    if (stars == 3) DispatchAchievementEvent(AchievementManager::kMaxMoves);
    VictoryWindow->Show(stars);

    LevelPtr current = LevelManager::CurrentLevel();
    // The window above shows this play's stars, but the stored best is not lowered: 2 after a
    // stored 3 stops here. An equal result goes on, is written again and sends its event again.
    if (auto best = LevelStars::Stored(*current); best && stars < *best) return;
    current->AddVariable(kStarsVariable, std::to_string(stars));
    DispatchAchievementEvent(AchievementManager::kStarComplete);
}

// Stars for a win lie between 1 and 3, so the 0 passed to the window stands apart as a loss.
// Nothing is marked complete or saved here.
void GameLevelManager::OnLevelLose() {
    Camera2D->SetInputLayerEnabled(false);
    VictoryWindow->Show(0);
    _isFinished = true;
    GameGrid->EndPlay();
    BoardSound::Of(sfxManager).Play(SoundEffect::Loss);
}

void GameLevelManager::LoadNextLevel() {
    if (leaving_) return;
    LevelConfig& config = LevelManager::Config();
    SaveManager::Instance().Commit();
    LevelPtr next;
    switch (WayOnFromCurrent()) {
        case WayOn::SameWorld:
            next = LevelConfigExtension::FindNextLevel(config, LevelManager::CurrentLevel(), LevelType::LEVEL);
            // HasNext promised a level that the search did not return. Leave dereferences its
            // level, so the null has to be stopped here.
            if (!next)
                throw std::logic_error("a level follows, yet none is found after " +
                                       LevelManager::CurrentLevel()->ID());
            break;
        // The win recorded the new world; the level select celebrates it.
        case WayOn::NextWorld:
        // The bonus, opened from the map, leads back to it.
        case WayOn::OffTheRoad:
            next = LevelConfigExtension::FindLevelByName(config, CatalogueEntries::kLevelSelectName);
            break;
        case WayOn::GameEnd: next = LevelConfigExtension::FindLevelByID(config, CatalogueEntries::kEndID); break;
    }
    Leave(next);
}

void GameLevelManager::SaveProgress() {
    LevelManager::LevelProgress().Save();
    SaveManager::Instance().Commit();
}

void GameLevelManager::RealoadLevel() { Leave(LevelManager::CurrentLevel()); }

void GameLevelManager::LoadLevel(const std::string& LevelID) {
    Leave(LevelConfigExtension::FindLevelByID(LevelManager::Config(), LevelID));
}

// Once leaving_ is true further calls return, so a double tap starts one load. Clearing history_
// then also makes CanUndo false and RecordInteraction do nothing while the next scene loads.
void GameLevelManager::Leave(const LevelPtr& level) {
    if (leaving_) return;
    // The music was lowered for the pause; the next screen plays it at full volume.
    if (isPaused_) PauseChange(false);
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), level, engine::LoadSceneMode::Single);
    // A screen that does not exist yet is logged by the loader; the controls stay usable.
    leaving_ = engine::SceneManager::IsRegistered(level->SceneInfo().sceneName());
    // Restarting, or going anywhere, starts the next board afresh.
    if (leaving_) history_.clear();
}

void GameLevelManager::ToogleAudio() { GameManager::ChangeAudioEnabled(AudioButton->isOn()); }

// Empty cells are skipped, and a piece's component takes part by implementing IPausable. isPaused_
// also blocks undo, and Leave reads it to lift the pause before loading.
void GameLevelManager::PauseChange(bool pause) {
    isPaused_ = pause;
    if (GameGrid) {
        for (const auto& line : GameGrid->Squares())
            for (const auto& cell : line) {
                ::Square* square = cell.Get();
                if (!square) continue;
                for (const auto& component : square->gameObject().Components())
                    if (auto* pausable = dynamic_cast<IPausable*>(component.get())) pausable->OnPause(pause);
            }
    }
    GameManager::ChangeAudioVolume(pause ? kPausedVolume : kFullVolume);
    // The window over the board is going: a double click's second press stays off the board.
    if (!pause) engine::Input::Get().Settle();
}

void GameLevelManager::OnUpdate() {
    if (!wait.Released()) return;
    // After the last level of a world the window offers only "next", which
    // opens the new world on the map; the back key does the same.
    const auto* window = VictoryWindow.Get();
    // All of these must hold to go on to the next level. During play, or when the window or its
    // button is absent or the button can be used, the back key opens the level select.
    if (_isFinished && window && window->BackButton && !window->BackButton->interactable())
        LoadNextLevel();
    else
        LoadLevel(CatalogueEntries::kLevelSelectID);
}

// Can run before set-up has finished, so each scene reference is tested before use. The reason
// goes to the log only; the player sees the localized message, or its bare key when no table is
// loaded.
void GameLevelManager::ShowError(const std::string& reason) {
    hasError_ = true;
    engine::Log::Error("Level: cannot open the level: " + reason);
    if (Camera2D) Camera2D->SetInputLayerEnabled(false);
    if (ErrorText) {
        engine::Localization* table = engine::Localization::Instance();
        ErrorText->text = table ? table->GetText(ErrorMessageKey) : ErrorMessageKey;
    }
    if (ErrorPanel) ErrorPanel->SetActive(true);
}

// A failing achievement must not break off a win: CalculatePoints sends its events before the
// progress is saved, so an exception escaping from here would skip the save.
void GameLevelManager::DispatchAchievementEvent(const char* eventName) {
    try {
        if (GameService::IsGameServiceEnabled()) AchievementManager::DipatchEvent(eventName);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Level: achievement event ") + eventName + " failed: " + e.what());
    }
}
