#pragma once
// Development log lines and caught exceptions sent to our crash-reporting service. Warnings and
// error texts are dropped on purpose: only plain lines and real exceptions reach the reports.
#include <exception>
#include <string>

namespace Kestrel::Utilities {

class Logger {
public:
    static void Log(const std::string& message);
    static void LogError(const std::exception& exception);
    static void LogWarning(const std::string&) {}
    static void LogError(const std::string&) {}
};

}  // namespace Kestrel::Utilities
