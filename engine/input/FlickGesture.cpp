/*
 * Measures the last stretch of a pointer's stroke from its sample history on release and raises
 * Flicked if it is long enough; Perform raises the same event for a caller without a pointer, with
 * no length check.
 */
#include "engine/input/FlickGesture.h"

#include <algorithm>

namespace engine {

Vector2 FlickGesture::StrokeVector(const Pointer& p, float window, float* seconds) {
    const auto& h = p.history;
    if (h.empty()) return {};
    const PointerSample& last = h.back();
    double from = last.time - window;
    Vector2 start = h.front().position;
    double startTime = h.front().time;
    if (h.front().time < from) {
        // The position at `from`, between the two samples around it.
        for (size_t i = 1; i < h.size(); ++i) {
            if (h[i].time >= from) {
                const auto& a = h[i - 1];
                const auto& b = h[i];
                double span = b.time - a.time;
                // With samples at 0.90 s and 1.00 s, a release at 1.05 s and a window of 0.1 s,
                // from is 0.95 and k is 0.5, so the stroke starts halfway between those two
                // positions.
                float k = span > 0 ? static_cast<float>((from - a.time) / span) : 1.f;
                start = a.position + (b.position - a.position) * k;
                startTime = from;
                break;
            }
        }
    }
    if (seconds) *seconds = static_cast<float>(last.time - startTime);
    return last.position - start;
}

bool FlickGesture::Perform(Vector2 screenVector) {
    if (!isActiveAndEnabled() || ActivePointerId() >= 0) return false;
    vector_ = screenVector;
    time_ = kFlickWindowSeconds;
    Flicked.Invoke(*this);
    return true;
}

void FlickGesture::PointerReleased(const Pointer& p) {
    float secs = 0;
    Vector2 v = StrokeVector(p, kFlickWindowSeconds, &secs);
    if (v.Magnitude() < MillimetresToPixels(kFlickMinMillimetres)) return;
    vector_ = v;
    time_ = secs;
    Flicked.Invoke(*this);
}

}  // namespace engine
