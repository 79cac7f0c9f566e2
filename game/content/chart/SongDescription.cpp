/*
 * Turns the JSON text of a song description into a checked SongDescription, or into a list of
 * reasons why it cannot be used. Load reads the file and hands its text to Parse. Parse fills a
 * local description field by field and goes on after most problems, so one run can report several
 * mistakes. The description reaches the result only when no problem was recorded, and the check of
 * the plan against the length waits for that as well.
 */
#include "game/content/chart/SongDescription.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/content/chart/JsonText.h"

namespace Kestrel::Database {

using nlohmann::json;

namespace {

// Looks the name up in a sharp and a flat spelling of the same twelve notes, so A# and Bb both
// give 10. The match is exact: a lower-case letter, Cb or E# gives nothing.
std::optional<int> PitchClass(std::string_view name) {
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    static const char* const flats[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
    for (int i = 0; i < 12; ++i) {
        if (name == names[i] || name == flats[i]) return i;
    }
    return std::nullopt;
}

// The list is a bare pointer, so `count` must be its real length; the callers pass std::size of
// the array. Case matters: "Rock" does not match "rock".
bool Known(const std::string& value, const char* const* list, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (value == list[i]) return true;
    }
    return false;
}

}  // namespace

int SongDescription::PlanBars() const {
    int bars = 0;
    for (const auto& part : plan) bars += part.bars;
    return bars;
}

SongDescriptionResult SongDescription::Parse(std::string_view text, const std::string& file) {
    SongDescriptionResult result;
    // Only records the reason. Whether to return, skip the part or go on is decided where it is
    // called.
    auto fail = [&](std::string reason) { result.problems.push_back({file, std::move(reason)}); };
    try {
        std::string error;
        auto doc = JsonText::Parse(text, error);
        if (!doc) {
            fail(error);
            return result;
        }
        if (!doc->is_object()) {
            fail("a song description must be an object");
            return result;
        }
        SongDescription d;
        // On failure `out` stays as it was, so a required field stays empty and the later check of
        // its content is skipped instead of adding a second message. A string that is present but
        // empty is a problem even for an optional field.
        auto string = [&](const char* name, std::string& out, bool required) {
            auto it = doc->find(name);
            if (it == doc->end()) {
                if (required) fail(fmt::format("{} is missing", name));
                return;
            }
            if (!it->is_string() || it->get<std::string>().empty()) {
                fail(fmt::format("{} must be a non-empty string", name));
                return;
            }
            out = it->get<std::string>();
        };
        // The field is required and both limits are allowed values: a tempo of 40 passes, 39.9
        // does not. A number out of range is still stored, but the recorded problem keeps the
        // description from being returned.
        auto number = [&](const char* name, double& out, double lo, double hi) {
            auto it = doc->find(name);
            if (it == doc->end() || !it->is_number() || !std::isfinite(it->get<double>())) {
                fail(fmt::format("{} must be a number", name));
                return;
            }
            out = it->get<double>();
            if (out < lo || out > hi) fail(fmt::format("{} {} is outside {}..{}", name, out, lo, hi));
        };
        string("id", d.id, true);
        string("title", d.title, false);
        if (d.title.empty()) d.title = d.id;
        number("tempo", d.tempo, 40, 260);
        number("length", d.length, 5, 600);
        string("key", d.key, true);
        if (!d.key.empty()) {
            const auto space = d.key.find(' ');
            // "F# minor" splits at index 2 into tonic 6 and mode "minor". Without a space the
            // whole key is taken as the tonic and the mode is empty, which the test below refuses.
            const auto tonic = PitchClass(std::string_view(d.key).substr(0, space));
            const std::string mode = space == std::string::npos ? "" : d.key.substr(space + 1);
            if (!tonic || (mode != "major" && mode != "minor")) {
                fail(fmt::format("key \"{}\" must be a note and major or minor, like \"F# minor\"", d.key));
            } else {
                d.tonic = *tonic;
                d.minor = mode == "minor";
            }
        }
        string("style", d.style, true);
        if (!d.style.empty() && !Known(d.style, STYLES, std::size(STYLES))) {
            fail(fmt::format("style \"{}\" is not one of hiphop, synthpop, rock, breakbeat", d.style));
        }
        if (auto it = doc->find("seed"); it == doc->end() || !it->is_number_unsigned()) {
            fail("seed must be a whole number from 0 on");
        } else {
            d.seed = static_cast<uint32_t>(it->get<uint64_t>());
        }
        if (auto it = doc->find("voices"); it != doc->end()) {
            if (!it->is_object()) {
                fail("voices must be an object");
            } else {
                // Either voice may be left out and then keeps the default from the struct.
                for (auto [name, out] :
                     {std::pair{"opponent", &d.opponentVoice}, std::pair{"player", &d.playerVoice}}) {
                    auto v = it->find(name);
                    if (v == it->end()) continue;
                    if (!v->is_string() || !Known(v->get<std::string>(), VOICES, std::size(VOICES))) {
                        fail(fmt::format("voices.{} must be one of rough, deep, girl, boy", name));
                    } else {
                        *out = v->get<std::string>();
                    }
                }
            }
        }
        auto plan = doc->find("plan");
        if (plan == doc->end() || !plan->is_array() || plan->empty()) {
            fail("plan must be a non-empty array of parts");
        } else {
            for (size_t i = 0; i < plan->size(); ++i) {
                const json& p = (*plan)[i];
                Part part;
                // A part that is not an object gets end() for both members, so the test below
                // refuses it with the same message as a missing member.
                const auto name = p.is_object() ? p.find("part") : p.end();
                const auto bars = p.is_object() ? p.find("bars") : p.end();
                // Read as the widest whole number first, so that 2^32 + 4 bars is not 4 bars.
                if (name == p.end() || !name->is_string() || bars == p.end() || !bars->is_number_unsigned() ||
                    bars->get<uint64_t>() < 1 || bars->get<uint64_t>() > MAX_PART_BARS) {
                    fail(fmt::format("plan part {} must have a part name and whole bars from 1 to {}", i,
                                     MAX_PART_BARS));
                    continue;
                }
                part.part = name->get<std::string>();
                part.bars = bars->get<int>();
                static const char* const parts[] = {"intro", "verse", "build", "chorus",
                                                    "break", "final", "outro"};
                if (!Known(part.part, parts, std::size(parts))) {
                    fail(fmt::format(
                        "plan part {}: \"{}\" is not intro, verse, build, chorus, break, final or outro", i,
                        part.part));
                    continue;
                }
                // Set before the authored phrase is read, so that one wins over this default; the
                // other parts start from 2.
                if (part.part == "final") part.phrase = 1;
                if (auto ph = p.find("phrase"); ph != p.end()) {
                    if (!ph->is_number_unsigned() || ph->get<uint64_t>() < 1 || ph->get<uint64_t>() > 8) {
                        fail(fmt::format("plan part {}: phrase must be 1..8 bars", i));
                        continue;
                    }
                    part.phrase = ph->get<int>();
                }
                // One exchange takes `phrase` bars from each singer. With a phrase of 2, 8 bars
                // make two exchanges, while 6 % 4 leaves 2 bars over and is refused. Parts that
                // are not sung need no such split.
                if (part.Sung() && part.bars % (2 * part.phrase) != 0) {
                    fail(fmt::format("plan part {}: {} bars do not split into exchanges of 2 x {} bars", i,
                                     part.bars, part.phrase));
                    continue;
                }
                d.plan.push_back(part);
            }
        }
        // BarSeconds divides by the tempo, so this waits until the tempo has passed its range
        // check. At 120 beats per minute a bar takes 2 s: 29 bars and the tail need 58.5 s and fit
        // a length of 60, 30 bars need 60.5 s and do not.
        if (result.problems.empty()) {
            const double planSeconds = d.PlanBars() * d.BarSeconds();
            if (planSeconds + 0.5 > d.length) {
                fail(fmt::format(
                    "plan takes {:.2f} s, more than the length {} s leaves (half a second of tail)",
                    planSeconds, d.length));
            }
        }
        if (result.problems.empty()) result.description = std::move(d);
    } catch (const std::exception& e) {
        // Problems recorded before the exception stay in the result, and this one is added after
        // them.
        result.description.reset();
        fail(fmt::format("description cannot be read ({})", e.what()));
    }
    return result;
}

SongDescriptionResult SongDescription::Load(const std::filesystem::path& path) {
    std::string error;
    auto text = JsonText::ReadFile(path, error);
    if (!text) {
        SongDescriptionResult result;
        result.problems.push_back({path.string(), error});
        return result;
    }
    return Parse(*text, path.string());
}

}  // namespace Kestrel::Database
