/*
 * Keeps a ring of the latest verdicts, long or short, and lets the majority decide: five of eight,
 * as four are not enough.
 */
#include "engine/backend/sdl/PresentGauge.h"

#include <algorithm>

namespace engine {

void PresentGauge::Sample(double seconds, double refreshSeconds) {
    if (!reportsVsync_) return;
    long_[count_ % kSamples] = seconds >= refreshSeconds / 4;
    ++count_;
    if (count_ < kSamples) return;
    const auto waited = std::count(long_.begin(), long_.end(), true);
    waits_ = waited * 2 > static_cast<std::ptrdiff_t>(kSamples);
}

}  // namespace engine
