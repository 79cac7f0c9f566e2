#pragma once
// Points in time as the saved texts hold them: the general month/day/year form
// "12/23/2026 9:05:07 PM" ("1/1/1 12:00:00 AM" is the far past, the stored "never"). Texts carry
// no time zone: the reader stamps the kind (UTC or local) its key is kept in.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Engine::DateText {

// The text of DateTime::MinValue(): a moment that has never happened.
inline constexpr std::string_view NEVER = "1/1/1 12:00:00 AM";

// "M/d/yyyy h:mm:ss AM"; the year is not padded, so the far past writes as NEVER. Fractions of
// a second are dropped. Moments outside years 1..9999 are written as the nearest end of that range.
std::string Write(const DateTime& moment);

// Reads what Write writes, leniently: one- or two-digit fields, any spacing, AM/PM in any case
// or absent (then the hour is 0..23), seconds optional; also "2026-12-23T21:05:07Z" (fraction
// allowed) and "2026-12-23 21:05:07", and a date alone (midnight). The result has `kind`.
// nullopt for anything else, including dates that do not exist (2/30/2026).
std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind);

// Parse, or `fallback` (restamped with `kind`) when the text does not read.
DateTime ParseOr(std::string_view text, DateTimeKind kind, DateTime fallback = DateTime::MinValue());

}  // namespace Engine::DateText
