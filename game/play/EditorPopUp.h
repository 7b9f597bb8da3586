#pragma once
// The authoring scene's move counter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class EditorPopUp : public engine::Component {
public:
    engine::Ref<engine::Text> MovesText;
    int Moves = 0;

    // A negative step from exactly 0 is ignored; any other step is applied.
    void ChangeMoves(int NewMoves);
    // Starts counting again from 0 (the text waits for the next change).
    void ShowPopUp();
};
