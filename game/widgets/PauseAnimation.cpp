/*
 * Follows the animator's pause boolean, which is read and not consumed, and shows or hides the
 * panel to match.
 */
#include "game/widgets/PauseAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/play/PauseScreen.h"
#include "game/widgets/SoundOnControl.h"

void PauseAnimation::OnCreate() {
    // Hidden before the base class subscribes, so no parameter change can come first.
    if (panel) panel->SetActive(false);
    ParameterAnimation::OnCreate();
}

void PauseAnimation::OnParameter(engine::Animator& animator, const std::string& name) {
    if (name == PauseScreen::kPausedParameter) Show(animator.GetBool(name));
}

void PauseAnimation::Show(bool paused) {
    // Stopped on closing too, so an old fade does not run on into the next opening.
    tween_.Kill();
    if (!panel) return;
    panel->SetActive(paused);
    if (!paused) return;
    if (sound) sound->Refresh();
    if (!dim) return;
    dim->SetAlpha(0);
    tween_ = engine::tween::Fade(*dim, dimAlpha, engine::Motion::FadeSeconds(kSeconds));
}
