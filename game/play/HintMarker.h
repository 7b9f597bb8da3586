#pragma once
// What the player sees of a hint on the board: the piece glows, and a
// fingertip shows the gesture a few times over (a ripple for a tap, the way
// a drag goes to its drop, a short stroke the way of a flick). It stays
// until Hide(); the glow stays lit once the gesture has been shown. With
// reduced motion nothing moves: the glow, the fingertip where the gesture
// starts and the ripple where it lands (a lit bomb or a timed piece: the
// glow alone).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/play/HintGesture.h"

namespace engine {
class Image;
}

class HintMarker : public engine::Component {
public:
    static constexpr int kRepeats = 3;
    // The finger's speed along a drag, world units a second.
    static constexpr float kFingerSpeed = 9.f;

    // A ring round the piece; the fingertip; a ripple where the finger
    // taps or lands.
    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Image> finger;
    engine::Ref<engine::Image> ripple;
    // The glow's colour at full strength.
    float glowAlpha = 0.95f;

    // Shows the gesture; points are the world points of gesture.way.
    void Show(const HintGesture& gesture, std::vector<engine::Vector3> points);
    void Hide();

    bool Shown() const { return shown_; }
    const HintGesture& Gesture() const { return gesture_; }
    // How many times the gesture has been played through since Show.
    int Plays() const { return plays_; }

protected:
    void OnStart() override;

private:
    engine::Routine Play();
    // The gesture as one still picture.
    void ShowStill();
    engine::Routine Once();
    // The point a fraction t of the way along points_.
    engine::Vector3 At(float t) const;
    float Length() const;
    void Place(engine::Image* image, engine::Vector3 at, float alpha, float scale = 1.f);

    HintGesture gesture_;
    std::vector<engine::Vector3> points_;
    bool shown_ = false;
    int plays_ = 0;
    engine::RoutineHandle routine_{};
};
