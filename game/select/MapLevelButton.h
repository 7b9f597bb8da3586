#pragma once
// The level map's button: a disc in its world's colour with the number, a
// gold ring once complete and the stars won, and beside them the fewest
// moves the level was won in; grey with a padlock while locked, and a short
// shake when a locked one is tapped; a halo marks the levels open to play.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/levelmanager/ui/LevelButtonStarts.h"

namespace engine {
class Image;
class LocalizedText;
}  // namespace engine

class MapLevelButton : public Tarn::LevelManager::UI::Components::LevelButtonStarts {
public:
    engine::Color WorldColor = engine::Color::Hex(0x3D8BFD);
    engine::Color WorldShade = engine::Color::Hex(0x2B62B3);
    engine::Ref<engine::Image> Rim;
    engine::Ref<engine::Image> Face;
    // Shown on levels that are open and not yet complete.
    engine::Ref<engine::GameObject> Halo;
    // The empty star places, shown on complete levels.
    engine::Ref<engine::GameObject> StarSlots;
    // The best so far ("Best {0}") on its tag, shown on complete levels that have one.
    engine::Ref<engine::GameObject> BestTag;
    engine::Ref<engine::LocalizedText> BestMoves;
    static constexpr const char* kBestKey = "scoreMapBest";

    static constexpr engine::Color kLockedFace = engine::Color::Hex(0xA7B1BC);
    static constexpr engine::Color kLockedRim = engine::Color::Hex(0x6E7985);
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakePixels = 12.f;

    void SetLevel(const Tarn::LevelManager::LevelPtr& level, engine::AudioSource* audio) override;
    bool IsShaking() const { return shake_ != 0; }

protected:
    void OnLockedSelect() override;
    void OnDisable() override;

private:
    void ApplyLook();
    engine::Routine Shake();

    engine::RoutineHandle shake_ = 0;
    engine::Vector3 rest_;
};
