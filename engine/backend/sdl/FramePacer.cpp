/*
 * Keeps a due time on the beat: AfterFrame moves it on and plans the wait, then Begin takes the
 * real start.
 */
#include "engine/backend/sdl/FramePacer.h"

namespace engine {

FramePacer::Plan FramePacer::AfterFrame(bool still, bool presented, bool presentWaits, double now, bool input) {
    Plan p;
    rest_ = still;
    if (still) {
        p.still = true;
        p.waitForEvents = kStillWaitSeconds;
        return p;
    }
    if (presented && presentWaits) {
        p.sleepUntil = last_ + slot_ / 2;
        due_ = p.sleepUntil;
        return p;
    }
    due_ += slot_;
    // With a slot of 10 ms and due at 100, now 104 gives 110, but now 115 gives 115: missed beats
    // are not made up in a burst.
    if (now > due_) due_ = now;
    p.sleepUntil = due_;
    if (!presented && input) p.waitForEvents = due_ - now;
    return p;
}

double FramePacer::Begin(double now, bool afterEvent) {
    double dt = now - last_;
    if (rest_ || afterEvent) due_ = now;  // the beat starts again from here
    if (rest_) dt = slot_;                // the time asleep is no game time
    last_ = now;
    rest_ = false;
    return dt;
}

}  // namespace engine
