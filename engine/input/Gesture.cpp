/*
 * Converts physical lengths to logical pixels and ends a recogniser's hold on its pointer when it
 * is disabled.
 */
#include "engine/input/Gesture.h"

#include "engine/core/Platform.h"

namespace engine {

float Gesture::DpToPixels(float dp) { return dp * Platform::Dpi() / 160.f; }

// 25.4 mm make an inch, so 8 mm at 160 dpi is about 50 pixels.
float Gesture::MillimetresToPixels(float mm) { return mm / 25.4f * Platform::Dpi(); }

void Gesture::OnDisable() {
    if (pointerId_ < 0) return;
    // Cleared first, so Input's id checks skip this recogniser from here on.
    pointerId_ = -1;
    PointerCancelled();
}

}  // namespace engine
