/*
 * Turns a Replay into one line of JSON and back, and moves that text to and from disk. FromText
 * checks the fields in turn and returns at the first bad one, so a caller gets either a whole
 * Replay or a message. Load looks at the file's kind and size before it hands the text to
 * FromText, and puts the path in front of a message. No state is kept between calls.
 */
#include "game/gameplay/replay/ReplayFile.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/DataDirectory.h"

namespace Kestrel::Zik {

namespace {
using nlohmann::json;

// Song times a battle can reach: the countdown's start to a day of music.
constexpr double MIN_SONG_TIME = -60.0;
constexpr double MAX_SONG_TIME = 24 * 3600.0;
constexpr int MAX_OFFSET_MS = 10000;
// A version 1 window press could be judged on the clock of the frame before its own, so its song
// time is up to a frame after its frame time; no frame of a battle is taken to last longer.
constexpr double OLD_WINDOW_LONGEST_FRAME = 1.0;

// The type check comes first because get<double>() throws on a string or a list. A time written as
// a whole number passes too: 3 is read as 3.0.
bool SongTimeOk(const json& v) {
    if (!v.is_number()) return false;
    const double t = v.get<double>();
    return std::isfinite(t) && t >= MIN_SONG_TIME && t <= MAX_SONG_TIME;
}

// A whole number from low to high, else nothing.
std::optional<int64_t> Whole(const json& v, int64_t low, int64_t high) {
    int64_t i = 0;
    // The JSON library keeps a parsed non-negative whole number as unsigned. One above INT64_MAX
    // would turn negative in the cast, so it is turned away first: 2^63 would become INT64_MIN.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
        i = int64_t(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        // is_number_integer() is true for unsigned values as well, so the unsigned case has to be
        // tested before this one.
        i = v.get<int64_t>();
    } else {
        // Decimals end here even when their value is whole: 3.0 is refused where 3 is taken.
        return std::nullopt;
    }
    if (i < low || i > high) return std::nullopt;
    return i;
}

// Writes `out` only on success, so a refused value leaves the caller's default in place. The
// bounds are ints, so the narrowing cast loses nothing.
bool IntIn(const json& v, int low, int high, int& out) {
    const auto i = Whole(v, low, high);
    if (i) out = int(*i);
    return i.has_value();
}
}  // namespace

std::string ReplayFile::ToText(const Replay& r) {
    json presses = json::array();
    // Each press is a row read back by position, not by key. A press on lane 2 at 12.5 s, handled
    // at 12.51 s, becomes [2, 1, 12.5, 12.51].
    for (const LanePress& p : r.presses)
        presses.push_back(json::array({int(p.lane), int(p.kind), p.songTime, p.frameTime}));
    // Keeps the keys in the order they are added, where plain json would sort them. The long press
    // list thus comes last, after the short fields.
    nlohmann::ordered_json doc;
    doc["format"] = FORMAT;
    doc["version"] = r.version;
    doc["song"] = r.song;
    doc["difficulty"] = std::string(Database::DifficultName(r.difficulty));
    doc["mashup"] = r.mashup;
    doc["mashupPicks"] = r.mashupPicks;
    doc["seed"] = r.seed;
    doc["audioOffsetMs"] = r.audioOffsetMs;
    doc["visualOffsetMs"] = r.visualOffsetMs;
    doc["chart"] = r.chartHash;
    doc["recordedAt"] = r.recordedAt;
    doc["result"] = {{"outcome", r.won ? "win" : "lose"}, {"score", r.score}, {"misses", r.misses}};
    doc["presses"] = std::move(presses);
    // dump() writes doubles with enough digits to read back as the same value, which playback at
    // the recorded moment needs.
    return doc.dump() + "\n";
}

ReplayFile::Read ReplayFile::FromText(std::string_view text) {
    auto fail = [](std::string why) { return Read{std::nullopt, std::move(why)}; };
    // The last argument turns parse exceptions off; bad text gives a discarded value instead,
    // tested next.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not a replay: the JSON is damaged or cut short");
    // value() throws on anything but an object, hence the order of the tests. A missing key gives
    // null, which never equals FORMAT.
    if (!doc.is_object() || doc.value("format", json()) != FORMAT)
        return fail("not a replay (no \"format\": \"kestrel-replay\")");
    int version = 0;
    // The range goes far beyond VERSION so that a later version gets its own message below: 3
    // passes here and is reported as a newer game, while 0 fails here.
    if (!doc.contains("version") || !IntIn(doc["version"], 1, 1 << 20, version))
        return fail("\"version\" must be a whole number from 1");
    if (version > VERSION)
        return fail(fmt::format("made by a newer game (replay version {}; this one reads version {})",
                                version, VERSION));

    Replay r;
    r.version = version;
    // Returns false and leaves `out` alone when the key is missing or is not a string.
    auto text_ = [&](const char* key, std::string& out) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!text_("song", r.song) || r.song.empty()) return fail("\"song\" must be a song id");
    std::string diff;
    if (!text_("difficulty", diff) || !Database::ParseDifficult(diff))
        return fail("\"difficulty\" must be EASY, NORMAL or HARD");
    r.difficulty = *Database::ParseDifficult(diff);
    if (auto it = doc.find("mashup"); it == doc.end() || !it->is_boolean())
        return fail("\"mashup\" must be true or false");
    else
        r.mashup = it->get<bool>();
    // A seed may use all 64 bits, so an unsigned value is taken directly; Whole would refuse one
    // above INT64_MAX. A missing seed becomes null and fails both tests.
    const json seed = doc.value("seed", json());
    if (seed.is_number_unsigned())
        r.seed = seed.get<uint64_t>();
    else if (auto s = Whole(seed, 0, INT64_MAX))
        r.seed = uint64_t(*s);
    else
        return fail("\"seed\" must be a whole number from 0");
    // operator[] on a const object needs the key to exist, so contains() has to come first here
    // and in the similar checks below.
    if (!doc.contains("audioOffsetMs") ||
        !IntIn(doc["audioOffsetMs"], -MAX_OFFSET_MS, MAX_OFFSET_MS, r.audioOffsetMs))
        return fail(fmt::format("\"audioOffsetMs\" must be whole ms from -{0} to {0}", MAX_OFFSET_MS));
    if (!doc.contains("visualOffsetMs") ||
        !IntIn(doc["visualOffsetMs"], -MAX_OFFSET_MS, MAX_OFFSET_MS, r.visualOffsetMs))
        return fail(fmt::format("\"visualOffsetMs\" must be whole ms from -{0} to {0}", MAX_OFFSET_MS));
    if (!text_("chart", r.chartHash) || r.chartHash.empty())
        return fail("\"chart\" must be the chart's hash");
    // The result is ignored on purpose: a replay without this field still loads, with an empty
    // string.
    text_("recordedAt", r.recordedAt);

    auto picks = doc.find("mashupPicks");
    if (picks == doc.end() || !picks->is_array()) return fail("\"mashupPicks\" must be a list");
    for (const json& p : *picks) {
        int index = 0;
        if (!IntIn(p, 0, 1 << 20, index)) return fail("\"mashupPicks\" must hold whole numbers from 0");
        r.mashupPicks.push_back(index);
    }

    auto result = doc.find("result");
    if (result == doc.end() || !result->is_object()) return fail("\"result\" must be an object");
    const json outcome = result->value("outcome", json());
    if (outcome != "win" && outcome != "lose")
        return fail("\"result\".\"outcome\" must be \"win\" or \"lose\"");
    r.won = outcome == "win";
    if (!result->contains("score") || !IntIn((*result)["score"], INT32_MIN, INT32_MAX, r.score))
        return fail("\"result\".\"score\" must be a whole number");
    if (!result->contains("misses") || !IntIn((*result)["misses"], 0, INT32_MAX, r.misses))
        return fail("\"result\".\"misses\" must be a whole number from 0");

    auto presses = doc.find("presses");
    if (presses == doc.end() || !presses->is_array()) return fail("\"presses\" must be a list");
    r.presses.reserve(presses->size());
    // The lowest time SongTimeOk accepts, so the first press cannot fail the order test.
    double previousFrame = MIN_SONG_TIME;
    for (size_t i = 0; i < presses->size(); ++i) {
        const json& p = (*presses)[i];
        int lane = 0, kind = 0;
        // The array and size tests must stay in front, since the later ones index p[0] to p[3].
        const bool ok = p.is_array() && p.size() == 4 && IntIn(p[0], 0, 3, lane) && IntIn(p[1], 0, 2, kind) &&
                        SongTimeOk(p[2]) && SongTimeOk(p[3]);
        if (!ok)
            return fail(fmt::format(
                "press {} must be [lane 0-3, 1 press, 0 release or 2 hold tick, song time, frame time]", i));
        // The narrowing casts are exact: lane is already 0 to 3 and kind 0 to 2, the values Kind
        // names.
        LanePress press{p[2].get<double>(), p[3].get<double>(), int8_t(lane), LanePress::Kind(kind)};
        const double early = press.songTime - press.frameTime;  // handled before its moment
        // In version 1, a press at 10.02 handled in the frame at 10.00 is 0.02 s early and passes;
        // in version 2 the same row is refused. Hold ticks get no such allowance.
        const bool oldWindowPress =
            version == 1 && press.kind != LanePress::Kind::HoldTick && early < OLD_WINDOW_LONGEST_FRAME;
        // Order goes by frame time, and equal frame times are fine, as two presses can share a
        // frame. ReplayPlayer::Step relies on this order, since it stops at the first press that
        // is not due.
        if ((early > 0 && !oldWindowPress) || press.frameTime < previousFrame)
            return fail(fmt::format("press {} is out of order (a press is handled {}, in order)", i,
                                    version == 1 ? "at or after its moment or in the frame before it"
                                                 : "at or after its moment"));
        previousFrame = press.frameTime;
        r.presses.push_back(press);
    }
    return {std::move(r), {}};
}

bool ReplayFile::Save(const std::filesystem::path& file, const Replay& replay) {
    std::error_code ec;
    if (file.has_parent_path()) Engine::DataDirectory::CreatePrivate(file.parent_path());
    // The temporary file sits beside the target, as in a.replay.tmp for a.replay, so the rename
    // stays within one folder.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToText(replay);
        // Pushes buffered bytes out before the stream is tested, so that a failed write, such as
        // on a full disk, shows up here. The block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

ReplayFile::Read ReplayFile::Load(const std::filesystem::path& file) {
    auto fail = [&](const std::string& why) { return Read{std::nullopt, file.string() + ": " + why}; };
    std::error_code ec;
    // With an error code this does not throw; a missing path and a folder both give false.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no such replay file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    // Tested before reading, so an oversized file never fills memory. A file of exactly MAX_BYTES,
    // 33554432 bytes, is still accepted.
    if (size > MAX_BYTES) return fail(fmt::format("too large for a replay ({} bytes)", size));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed and the text empty; this reports it
    // as unreadable, not as damaged JSON.
    if (!in.good() && !in.eof()) return fail("cannot be read");
    Read read = FromText(text);
    if (!read.replay) return fail(read.error);
    return read;
}

}  // namespace Kestrel::Zik
