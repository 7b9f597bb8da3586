#pragma once
// The base of the level scene's animations: it answers the parameters of
// the animator on its own object, as the scripts set them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class ParameterAnimation : public engine::Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Called on every set of a parameter (a trigger stays set until consumed).
    virtual void OnParameter(engine::Animator& animator, const std::string& name) = 0;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Subscription subscription_ = 0;
};
