#pragma once
// When the window's loop turns its next frame. A still window waits for an
// event and takes it at once. In motion it draws one frame a display
// refresh, on a steady beat: a frame that starts late does not put off the
// ones after it, unless it is later than a whole refresh. A present that
// waits for the display has paced the loop already (half a refresh at least
// in case the display did not make it wait). A pass that read a press and
// drew nothing waits for events until the beat, so that what comes before
// it, such as the press's release, is read and drawn in the pass that reads
// it rather than a refresh later (other passes that draw nothing, such as a
// routine's wait, sleep: waiting for events costs a look at the display
// server each time).
//
// Times are seconds on one steady clock.
namespace engine {

class FramePacer {
public:
    explicit FramePacer(double refreshSeconds, double now) : slot_(refreshSeconds), due_(now), last_(now) {}

    // What the loop does before the next frame: wait for an event at most
    // `waitForEvents` seconds (none when 0), then, unless an event came,
    // sleep until `sleepUntil` (no sleep when it has passed).
    struct Plan {
        double waitForEvents = 0;
        double sleepUntil = 0;
        bool still = false;
    };
    // still: nothing moves or waits and the frame drew no change; presented:
    // the frame put a picture on screen; presentWaits: presenting waits for
    // the display; input: input is queued or a pointer is held.
    Plan AfterFrame(bool still, bool presented, bool presentWaits, double now, bool input);
    // The next frame begins at `now` (after the plan); returns its time step
    // in seconds, before any cap: one refresh after a rest.
    double Begin(double now, bool afterEvent);
    // The beat the frame begun last is on (its start when the beat began again there).
    double Beat() const { return due_; }

    static constexpr double kStillWaitSeconds = 1.0;

private:
    double slot_;
    double due_;   // when the next frame is due, on the beat
    double last_;  // when the last frame began
    bool rest_ = false;
};

}  // namespace engine
