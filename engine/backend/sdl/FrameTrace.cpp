/*
 * Prints a timing line for each frame to stderr, measured from the beat that Begins stores and
 * Frame reads, so Begins comes first in each frame.
 */
#include "engine/backend/sdl/FrameTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

bool FrameTrace::Enabled() {
    // Read once, at the first call, so a later change of the variable has no effect. Unset, empty
    // and exactly 0 mean off.
    static const bool on = [] {
        const char* v = std::getenv("QUADRELLE_FRAME_TRACE");
        return v && *v && std::string_view(v) != "0";
    }();
    return on;
}

namespace {
std::chrono::steady_clock::time_point beat = std::chrono::steady_clock::now();
double refresh = 1.0 / 60.0;
}  // namespace

void FrameTrace::Begins(double lateSeconds, double refreshSeconds) {
    if (!Enabled()) return;
    using namespace std::chrono;
    // A frame begun 3 ms late puts the beat 3 ms before now.
    beat = steady_clock::now() - duration_cast<steady_clock::duration>(duration<double>(lateSeconds));
    refresh = refreshSeconds;
}

void FrameTrace::Frame(std::int64_t pixelsDrawn, double presentSeconds) {
    if (!Enabled()) return;
    using namespace std::chrono;
    const double now = duration<double>(system_clock::now().time_since_epoch()).count();
    const double sinceBeat = duration<double>(steady_clock::now() - beat).count();
    std::fprintf(stderr, "frame: %.6f %lld %.3f %.3f %.3f\n", now, static_cast<long long>(pixelsDrawn),
                 presentSeconds * 1000.0, sinceBeat * 1000.0, refresh * 1000.0);
    std::fflush(stderr);
}

}  // namespace engine
