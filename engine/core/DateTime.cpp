/*
 * Converts between ticks and calendar fields by way of std::chrono's day count, shifting by the
 * days between year 1 and 1970.
 */
#include "engine/core/DateTime.h"

namespace Engine {
namespace {
using namespace std::chrono;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

year_month_day CivilOf(int64_t ticks) {
    // Division drops the time of day. Ticks of 0 give day -719162, which is 0001-01-01.
    int64_t days = ticks / DateTime::TicksPerDay - kDaysToEpoch;
    return year_month_day{sys_days{std::chrono::days{days}}};
}
}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    auto ymd =
        std::chrono::year{year} / std::chrono::month{unsigned(month)} / std::chrono::day{unsigned(day)};
    int64_t days = sys_days{ymd}.time_since_epoch().count() + kDaysToEpoch;
    // Fields are summed without range checks, so hour 24 lands on midnight of the next day.
    ticks_ = days * TicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // The cast cuts anything finer than a tick: 1.5 seconds adds 15,000,000.
    return {UnixEpochTicks + int64_t(seconds * TicksPerSecond), kind};
}

DateTime DateTime::FromSysTime(system_clock::time_point tp, DateTimeKind kind) {
    auto ticks =
        duration_cast<duration<int64_t, std::ratio<1, TicksPerSecond>>>(tp.time_since_epoch()).count();
    return {UnixEpochTicks + ticks, kind};
}

int DateTime::Year() const {
    return int(CivilOf(ticks_).year());
}
int DateTime::Month() const {
    return int(unsigned(CivilOf(ticks_).month()));
}
int DateTime::Day() const {
    return int(unsigned(CivilOf(ticks_).day()));
}

}  // namespace Engine
