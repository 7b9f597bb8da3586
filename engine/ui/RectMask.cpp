/*
 * Tests a canvas point against the mask's rectangle; without a RectTransform, no point is inside.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

bool RectMask::ContainsCanvasPoint(Vector3 point) const {
    auto* rt = gameObject().rectTransform();
    return rt && rt->ContainsWorldPoint(point);
}

}  // namespace engine
