/*
 * Keeps the daily passed between scenes in a single state for the whole process. A level moves
 * from armed to in play when the level scene calls Start, and Replay arms it again before
 * reloading that scene. The made level has its own slot, so starting or stopping a play leaves it
 * there for the screen.
 */
#include "game/daily/DailySession.h"

#include <utility>

#include "engine/core/SceneManager.h"

namespace {

struct State {
    std::optional<DailyPuzzle::Level> armed;
    std::optional<DailyPuzzle::Level> inPlay;
    std::string levelScene;
    std::optional<DailyPuzzle::Level> made;
};

State& Session() {
    // Built on first use, so it does not depend on the order in which other files' statics are set
    // up.
    static State state;
    return state;
}

}  // namespace

void DailySession::Arm(DailyPuzzle::Level level, std::string levelScene) {
    Session().armed = std::move(level);
    Session().levelScene = std::move(levelScene);
}

std::optional<DailyPuzzle::Level> DailySession::Start() {
    State& s = Session();
    // Empties the armed slot as it takes the level, so one arming serves one start. With nothing
    // armed, this also clears a daily left in play.
    s.inPlay = std::exchange(s.armed, std::nullopt);
    return s.inPlay;
}

const DailyPuzzle::Level* DailySession::InPlay() {
    const State& s = Session();
    return s.inPlay ? &*s.inPlay : nullptr;
}

bool DailySession::Replay() {
    State& s = Session();
    if (!s.inPlay || !engine::SceneManager::IsRegistered(s.levelScene)) return false;
    // Copied, not moved: InPlay must go on answering until the reloaded scene calls Start.
    s.armed = s.inPlay;
    engine::SceneManager::LoadSceneAsync(s.levelScene, engine::LoadSceneMode::Single);
    return true;
}

void DailySession::Stop() { Session().inPlay.reset(); }

void DailySession::KeepMade(DailyPuzzle::Level level) { Session().made = std::move(level); }

// The pointer aims into the shared state, so it must not be kept across a later KeepMade.
const DailyPuzzle::Level* DailySession::Made(const DailyDate& date, int reach) {
    const State& s = Session();
    if (!s.made || s.made->date != date) return nullptr;
    // The same level serves every reach beyond the weekday's cap.
    return s.made->reach == DailyPuzzle::ReachFor(date, reach) ? &*s.made : nullptr;
}

void DailySession::ResetForTests() { Session() = State{}; }
