#pragma once
// Marks of the frames a window puts on screen, for measuring motion. Silent
// unless the environment variable QUADRELLE_FRAME_TRACE is set; then every
// presented frame prints
//   frame: <wall-clock seconds since the epoch> <window pixels drawn> <ms in the present>
// on stderr, so that a launcher reading the same clock can tell frame rates,
// frame gaps and how long a click took to reach the screen.
#include <cstdint>

namespace engine {

class FrameTrace {
public:
    static bool Enabled();
    static void Frame(std::int64_t pixelsDrawn, double presentSeconds);
};

}  // namespace engine
