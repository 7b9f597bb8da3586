#pragma once
// A short banner at the top of the screen when the player unlocks an
// achievement while playing: "Achievement unlocked" and its name, shown for
// kSeconds, one after another when several come at once. It slides in and
// out over what is there (with reduced motion it only shows and hides) and
// never takes a press (nothing of it is a raycast target).
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class AchievementBanner : public engine::Component {
public:
    static constexpr float kSeconds = 3.f;
    static constexpr float kSlideSeconds = 0.25f;
    // How far above its resting place the banner starts, canvas pixels.
    static constexpr float kSlideDistance = 200.f;
    static constexpr const char* kTitleKey = "bannerAchievement";

    // The banner's plate (hidden while no banner is up) and its two lines.
    engine::Ref<engine::GameObject> plate;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> name;

    // Queues a banner for the achievement (its name from the game service's list).
    void Show(const std::string& achievementId);
    bool Showing() const { return left_ > 0; }
    const std::string& Current() const { return current_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Next();
    // The plate where it is at this moment of its showing.
    void Slide();
    std::deque<std::string> waiting_;
    std::string current_;
    float left_ = 0;
    float restY_ = 0;
};
