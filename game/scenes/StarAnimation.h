#pragma once
// One star of the end-of-level window: its "start" trigger fills it in with
// a pop and a widening halo.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

class StarAnimation : public engine::Component {
public:
    static constexpr float kSeconds = 0.45f;

    // The filled star, hidden until revealed.
    engine::Ref<engine::GameObject> fill;
    engine::Ref<engine::Image> halo;

    bool Revealed() const { return _revealed; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Reveal();

    engine::Ref<engine::Animator> _animator;
    engine::Subscription _subscription = 0;
    engine::Tween _tween;
    bool _revealed = false;
};
