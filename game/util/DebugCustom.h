#pragma once
// Debug lines of the advertisement code; silent by design.
struct DebugCustom {
    template <typename... Args>
    static void Log(Args&&...) {}
    template <typename... Args>
    static void LogError(Args&&...) {}
    template <typename... Args>
    static void LogColor(Args&&...) {}
};
