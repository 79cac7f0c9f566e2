/*
 * Sends log lines to an optional sink and to standard error. Write and Report share one mutex,
 * which keeps lines from different threads whole and guards the sink; the output switch affects
 * only what Write prints.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

#include "engine/core/Printable.h"

namespace Engine {
namespace {
std::atomic<bool> g_enabled{true};
// Held while the sink runs and not recursive, so a sink must not log or replace itself.
std::mutex g_mutex;
Log::Sink g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}
}  // namespace

void Log::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::Enabled() {
    return g_enabled;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    std::lock_guard lock(g_mutex);
    if (g_sink) g_sink(level, category, message);
    if (!g_enabled) return;
    // Lines carry names from files and folders: printed with their control characters written out.
    const std::string printable = Printable(message);
    if (category.empty()) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), printable.c_str());
    } else {
        // A string_view need not end in a null character, so the category is printed by its
        // length.
        std::fprintf(stderr, "[%s] %.*s: %s\n", LevelName(level), int(category.size()), category.data(),
                     printable.c_str());
    }
}

void Log::Report(std::string_view category, std::string_view message) {
    std::lock_guard lock(g_mutex);
    if (g_sink) g_sink(LogLevel::Error, category, message);
    // Keyed by the message alone: the same text under another category is not printed again,
    // though the sink has already received it.
    static std::unordered_set<std::string> reported;
    if (!reported.emplace(message).second) return;
    std::fprintf(stderr, "kestrel: %s\n", Printable(message).c_str());
}

// The sink holds this object's address, so the destructor has to remove it. There is a single sink
// slot, so captures do not nest.
LogCapture::LogCapture() {
    Log::SetSink([this](LogLevel, std::string_view, std::string_view message) {
        text_.append(message);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(nullptr);
}

// Each search resumes one character after the last match, so overlaps count: "aa" occurs twice in
// "aaa".
int LogCapture::Count(std::string_view needle) const {
    int n = 0;
    for (size_t pos = text_.find(needle); pos != std::string::npos; pos = text_.find(needle, pos + 1)) ++n;
    return n;
}

}  // namespace Engine
