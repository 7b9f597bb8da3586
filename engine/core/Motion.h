#pragma once
// Reduced motion, for players who ask for less movement on screen: while it
// is on, fades are short, glides jump to their end and particle effects
// emit nothing. One flag for the whole process, read where those effects
// live; the game sets it from the player's setting.
//
// The device's own wish, when a backend can read it, is given with
// SetSystemPreference; nothing said means no wish (motion stays on).
#include <algorithm>
#include <optional>

namespace engine {

class Motion {
public:
    // The longest a fade lasts while motion is reduced.
    static constexpr float kShortFadeSeconds = 0.15f;

    static bool Reduced() { return reduced_; }
    static void SetReduced(bool on) { reduced_ = on; }

    // A fade's duration as it is to be shown: at most kShortFadeSeconds while
    // motion is reduced.
    static float FadeSeconds(float seconds) { return reduced_ ? std::min(seconds, kShortFadeSeconds) : seconds; }
    // A glide's duration as it is to be shown: none while motion is reduced.
    static float GlideSeconds(float seconds) { return reduced_ ? 0.f : seconds; }

    // What the device asks for, when its backend can tell.
    static std::optional<bool> SystemPreference() { return system_; }
    static void SetSystemPreference(std::optional<bool> reduced) { system_ = reduced; }

private:
    static inline bool reduced_ = false;
    static inline std::optional<bool> system_;
};

}  // namespace engine
