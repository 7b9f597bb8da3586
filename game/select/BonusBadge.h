#pragma once
// What the bonus object shows: the stars held against the stars it needs,
// a padlock while closed, a glow and an invitation once open.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class BonusWorld;

class BonusBadge : public engine::Component {
public:
    engine::Ref<BonusWorld> Bonus;
    engine::Ref<engine::Text> Need;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> Glow;

    void Refresh();

protected:
    void OnCreate() override { Refresh(); }
};
