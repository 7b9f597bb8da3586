/*
 * Ties a graphic to its rectangle and canvas, and hit-tests by first converting the screen point
 * to canvas space; lacking either one, no point hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransform(); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(gameObject()); }

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    auto* rt = rectTransform();
    auto* canvas = GetCanvas();
    if (!rt || !canvas) return false;
    return rt->ContainsWorldPoint(canvas->ScreenToCanvasPoint(screen));
}

}  // namespace engine
