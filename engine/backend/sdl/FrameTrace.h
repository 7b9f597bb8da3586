#pragma once
// Marks of the frames a window puts on screen, for measuring motion. Silent
// unless the environment variable QUADRELLE_FRAME_TRACE is set; then every
// presented frame prints
//   frame: <wall-clock seconds since the epoch> <window pixels drawn> <ms in the present>
//          <ms since the beat the frame began on> <ms of a display refresh>
// on stderr, so that a launcher reading the same clock can tell frame rates,
// frame gaps and how long a click took to reach the screen. The beat tells
// at which refresh a display that shows a frame at the first refresh after
// its present would show it: the loop's beat stands in for the display's
// where the present does not wait for it.
#include <cstdint>

namespace engine {

class FrameTrace {
public:
    static bool Enabled();
    // The next frame begins lateSeconds after its beat; refreshes are refreshSeconds apart.
    static void Begins(double lateSeconds, double refreshSeconds);
    static void Frame(std::int64_t pixelsDrawn, double presentSeconds);
};

}  // namespace engine
