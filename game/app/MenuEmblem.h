#pragma once
// The menu's emblem: a few real pieces, linked, that a player may turn for
// fun. Each time they all link again, sparks fly from every linked side.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}
class Grid;

class MenuEmblem : public engine::Component {
public:
    engine::Ref<::Grid> Board;
    const engine::Template* LinkParticle = nullptr;

    // Times the pieces came back to all linked.
    int Celebrations() const { return celebrations_; }

protected:
    void OnStart() override;

private:
    void OnTurned();
    int celebrations_ = 0;
};
