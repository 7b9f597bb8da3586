#pragma once
// The timed piece, beside a turning piece on the same body. After a tap has
// turned it, its countdown of BackTime seconds starts (label above the
// board, body tinted NewColor); linked on every coded side before the time
// is out, it keeps its new orientation. Otherwise it turns back in 0.3 s to
// where it was before the last tap, and that costs one more move. Its side
// codes turn back with it, so what the markers show is what the link rule
// checks. Once the level has ended a running countdown stops.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/IPausable.h"
#include "game/board/PieceKinds.h"
#include "game/board/Sides.h"

namespace engine {
class Image;
class TapGesture;
class Template;
class Text;
class TransformGesture;
}  // namespace engine
class RotatableSquare;
class Square;

class ProblemSquare : public engine::Component, public IPausable {
public:
    static constexpr float kTurnBackSeconds = 0.3f;

    // The countdown, seconds.
    float BackTime = PieceKinds::kTimedSeconds;
    // The orientation before the last tap, where a turn back goes.
    engine::Vector3 _initialRotation;
    // The codes just after the last tap.
    SideCodes _initialSides{};
    engine::Ref<::Square> _square;
    // Seconds left; 0 when no countdown runs.
    float _currentTime = 0;
    // A countdown has started and not yet stopped.
    bool _isChanged = false;
    engine::Ref<engine::TapGesture> _tap;
    engine::Ref<engine::TransformGesture> _transformGesture;
    engine::Ref<engine::Text> TimesText;
    // The countdown label, made at set-up under the board's canvas.
    const engine::Template* TimesTemplate = nullptr;
    engine::Ref<engine::Transform> _timesTransform;
    bool _isPause = false;
    // The body's picture, tinted while the countdown runs.
    engine::Ref<engine::Image> BodyImage;
    engine::Color NewColor = engine::Color::White();

    // Every tap, after the turning piece has handled it.
    void OnTransformStarted(engine::TapGesture& sender);
    // Once, on the finish event after a tap: starts the countdown.
    void FixTapEventOrder(::Square* square);
    // The turn back has ended.
    void OnRotationComplete();
    void StopCounter();
    void OnPause(bool pause) override;
    // a[i] == b[i] for every side.
    static bool CompareArray(const SideCodes& a, const SideCodes& b);

    // The label's text for the seconds left: the nearest whole number.
    static std::string Format(float seconds);

    // Its time ran out and it is turning back (that move is already counted).
    bool TurningBack() const { return _isChanged && _currentTime <= 0; }
    // The countdown runs.
    bool Counting() const { return _isChanged && _currentTime > 0; }
    // The codes a turn back would restore.
    const SideCodes& BackSides() const { return backSides_; }
    // Puts the countdown back as it was (an undo): running with timeLeft
    // seconds, or stopped. turnBackTo and backSides are where a turn back
    // goes. A countdown waiting for a turn to end is dropped; the holder's
    // orientation and the codes are the caller's.
    void Rewind(bool counting, float timeLeft, engine::Vector3 turnBackTo, const SideCodes& backSides,
                const SideCodes& initialSides);

protected:
    // The set-up before the first frame.
    void OnStart() override;
    void OnUpdate() override;
    // The label lives under the board's canvas, not under the piece.
    void OnDestroy() override;

private:
    void TurnBack();
    // Tells the world whether the countdown is running (it moves without a tween).
    void ShowCounting();
    engine::Ref<RotatableSquare> turning_;
    // The codes before the last tap, restored with the turn back.
    SideCodes backSides_{};
    // A turn started by an accepted tap has not yet finished.
    bool turnRunning_ = false;
    // The one-shot handlers waiting for the next finish event.
    std::vector<engine::Subscription> waiting_;
};
