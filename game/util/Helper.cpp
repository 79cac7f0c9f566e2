/*
 * Formats clock texts, tests whether a saved date lies before today, and draws a random gold
 * amount.
 */
#include "game/util/Helper.h"

#include <fmt/format.h>

#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "game/util/Random.h"

namespace Kestrel::Utilities {
namespace {
std::string TwoDigits(int v) {
    // Only 0 to 9 gain a zero: 7 gives 07, while 12 and -5 stay as they are.
    return v <= 9 && v >= 0 ? fmt::format("0{}", v) : fmt::format("{}", v);
}
}  // namespace

std::string Helper::FormatTime(int hours, int minute, int second, bool isSpaceSpecial) {
    std::string text = hours < 10 && hours >= 0 ? fmt::format("0{}", hours) : fmt::format("{}", hours);
    text += isSpaceSpecial ? "H " : ":";
    text += TwoDigits(minute);
    text += isSpaceSpecial ? "M " : ":";
    text += TwoDigits(second);
    if (isSpaceSpecial) text += "S";
    return text;
}

std::string Helper::FormatTimeMerge(int minute, int second, bool isSpaceSpecial) {
    std::string text = minute < 10 && minute >= 0 ? fmt::format("0{}", minute) : fmt::format("{}", minute);
    // Here the flag adds the colon; in FormatTime it swaps colons for letters.
    if (isSpaceSpecial) text += ":";
    text += TwoDigits(second);
    return text;
}

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool /*isUnbiasedTime*/) {
    if (stringTimeCheck.empty()) return true;
    auto parsed = Engine::DateText::Parse(stringTimeCheck, Engine::DateTimeKind::Local);
    if (!parsed) return true;
    // Counting starts at the saved day's midnight: a text from Monday 23:50 counts as a new day
    // from Tuesday 00:00, ten minutes later.
    const Engine::DateTime midnight = parsed->Date();
    return Engine::WallClock::LocalNow() - midnight >= 86400.0;
}

int Helper::GetRandomGoldReward() {
    return Random::Range(100, 250);
}

}  // namespace Kestrel::Utilities
