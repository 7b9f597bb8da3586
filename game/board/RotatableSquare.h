#pragma once
// The tap-turned piece: each tap turns its side codes a quarter turn
// clockwise at once and turns its holder on screen over 0.3 s; the finished
// turn raises the piece's finish event (one move). Taps while it turns are
// dropped. The codes and the holder's turn happen together or not at all; a
// missing sound player only silences the turn (logged).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TapGesture;
}
class Square;

class RotatableSquare : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.3f;

    engine::Ref<::Square> _square;
    std::int32_t rotateAngle = 90;
    bool _isRotating = false;
    engine::Ref<engine::GameObject> sfxManager;

    virtual void OnTap(engine::TapGesture& sender);
    virtual void ChangeSides();
    void OnRotationComplete();

protected:
    void OnCreate() override;

private:
    void PlayTurnSound();
};
