/*
 * Turns the animator's paused parameter into a visible panel: creation hides the panel and
 * subscribes, and a change of that parameter then runs Show.
 */
#include "game/scenes/PauseAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/play/PauseScreen.h"
#include "game/scenes/SoundOnControl.h"

void PauseAnimation::OnCreate() {
    if (panel) panel->SetActive(false);
    _animator = GetComponent<engine::Animator>();
    if (!_animator) return;
    _subscription = _animator->ParameterChanged.Subscribe(*this, [this](const std::string& name) {
        if (name == PauseScreen::kPausedParameter) Show(_animator->GetBool(name));
    });
}

void PauseAnimation::OnDestroy() {
    if (_animator) _animator->ParameterChanged.Unsubscribe(_subscription);
}

void PauseAnimation::Show(bool paused) {
    // A fade still running from an earlier pause would go on writing the dim's alpha, so it ends
    // first.
    _tween.Kill();
    if (!panel) return;
    panel->SetActive(paused);
    if (!paused) return;
    if (sound) sound->Refresh();
    if (!dim) return;
    dim->SetAlpha(0);
    _tween = engine::tween::Fade(*dim, dimAlpha, kSeconds);
}
