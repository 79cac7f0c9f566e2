#pragma once
// A calendar date and clock time with its kind (UTC or local), counted in 100 ns ticks from
// 1 January of year 1, the range the saved date texts use ("1/1/1 12:00:00 AM" is the far past).
#include <chrono>
#include <cstdint>

namespace Engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    // Seconds of the Unix epoch (1970-01-01 00:00:00) counted as ticks from year 1.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromSysTime(std::chrono::system_clock::time_point tp, DateTimeKind kind);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / (TicksPerSecond * 3600)) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / (TicksPerSecond * 60)) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    DateTime Date() const { return {ticks_ - ticks_ % TicksPerDay, kind_}; }
    // Seconds since the Unix epoch, reading the clock as it stands (kind is not applied).
    double ToUnixSeconds() const { return double(ticks_ - UnixEpochTicks) / TicksPerSecond; }

    DateTime AddSeconds(double s) const { return {ticks_ + int64_t(s * TicksPerSecond), kind_}; }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400); }
    DateTime WithKind(DateTimeKind k) const { return {ticks_, k}; }

    // Difference in seconds (a - b), ignoring kinds as the platform's subtraction does.
    friend double operator-(const DateTime& a, const DateTime& b) {
        return double(a.ticks_ - b.ticks_) / TicksPerSecond;
    }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Engine
