#pragma once
// Marks on the way from launch to the first drawn frame, for measuring
// start-up. Silent unless the environment variable QUADRELLE_STARTUP_TRACE
// is set; then each mark prints "startup: <ms> ms <what>" on stderr, the
// time counted from the value of the variable when it is a wall-clock time
// in seconds since the epoch of the last minute (the launcher's
// `$EPOCHREALTIME`, as scripts/measure sets it), else from
// the first mark (any other value, such as 1). Safe to call from any thread.
namespace engine {

class StartupTrace {
public:
    static bool Enabled();
    static void Mark(const char* what);
};

}  // namespace engine
