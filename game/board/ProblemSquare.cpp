/*
 * Runs the countdown of a timed piece around the turning piece's own tap handling. An accepted tap
 * records the orientation and codes to return to, the next finish event starts the clock, and
 * OnUpdate runs it until the piece is linked, the play ends or the time is out. When it runs out,
 * the holder turns back by a tween, and StopCounter then clears clock, tint and label. Two fields
 * hold the state together: _isChanged with time left means counting, _isChanged without it means
 * turning back.
 */
#include "game/board/ProblemSquare.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TapGesture.h"
#include "engine/input/TransformGesture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRules.h"
#include "game/board/Grid.h"
#include "game/board/RotatableSquare.h"
#include "game/board/Square.h"

bool ProblemSquare::CompareArray(const SideCodes& a, const SideCodes& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

std::string ProblemSquare::Format(float seconds) {
    long whole = std::lround(seconds);
    char text[16];
    std::snprintf(text, sizeof text, seconds >= 10 ? "%02ld" : "%ld", whole < 0 ? 0 : whole);
    return text;
}

void ProblemSquare::OnStart() {
    engine::Transform* holder = transform().Parent();
    if (!holder) throw engine::MissingReference("a timed piece must lie in its holder");
    if (TimesTemplate) {
        engine::GameObject* label = engine::Instantiate(TimesTemplate);
        _timesTransform = &label->transform();
        // Beside the holder rather than under it, so the label does not turn with the piece. It
        // therefore has to be moved in OnUpdate and destroyed in OnDestroy.
        _timesTransform->SetParent(holder->Parent(), false);
        _timesTransform->SetPosition(transform().Position());
        TimesText = label->GetComponentInChildren<engine::Text>();
        label->SetActive(false);  // shown while it counts
    }
    _tap = GetComponent<engine::TapGesture>();
    _transformGesture = GetComponent<engine::TransformGesture>();
    _square = GetComponent<::Square>();
    turning_ = GetComponent<RotatableSquare>();
    if (!_tap || !_square || !turning_)
        throw engine::MissingReference("a timed piece needs a tap recogniser, a Square and a turning piece");
    _initialRotation = transform().EulerAngles();
    _initialSides = _square->sides;
    backSides_ = _square->sides;
    _currentTime = 0;
    _isChanged = false;
    _isPause = false;
    // After the turning piece's handler, which subscribed when the body was made.
    _tap->Tapped.Subscribe(*this, [this](engine::TapGesture& t) { OnTransformStarted(t); });
    // Any finish event of the piece ends the turn this piece waits for.
    _square->OnInteracionFinish.Subscribe(*this, [this](::Square*) { turnRunning_ = false; });
}

void ProblemSquare::OnDestroy() {
    if (_timesTransform) engine::Destroy(&_timesTransform->gameObject());
}

void ProblemSquare::OnTransformStarted(engine::TapGesture&) {
    // Only a tap the turning piece took moves where a turn back goes: one it
    // dropped mid-turn would leave the piece crooked.
    if (!turnRunning_ && turning_ && turning_->_isRotating) {
        // Keeps further taps from overwriting the recorded state until a finish event clears it.
        turnRunning_ = true;
        _initialRotation = transform().EulerAngles();  // the turn's tween has not moved yet
        _initialSides = _square->sides;
        backSides_ = _square->sides;
        // The tap has already turned the codes, so they are turned back here, once per quarter: a
        // rotateAngle of 180 takes two rounds.
        for (int q = 0; q < turning_->rotateAngle / 90; ++q) backSides_ = BoardRules::QuarterTurnBack(backSides_);
    }
    // Runs once, on the next finish event, after the level's own handler.
    auto id = std::make_shared<engine::Subscription>(0);
    *id = _square->OnInteracionFinish.Subscribe(*this, [this, id](::Square* s) {
        // The id is shared with the handler because Subscribe returns it only after the handler
        // has been made.
        _square->OnInteracionFinish.Unsubscribe(*id);
        std::erase(waiting_, *id);
        FixTapEventOrder(s);
    });
    // Remembered so that Rewind can drop handlers whose finish event has not come yet.
    waiting_.push_back(*id);
}

void ProblemSquare::FixTapEventOrder(::Square*) {
    // A running countdown is not restarted: a tap with 2 seconds left changes where the piece
    // turns back to, but not the time. This also ignores the finish event that TurnBack raises,
    // and a second handler left by a tap in mid-turn.
    if (_isChanged) return;
    if (_timesTransform) _timesTransform->SetAsLastSibling();
    _isChanged = true;
    _currentTime = BackTime;
    if (BodyImage) BodyImage->tint = NewColor;
    ShowCounting();
}

// The countdown runs in OnUpdate: the window must not sleep while it does.
void ProblemSquare::ShowCounting() {
    if (auto* w = engine::World::CurrentOrNull()) w->SetAnimating(*this, !_isPause && _currentTime > 0);
}

void ProblemSquare::OnUpdate() {
    if (_timesTransform) _timesTransform->SetPosition(transform().Position());
    // Time at zero also covers the turn back itself, so TurnBack is not started again while its
    // tween runs.
    if (_isPause || _currentTime <= 0) return;
    // Linked, or the level has ended (nothing turns back behind its window).
    if (_square->Grid->PlayEnded() || _square->Grid->CheckSquare(&*_square)) {
        StopCounter();
        return;
    }
    // Taken off after the link test, so a piece linked by this frame is kept however little time
    // was left.
    _currentTime -= engine::Time::DeltaTime();
    if (TimesText) TimesText->text = Format(_currentTime);
    // Shown from the first second it counts: a turn that linked the piece shows none.
    if (_timesTransform) _timesTransform->gameObject().SetActive(true);
    if (_currentTime <= 0) TurnBack();
}

void ProblemSquare::TurnBack() {
    // No tap may start a new turn while the tween runs; StopCounter enables the recogniser again.
    _tap->SetEnabled(false);
    engine::Transform* holder = transform().Parent();
    if (!holder) throw engine::MissingReference("a timed piece must lie in its holder");
    // Set before the finish event below, which is raised at once and not on arrival, so its
    // listeners already read the codes the piece is turning back to.
    _square->sides = backSides_;
    engine::tween::RotateTo(*holder, _initialRotation, kTurnBackSeconds).OnComplete(*this, [this] {
        OnRotationComplete();
    });
    _square->FininshInteracion();
}

void ProblemSquare::OnRotationComplete() { StopCounter(); }

void ProblemSquare::StopCounter() {
    if (_tap) _tap->SetEnabled(true);
    _isChanged = false;
    // Must come before ShowCounting, which reads it to tell the world that nothing is running.
    _currentTime = 0;
    ShowCounting();
    if (BodyImage) BodyImage->tint = engine::Color::White();
    if (TimesText) TimesText->text.clear();
    if (_timesTransform) _timesTransform->gameObject().SetActive(false);
}

void ProblemSquare::Rewind(bool counting, float timeLeft, engine::Vector3 turnBackTo, const SideCodes& backSides,
                           const SideCodes& initialSides) {
    // A handler left waiting would start a countdown on the next finish event, after the undo.
    if (_square)
        for (auto id : waiting_) _square->OnInteracionFinish.Unsubscribe(id);
    waiting_.clear();
    turnRunning_ = false;
    _initialRotation = turnBackTo;
    backSides_ = backSides;
    _initialSides = initialSides;
    if (!counting || timeLeft <= 0) {
        StopCounter();
        return;
    }
    // The undo may come during a turn back, which has the recogniser switched off.
    if (_tap) _tap->SetEnabled(true);
    _isChanged = true;
    _currentTime = timeLeft;
    if (BodyImage) BodyImage->tint = NewColor;
    if (TimesText) TimesText->text = Format(_currentTime);
    if (_timesTransform) {
        _timesTransform->gameObject().SetActive(true);
        _timesTransform->SetAsLastSibling();
    }
    ShowCounting();
}

void ProblemSquare::OnPause(bool pause) {
    _isPause = pause;
    // The time left is kept, so the countdown goes on from there when the pause ends.
    ShowCounting();
}
