#pragma once
// The properties the storage parsers must keep on any input, shared by the libFuzzer targets and
// by the test that replays their seed corpus. Each check answers "" when the input behaved, or
// what went wrong.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/storage/DateText.h"
#include "engine/storage/JsonRecord.h"

namespace KestrelFuzz {

struct FuzzInner {
    int Count = 1;
    float Ratio = 0.5f;
    std::optional<std::string> Note;
};
KESTREL_RECORD(FuzzInner, Count, Ratio, Note)

struct FuzzRecord {
    bool IsOwned = false;
    int Score = 0;
    int64_t NextDay = 0;
    float Revenue = 0.0f;
    double Precise = 0.0;
    std::string SongID = "Tutorial";
    std::vector<std::string> HotSongs;
    std::vector<int> Scores;
    std::vector<bool> Flags;
    std::vector<float> Values;
    std::vector<FuzzInner> Items;
    std::map<std::string, int> Impressions;
    FuzzInner Inner;
};
KESTREL_RECORD(FuzzRecord, IsOwned, Score, NextDay, Revenue, Precise, SongID, HotSongs, Scores, Flags, Values,
               Items, Impressions, Inner)

// A text that parses writes back as a text that parses to the same moment (to the second).
inline std::string CheckDateText(std::string_view input) {
    using Engine::DateTime;
    for (Engine::DateTimeKind kind : {Engine::DateTimeKind::Utc, Engine::DateTimeKind::Local}) {
        std::optional<DateTime> parsed = Engine::DateText::Parse(input, kind);
        if (!parsed) continue;
        if (parsed->Kind() != kind) return "the result does not carry the reader's kind";
        if (parsed->Ticks() < 0 || parsed->Year() < 1 || parsed->Year() > 9999)
            return fmt::format("parsed outside years 1..9999: ticks {}", parsed->Ticks());
        std::string written = Engine::DateText::Write(*parsed);
        std::optional<DateTime> again = Engine::DateText::Parse(written, kind);
        int64_t whole = parsed->Ticks() - parsed->Ticks() % DateTime::TicksPerSecond;
        if (!again || again->Ticks() != whole)
            return fmt::format("\"{}\" does not read back as the moment it was written from", written);
    }
    return {};
}

// A record that reads writes back as a text that reads to the same record.
inline std::string CheckJsonRecord(std::string_view input) {
    using Engine::JsonRecord::FromText;
    using Engine::JsonRecord::ToText;
    std::optional<FuzzRecord> record = FromText<FuzzRecord>(input);
    if (!record) return {};
    std::string written = ToText(*record);
    std::optional<FuzzRecord> again = FromText<FuzzRecord>(written);
    if (!again) return fmt::format("its own text does not read: {}", written);
    if (ToText(*again) != written)
        return fmt::format("the text changes when read and written again: {}", written);
    return {};
}

}  // namespace KestrelFuzz
