#pragma once
// Whether presenting a frame waits for the display, measured rather than
// taken on trust: SDL's software renderer reports vsync it does not have,
// and a loop that believed it drew twice the display's rate. A renderer that
// reports no vsync never waits; one that reports it waits when most of the
// last presents made in motion took a good part of a refresh (a present that
// waits for the display takes what is left of one; one that does not takes
// the time of a copy).
#include <array>
#include <cstddef>

namespace engine {

class PresentGauge {
public:
    static constexpr std::size_t kSamples = 8;

    explicit PresentGauge(bool reportsVsync) : reportsVsync_(reportsVsync) {}

    // A present made in motion (one frame after another) took `seconds`;
    // the display refreshes every `refreshSeconds`.
    void Sample(double seconds, double refreshSeconds);
    // Until kSamples presents are measured, a reported vsync is not believed:
    // the loop paces itself, which costs a vsync that is real a few frames.
    bool Waits() const { return waits_; }

private:
    bool reportsVsync_;
    std::array<bool, kSamples> long_{};
    std::size_t count_ = 0;
    bool waits_ = false;
};

}  // namespace engine
