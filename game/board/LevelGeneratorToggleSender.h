#pragma once
// A leftover of the level editor: finds the object "Arrastavel" and has an
// operation that does nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LevelGeneratorToggleSender : public engine::Component {
public:
    engine::Ref<engine::GameObject> square;

    void SendChangeToSquare(int qtd);

protected:
    void OnStart() override;
};
