#include "game/board/DeatechParent.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

void DeatechParent::OnStart() {
    engine::GameObject* parent = gameObject().Parent();
    engine::Canvas* canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
    // Outside any canvas there is nothing to draw above; the part stays where it is.
    if (canvas) transform().SetParent(&canvas->transform(), true);
}
