#pragma once
// Base of the visible UI widgets (Image, Text): a colour with alpha, and
// whether it catches the pointer (raycastTarget). Buttons tint their target
// graphic: the colour drawn is color x tint.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    explicit Graphic(ComponentKind kind) : Component(kind) {}
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();

    Color DrawColor() const { return color * tint; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The object's RectTransform, or null on a plain object.
    RectTransform* rectTransform() const;
    Canvas* GetCanvas() const;

    // Does a screen point (logical px, bottom-left origin) fall on the
    // graphic's rectangle?
    bool ContainsScreenPoint(Vector2 screen) const;
};

}  // namespace engine
