#pragma once
// The engine's log: info, warning and error lines to stderr, and a capture
// that tests read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are not printed (they are still captured).
    static void SetPrintLevel(LogLevel level);
    static void SetPrinting(bool on);

    // Every line written while a capture is open is kept in it.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<LogEntry>& Entries() const { return entries_; }
        bool Contains(LogLevel level, std::string_view fragment) const;
        size_t Count(LogLevel level) const;
        void Clear() { entries_.clear(); }

    private:
        friend class Log;
        std::vector<LogEntry> entries_;
    };
};

const char* ToString(LogLevel level);

}  // namespace engine
