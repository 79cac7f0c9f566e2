#pragma once
// The engine's log: one switch for all output (the game turns it off at start-up, `--log`
// turns it back on), a category per line, and an optional sink so tests can read lines.
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view category, std::string_view message)>;

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // A sink sees every line, even while output is switched off (tests capture with it).
    static void SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view category, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, "", message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, "", message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, "", message); }

    // A problem the player or a content author must act on (a damaged save moved aside, a save
    // that cannot be written, a broken chart, a missing picture): "kestrel: MESSAGE" on standard
    // error whatever the switch, once per run for the same message; the sink sees it as an error.
    // The message names the file first and then the reason.
    static void Report(std::string_view category, std::string_view message);
    template <typename... Args>
    static void Reportf(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
        Report(category, fmt::format(f, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Infof(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, category, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warningf(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, category, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Errorf(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, category, fmt::format(f, std::forward<Args>(args)...));
    }
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    int Count(std::string_view needle) const;
    void Clear() { text_.clear(); }

private:
    std::string text_;
};

}  // namespace Engine
