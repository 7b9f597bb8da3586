#pragma once
// The Daily screen's script: today's date, how hard today is on the week's
// scale, the day's stars when it was won, the days in a row, and Play. The
// level is made as the screen opens, spread over frames (a share of the
// work a frame), so no frame stalls; Play
// takes the player to it once it is ready. Back (or the back key) goes to
// the menu. Every reference is wired by the scene.
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/BackKeyPress.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyPuzzle.h"

namespace engine {
class Button;
class Image;
class LocalizedText;
class Text;
}  // namespace engine

class DailyScreen : public engine::Component {
public:
    // A frame's share of making the level: positions the solver may search,
    // and time (a slow device stops sooner; the level made is the same).
    // Figures in docs/daily.md.
    static constexpr std::size_t kPositionsPerFrame = 10000;
    static constexpr std::chrono::milliseconds kFrameBudget{4};

    engine::Ref<engine::LocalizedText> DateLabel;
    // The week's seven marks, Monday first: lit up to today.
    std::array<engine::Ref<engine::Image>, 7> WeekMarks;
    std::array<engine::Ref<engine::Text>, 3> Stars;
    engine::Ref<engine::LocalizedText> StarsLabel;
    engine::Ref<engine::Text> StreakCount;
    engine::Ref<engine::LocalizedText> StreakLabel;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::LocalizedText> PlayLabel;
    // The level scene that plays the daily.
    std::string LevelScene;
    engine::Color starLit, starUnlit, markLit, markUnlit;

    // Opens the day's level in the level scene, once it is made.
    void Play();
    // To the menu (once).
    void Back();

    const DailyDate& Date() const { return today_; }
    int Reach() const { return reach_; }
    // The day's level, once made.
    const DailyPuzzle::Level* Level() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Reads the day, the record and the kinds met, and starts making the level.
    void Open(const DailyDate& today);
    void ShowRecord();
    void ShowPlay();

    DailyDate today_;
    int reach_ = DailyPuzzle::kFirstWorldReach;
    std::unique_ptr<DailyPuzzle::Maker> maker_;
    engine::BackKeyPress back_;
    bool leaving_ = false;
};
