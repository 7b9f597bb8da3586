/*
 * Prints how many milliseconds have passed since a start time each time a mark is made. The start
 * time is fixed by the first call of either method and kept in a function-local static, so a later
 * change of the environment variable has no effect.
 */
#include "engine/core/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

struct Origin {
    bool enabled = false;
    double epochSeconds = 0;  // the origin as wall-clock time
};

double NowEpochSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

const Origin& TheOrigin() {
    static const Origin o = [] {
        Origin r;
        const char* v = std::getenv("QUADRELLE_STARTUP_TRACE");
        if (!v || !*v) return r;
        r.enabled = true;
        char* end = nullptr;
        double given = std::strtod(v, &end);
        // A launcher's clock reading (within the last minute), else now.
        double now = NowEpochSeconds();
        // With now at 1000, the text "990" is taken as the origin, while "930" (70 s old), "1010"
        // (in the future) and "990x" (trailing text) all fall back to 1000.
        r.epochSeconds = (end && *end == '\0' && given <= now && now - given < 60) ? given : now;
        return r;
    }();
    return o;
}

}  // namespace

bool StartupTrace::Enabled() { return TheOrigin().enabled; }

void StartupTrace::Mark(const char* what) {
    const Origin& o = TheOrigin();
    if (!o.enabled) return;
    // The time is read under the lock too, so threads print in the order in which they took their
    // readings.
    static std::mutex m;
    std::lock_guard lock(m);
    std::fprintf(stderr, "startup: %8.1f ms %s\n", (NowEpochSeconds() - o.epochSeconds) * 1000.0, what);
    std::fflush(stderr);
}

}  // namespace engine
