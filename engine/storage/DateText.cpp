/*
 * Converts moments to and from short date texts. Parse tries the year-first form and then the
 * month/day/year form that Write produces, reading fields left to right through a Cursor and
 * leaving the calendar check to Build. The caller supplies the kind, and no time zone shift is
 * applied. Text that doesn't fit yields nullopt, or the fallback in ParseOr.
 */
#include "engine/storage/DateText.h"

#include <chrono>
#include <cstdint>

#include <fmt/format.h>

namespace Engine::DateText {
namespace {

// 9999-12-31 23:59:59.9999999, the last moment the date texts can name.
const int64_t kMaxTicks = DateTime(9999, 12, 31).Ticks() + DateTime::TicksPerDay - 1;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Reading position over a text it doesn't own, so the characters must outlive it. Take, TakeLower
// and Number leave the position alone when they fail; Fraction may not.
class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}
    bool AtEnd() const { return i_ == s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    bool Take(char c) {
        if (AtEnd() || s_[i_] != c) return false;
        ++i_;
        return true;
    }
    bool TakeLower(char c) {
        if (AtEnd() || Lower(s_[i_]) != c) return false;
        ++i_;
        return true;
    }
    // Skips white space; answers whether there was any.
    bool Spaces() {
        size_t start = i_;
        while (!AtEnd() && IsSpace(s_[i_])) ++i_;
        return i_ != start;
    }
    // An unsigned number of minDigits..maxDigits digits (and no more digits right after).
    bool Number(int minDigits, int maxDigits, int& out) {
        size_t start = i_;
        int value = 0;
        while (!AtEnd() && IsDigit(s_[i_]) && int(i_ - start) < maxDigits)
            value = value * 10 + (s_[i_++] - '0');
        int digits = int(i_ - start);
        // A longer run of digits is refused, not split: with maxDigits 2, "123" fails instead of
        // giving 12. `out` is written only on success.
        if (digits < minDigits || (!AtEnd() && IsDigit(s_[i_]))) {
            i_ = start;
            return false;
        }
        out = value;
        return true;
    }
    // Fraction digits after a '.', as ticks (digits beyond the tick are dropped).
    bool Fraction(int64_t& ticks) {
        size_t start = i_;
        int64_t scale = DateTime::TicksPerSecond;
        ticks = 0;
        while (!AtEnd() && IsDigit(s_[i_])) {
            // Each digit is worth a tenth of the one before: "25" adds 2,000,000 and then 500,000
            // ticks. After seven digits the scale is 0, so further ones add nothing.
            scale /= 10;
            ticks += (s_[i_++] - '0') * scale;
            // The 17th digit makes the whole fraction fail.
            if (i_ - start > 16) return false;
        }
        return i_ != start;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

struct Clock {
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
};

// h:mm[:ss[.fff]] [AM|PM]
bool ParseTime(Cursor& c, bool iso, Clock& t) {
    if (!c.Number(1, 2, t.hour) || !c.Take(':') || !c.Number(1, 2, t.minute)) return false;
    if (c.Take(':')) {
        if (!c.Number(1, 2, t.second)) return false;
        if (c.Take('.') && !c.Fraction(t.fraction)) return false;
    }
    if (t.minute > 59 || t.second > 59) return false;
    c.Spaces();
    bool am = false, pm = false;
    // Only the slash form may carry AM or PM. In an ISO text the letters stay unread, and Parse
    // then refuses the leftover.
    if (!iso) {
        if (c.TakeLower('a')) {
            am = true;
        } else if (c.TakeLower('p')) {
            pm = true;
        }
        if ((am || pm) && !c.TakeLower('m')) return false;
        c.Spaces();
    }
    if (am || pm) {
        if (t.hour < 1 || t.hour > 12) return false;
        // The remainder turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 3 PM is 15.
        t.hour = t.hour % 12 + (pm ? 12 : 0);
    } else if (t.hour > 23) {
        return false;
    }
    // The Z is consumed without changing the time or the kind.
    if (iso && (c.Take('Z') || c.Take('z'))) c.Spaces();
    return true;
}

std::optional<DateTime> Build(int year, int month, int day, const Clock& t, DateTimeKind kind) {
    using namespace std::chrono;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    // Catches days that the month lacks, such as 30 February, before a DateTime is made from them.
    if (!(std::chrono::year{year} / std::chrono::month{unsigned(month)} / std::chrono::day{unsigned(day)})
             .ok())
        return std::nullopt;
    DateTime d(year, month, day, t.hour, t.minute, t.second, kind);
    // The constructor call above takes whole seconds, so the fraction is added as ticks.
    return DateTime(d.Ticks() + t.fraction, kind);
}

}  // namespace

std::string Write(const DateTime& moment) {
    // Clamping keeps the printed year within 1 to 9999.
    int64_t ticks = moment.Ticks() < 0 ? 0 : (moment.Ticks() > kMaxTicks ? kMaxTicks : moment.Ticks());
    DateTime d(ticks, moment.Kind());
    int hour = d.Hour();
    // Hours 0 and 12 both print as 12, and 15 prints as 3.
    int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", d.Month(), d.Day(), d.Year(), hour12, d.Minute(),
                       d.Second(), hour < 12 ? "AM" : "PM");
}

std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind) {
    Cursor c(text);
    c.Spaces();
    int first = 0, month = 0, day = 0, year = 0;
    bool iso = false;
    // On "3/14/2024" this reads the 3 and then stops at the slash, so the other branch starts over
    // with a fresh cursor.
    if (c.Number(1, 4, first) && c.Take('-')) {
        // yyyy-MM-dd[(T| )HH:mm:ss[Z]]
        iso = true;
        year = first;
        if (!c.Number(1, 2, month) || !c.Take('-') || !c.Number(1, 2, day)) return std::nullopt;
    } else {
        Cursor us(text);
        us.Spaces();
        if (!us.Number(1, 2, month) || !us.Take('/') || !us.Number(1, 2, day) || !us.Take('/') ||
            !us.Number(1, 4, year))
            return std::nullopt;
        c = us;
    }
    Clock t;
    bool gap = c.Spaces();
    // The T stands in for the space that must otherwise separate date and time.
    if (iso && !gap && (c.Take('T') || c.Take('t'))) gap = true;
    if (!c.AtEnd()) {
        if (!gap || !ParseTime(c, iso, t)) return std::nullopt;
        if (!c.AtEnd()) return std::nullopt;
    }
    return Build(year, month, day, t, kind);
}

DateTime ParseOr(std::string_view text, DateTimeKind kind, DateTime fallback) {
    if (auto parsed = Parse(text, kind)) return *parsed;
    // The fallback is given the requested kind too, so callers get the same kind on both paths.
    return fallback.WithKind(kind);
}

}  // namespace Engine::DateText
