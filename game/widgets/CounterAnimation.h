#pragma once
// The moves counter's animation: its triggers turn the plate amber
// ("halfMoves") or red ("finalMoves") and pulse the number, so the player
// sees the moves running out. The two warnings differ in more than hue: the
// amber plate is light with dark writing, the red one dark with light
// writing and a warning mark beside the number. "restMoves" brings the
// counter's first look back.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/widgets/ParameterAnimation.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class StarMeter;

class CounterAnimation : public ParameterAnimation {
public:
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPulseScale = 1.3f;

    // What one state paints: the plate, the number, the caption and the meter's stars.
    struct Look {
        engine::Color plate, count, caption, lit, unlit;
    };
    static constexpr Look kHalfLook{engine::Color::Hex(0xF8C471), engine::Color::Hex(0x1B2631),
                                    engine::Color::Hex(0x5A3C06), engine::Color::Hex(0x1B2631),
                                    engine::Color::Hex(0x8E5B0E)};
    static constexpr Look kFinalLook{engine::Color::Hex(0x922B21), engine::Color::Hex(0xECF0F1),
                                     engine::Color::Hex(0xF5D5D1), engine::Color::Hex(0xF4C430),
                                     engine::Color::Hex(0xE6B0AA)};

    engine::Ref<engine::Image> plate;
    // What pulses (the number).
    engine::Ref<engine::Transform> pulsing;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Text> caption;
    engine::Ref<StarMeter> meter;
    // Shown in the red state only.
    engine::Ref<engine::GameObject> warningMark;
    Look halfLook = kHalfLook;
    Look finalLook = kFinalLook;

protected:
    void OnParameter(engine::Animator& animator, const std::string& name) override;

private:
    void Play(const Look& look, bool warn);
    // Back to the look the counter had before its first warning (an undo).
    void Rest();

    Look calm_{};
    bool calmKept_ = false;

    engine::Tween pulse_;
};
