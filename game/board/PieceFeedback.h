#pragma once
// What a piece says when the player asks it for what it cannot do: a tap
// on a piece that does not turn, or a stroke that moved nothing (a drag the
// wrong way, a flick against a blocked cell, a drag of a turning piece),
// makes it shake once and shows its gesture's emblem above it for a moment.
// Nothing is counted: it is only a look. With reduced motion the piece
// stays put and the emblem shows at its full size, without its pop.
//
// It follows the finger as a recogniser of its own beside the piece's, and
// judges each stroke in the frame it ends, once the piece has answered it.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Gesture.h"

class PieceFeedback : public engine::Gesture {
public:
    static constexpr float kShakeSeconds = 0.36f;
    // Largest sideways offset of the shake, world units.
    static constexpr float kShakeDistance = 0.32f;
    static constexpr float kEmblemSeconds = 1.2f;
    // The emblem above the piece: template kEmblemPrefix + the kind.
    static constexpr const char* kEmblemPrefix = "Board/GestureEmblem";
    // How far above the piece's centre the emblem sits, world units.
    static constexpr float kEmblemRise = 3.4f;

    // The piece's kind (its body template sets it), for the emblem.
    int kind = -1;

    // Shakes once (again from the start if it is shaking) and shows the
    // emblem; with reduced motion only shows the emblem.
    void Show();
    bool Shaking() const { return shakeLeft_ > 0; }
    // The emblem while it is up, or null.
    engine::GameObject* Emblem() const { return emblem_.Get(); }
    int TimesShown() const { return shown_; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void PointerPressed(const engine::Pointer& p) override;
    void PointerReleased(const engine::Pointer& p) override;
    void PointerCancelled() override { judging_ = false; }

private:
    // Did the piece take the stroke that just ended?
    bool PieceAnswered() const;
    void Judge();
    void EndShake();

    bool judging_ = false;  // a stroke ended and waits for the piece's answer
    bool wasTap_ = false;
    float strokeWorld_ = 0;  // how far the finger went, world units
    bool finished_ = false;  // the piece finished an interaction since the press
    engine::Subscription finish_ = 0;
    float shakeLeft_ = 0;
    engine::Vector3 shakeBase_;
    engine::Ref<engine::GameObject> emblem_;
    float emblemLeft_ = 0;
    bool emblemStill_ = false;  // shown without its pop
    int shown_ = 0;
};
