#include "game/widgets/ParameterAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void ParameterAnimation::OnCreate() {
    _animator = GetComponent<engine::Animator>();
    if (!_animator) return;
    _subscription = _animator->ParameterChanged.Subscribe(*this, [this](const std::string& name) {
        if (_animator) OnParameter(*_animator, name);
    });
}

void ParameterAnimation::OnDestroy() {
    if (_animator) _animator->ParameterChanged.Unsubscribe(_subscription);
}
