/*
 * Sends each message first to every open capture and then, if printing is on and the level is high
 * enough, to stderr. Captures register themselves on construction and leave on destruction, all
 * through one shared state.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
    std::vector<Log::Capture*> captures;
    LogLevel printLevel = LogLevel::Info;
    bool printing = true;
};
// Built on first use, so logging also works while other static objects are still being
// initialised.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // The text is copied because the view may not outlive the call.
    for (auto* c : s.captures) c->entries_.push_back({level, std::string(message)});
    if (s.printing && level >= s.printLevel) {
        // A string_view need not end in a zero, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
void Log::SetPrinting(bool on) { State().printing = on; }

Log::Capture::Capture() { State().captures.push_back(this); }
Log::Capture::~Capture() {
    auto& c = State().captures;
    // Removed by address, so captures may close in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool Log::Capture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

size_t Log::Capture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
