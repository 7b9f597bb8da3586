/*
 * Keeps the rectangle's local x as near to 0 as the screen edge and Margin allow.
 */
#include "game/select/KeepOnScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

void KeepOnScreen::Fit() {
    auto* rect = gameObject().rectTransform();
    auto* parent = transform().Parent();
    if (!rect || !parent) return;
    // The floor of 0 keeps the clamp's bounds in order for a rectangle wider than the screen,
    // which is then centred.
    float limit = std::max(0.f, kHalfScreenWidth - rect->SizeDelta().x / 2 - Margin);
    float parentX = parent->Position().x;
    engine::Vector3 p = rect->LocalPosition();
    // A width of 200 and a Margin of 12 give a limit of 248; under a parent at x = 300 the local x
    // becomes -52.
    float x = std::clamp(0.f, -limit - parentX, limit - parentX);
    if (x != p.x) rect->SetLocalPosition({x, p.y, p.z});
}
