/*
 * Dresses a map button by its level's state and shakes it when a locked level is tapped. SetLevel
 * calls the base class first, because ApplyLook reads the level back through Level(). The shake
 * moves the button's own local position: shake_ is nonzero while it runs, and rest_ holds the
 * place to return to.
 */
#include "game/select/MapLevelButton.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelScore.h"

void MapLevelButton::SetLevel(const Tarn::LevelManager::LevelPtr& level, engine::AudioSource* audio) {
    LevelButtonStarts::SetLevel(level, audio);
    ApplyLook();
}

void MapLevelButton::ApplyLook() {
    const auto& level = Level();
    if (!level) return;
    bool locked = level->Lock();
    bool complete = level->IsComplete();
    if (auto* face = Face.Get()) face->color = locked ? kLockedFace : WorldColor;
    if (auto* rim = Rim.Get()) rim->color = locked ? kLockedRim : WorldShade;
    if (auto* number = LevelNumberPosition.Get()) number->gameObject().SetActive(!locked);
    if (auto* halo = Halo.Get()) halo->SetActive(!locked && !complete);
    if (auto* slots = StarSlots.Get()) slots->SetActive(complete);
    if (auto* tag = BestTag.Get()) {
        // Asked only for complete levels, and may still find no result; the tag is then hidden and
        // BestMoves keeps its old text unseen.
        const auto moves = complete ? Tarn::LevelManager::LevelScore::Best(*level) : std::nullopt;
        tag->SetActive(moves.has_value());
        if (auto* best = BestMoves.Get(); best && moves) best->Show(kBestKey, {std::to_string(*moves)});
    }
}

void MapLevelButton::OnLockedSelect() {
    // A second tap while shaking starts again from the resting place.
    if (shake_ != 0)
        StopRoutine(shake_);
    else
        rest_ = transform().LocalPosition();
    shake_ = StartRoutine(Shake());
}

engine::Routine MapLevelButton::Shake() {
    float t = 0;
    while (t < kShakeSeconds) {
        t += engine::Time::DeltaTime();
        // Falls from 1 to 0 over kShakeSeconds: at 0.175 s it is 0.5, so the swing is at most 12 *
        // 0.5 = 6 either way. The min stops a long last frame from making it negative.
        float fade = 1.f - std::min(t / kShakeSeconds, 1.f);
        transform().SetLocalPosition(rest_ + engine::Vector3{kShakePixels * fade * std::sin(t * 55.f), 0, 0});
        co_await engine::NextFrame{};
    }
    transform().SetLocalPosition(rest_);
    // Tells the next tap that the button is at rest, so its position may be recorded afresh.
    shake_ = 0;
}

void MapLevelButton::OnDisable() {
    // A shake cut short must not leave the button off its place.
    if (shake_ == 0) return;
    StopRoutine(shake_);
    shake_ = 0;
    transform().SetLocalPosition(rest_);
}
