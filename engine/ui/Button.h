#pragma once
// A clickable widget: onClick runs (through the guard) when a press that
// went down on it is released over it, while it is interactable and was
// not turned into a drag.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
