/*
 * Reads a chart from its authored JSON, writes it back, and checks it against its music. Parse
 * works down from the document to sections to rows; one Reader carries the file name and the
 * problem list along, and a false or null return tells the level above that this piece cannot be
 * kept. Once every section is accepted, ChartAuthoring builds the notes from the rows. Dump writes
 * the rows again, while Validate looks at the built notes, so it needs a song that has been
 * through that step.
 */
#include "game/content/chart/SongJson.h"

#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/content/chart/ChartAuthoring.h"
#include "game/content/chart/JsonText.h"

namespace Kestrel::Database {

using nlohmann::json;

namespace {

// Refers to Parse's file name and result instead of owning copies, so it must not outlive that
// call. Fail only adds to the list; the caller has to stop or mark its piece as bad.
struct Reader {
    const std::string& file;
    ContentProblems& problems;

    void Fail(std::string reason) { problems.push_back({file, std::move(reason)}); }
};

// Checks time, lane and hold separately so that one row can report all three, but stops at the
// first value that is not a number, because the messages further down read the row as numbers.
// `out` is filled even when the result is false, and ParseSection then drops the row.
bool ParseRow(const json& row, const std::string& where, Reader& reader, std::vector<float>& out) {
    if (!row.is_array() || row.size() < 2) {
        reader.Fail(fmt::format("{}: a note row must be [time ms, lane code, hold ms]", where));
        return false;
    }
    std::vector<float> values;
    for (const auto& value : row) {
        if (!value.is_number()) {
            reader.Fail(fmt::format("{}: note row values must be finite numbers, not {}", where,
                                    JsonText::TypeName(value)));
            return false;
        }
        values.push_back(value.get<float>());
    }
    // Ranges are checked on the floats the chart keeps: a double of 1e108 is infinity as a float.
    auto inRange = [](float v) { return v >= 0 && v <= SongJson::MAX_TIME_MS; };
    bool ok = true;
    // The messages print the double from the JSON, not the float, which may already have become
    // infinity.
    if (!inRange(values[0])) {
        reader.Fail(fmt::format("{}: time {} ms is outside 0..{} ms", where,
                                JsonText::Number(row[0].get<double>()),
                                JsonText::Number(SongJson::MAX_TIME_MS)));
        ok = false;
    }
    const double lane = values[1];
    // The floor test catches fractions such as 2.5. Infinity equals its own floor and is caught by
    // the upper limit instead.
    if (lane != std::floor(lane) || lane < 0 || lane > 7) {
        reader.Fail(fmt::format("{}: lane code {} is not a whole number in 0..7", where,
                                JsonText::Number(row[1].get<double>())));
        ok = false;
    }
    if (values.size() >= 3 && !inRange(values[2])) {
        reader.Fail(fmt::format("{}: hold length {} ms is outside 0..{} ms", where,
                                JsonText::Number(row[2].get<double>()),
                                JsonText::Number(SongJson::MAX_TIME_MS)));
        ok = false;
    }
    // The hold may be left out when authoring; filling in 0 gives every kept row at least three
    // values.
    if (values.size() < 3) values.push_back(0.0f);
    out = std::move(values);
    return ok;
}

// Returns null if anything in the section is wrong, yet reads on after a bad field or row so that
// the rest is reported too. `index` counts from 0 and appears that way in the messages, as do the
// row numbers.
std::shared_ptr<Notes> ParseSection(const json& value, size_t index, Reader& reader) {
    const std::string where = fmt::format("section {}", index);
    if (!value.is_object()) {
        reader.Fail(fmt::format("{} is {}, not an object", where, JsonText::TypeName(value)));
        return nullptr;
    }
    auto section = std::make_shared<Notes>();
    bool ok = true;
    if (auto it = value.find("lengthInSteps"); it != value.end()) {
        if (auto steps = JsonText::WholeNumber(*it, SongJson::MAX_SECTION_STEPS)) {
            section->lengthInSteps = int(*steps);
        } else {
            reader.Fail(fmt::format("{}: lengthInSteps must be a whole number of steps up to {}", where,
                                    SongJson::MAX_SECTION_STEPS));
            ok = false;
        }
    }
    // Unlike lengthInSteps, which falls back to 16, this has no default: a section must say whose
    // turn it is.
    auto player = value.find("playerSection");
    if (player == value.end() || !player->is_boolean()) {
        reader.Fail(where + ": playerSection must be true or false");
        ok = false;
    } else {
        section->playerSection = player->get<bool>();
    }
    auto rows = value.find("noteRows");
    if (rows == value.end() || !rows->is_array()) {
        reader.Fail(where + ": noteRows must be an array of rows");
        // Nothing is left to check without rows, so this returns at once.
        return nullptr;
    }
    for (size_t r = 0; r < rows->size(); ++r) {
        std::vector<float> row;
        if (ParseRow((*rows)[r], fmt::format("{}, row {}", where, r), reader, row)) {
            section->noteRows.push_back(std::move(row));
        } else {
            ok = false;
        }
    }
    return ok ? section : nullptr;
}

}  // namespace

SongJsonResult SongJson::Parse(std::string_view text, const std::string& file) {
    SongJsonResult result;
    Reader reader{file, result.problems};
    try {
        std::string error;
        auto doc = JsonText::Parse(text, error);
        if (!doc) {
            reader.Fail(error);
            return result;
        }
        // Calling find before the is_object test is fine: on any other JSON type it gives end().
        auto root = doc->find("song");
        if (!doc->is_object() || root == doc->end() || !root->is_object()) {
            reader.Fail("a chart must be an object with a \"song\" object");
            return result;
        }
        SongJson chart;
        Song& song = chart.song;
        bool ok = true;
        if (auto it = root->find("song"); it != root->end()) {
            if (it->is_string()) {
                song.song = it->get<std::string>();
            } else {
                reader.Fail("song: the chart name must be a string");
                ok = false;
            }
        }
        auto speed = root->find("speed");
        if (speed == root->end() || !speed->is_number()) {
            reader.Fail(fmt::format("speed must be a number from {} to {}", MIN_SPEED, MAX_SPEED));
            // The comparison is made on the float because the limits are floats. An authored 0.1
            // becomes exactly MIN_SPEED; as a double it would be slightly smaller and be refused.
            ok = false;
        } else if (const float stored = speed->get<float>(); !(stored >= MIN_SPEED && stored <= MAX_SPEED)) {
            // 1e-300 would be a speed of 0 (notes that never fall), 1e300 infinity.
            reader.Fail(fmt::format("speed {} is outside {}..{}", JsonText::Number(speed->get<double>()),
                                    MIN_SPEED, MAX_SPEED));
            ok = false;
        } else {
            song.speed = stored;
        }
        // Kept apart from song.playerNotes, since the authored number is optional and serves only
        // as a cross-check of the count made from the rows.
        std::optional<long long> authoredPlayerNotes;
        if (auto it = root->find("playerNotes"); it != root->end()) {
            authoredPlayerNotes = JsonText::WholeNumber(*it, std::numeric_limits<int>::max());
            if (!authoredPlayerNotes) {
                reader.Fail("playerNotes must be a whole number");
                ok = false;
            }
        }
        auto sections = root->find("notes");
        if (sections == root->end() || !sections->is_array()) {
            reader.Fail("notes must be an array of sections");
            return result;
        }
        for (size_t i = 0; i < sections->size(); ++i) {
            auto section = ParseSection((*sections)[i], i, reader);
            if (section) {
                song.notes.push_back(std::move(section));
            } else {
                ok = false;
            }
        }
        // A refused section is missing from song.notes, so going on would count too few notes and
        // could report a false playerNotes mismatch on top of the real problem.
        if (!ok) return result;
        const int counted = ChartAuthoring::BuildSectionData(song);
        if (authoredPlayerNotes && *authoredPlayerNotes != counted) {
            reader.Fail(fmt::format("playerNotes is {} but the chart has {} player notes",
                                    *authoredPlayerNotes, counted));
            return result;
        }
        // `song` refers into `chart`, so it must not be used after this move.
        result.chart = std::move(chart);
    } catch (const std::exception& e) {
        result.chart.reset();
        reader.Fail(fmt::format("chart cannot be read ({})", e.what()));
    }
    return result;
}

SongJsonResult SongJson::Load(const std::filesystem::path& path) {
    std::string error;
    auto text = JsonText::ReadFile(path, error);
    if (!text) {
        SongJsonResult result;
        result.problems.push_back({path.string(), error});
        return result;
    }
    return Parse(*text, path.string());
}

// Writes noteRows and leaves out sectionData, so a change made only to the built notes is lost.
// The section pointers must not be null; Parse stores none that are.
std::string SongJson::Dump() const {
    // Written by hand so that one row stays on one line: charts are reviewed as diffs.
    std::string out = "{\n  \"song\": {\n";
    // The JSON library adds the quotes and escapes, so a name containing a quote mark stays valid
    // JSON.
    out += fmt::format("    \"song\": {},\n", json(song.song).dump());
    out += "    \"notes\": [";
    for (size_t i = 0; i < song.notes.size(); ++i) {
        const Notes& section = *song.notes[i];
        out += i == 0 ? "\n" : ",\n";
        out += fmt::format("      {{\n        \"lengthInSteps\": {},\n        \"playerSection\": {},\n",
                           section.lengthInSteps, section.playerSection ? "true" : "false");
        out += "        \"noteRows\": [";
        for (size_t r = 0; r < section.noteRows.size(); ++r) {
            out += r == 0 ? "\n          [" : ",\n          [";
            const auto& row = section.noteRows[r];
            for (size_t k = 0; k < row.size(); ++k) {
                if (k) out += ", ";
                // Gives the shortest digits that read back as the same float, so writing and
                // parsing again does not shift a note.
                out += fmt::format("{}", row[k]);
            }
            out += "]";
        }
        // An empty list closes on its own line as [], while a filled one puts the bracket on a new
        // line.
        out += section.noteRows.empty() ? "]\n      }" : "\n        ]\n      }";
    }
    out += song.notes.empty() ? "],\n" : "\n    ],\n";
    out += fmt::format("    \"speed\": {},\n    \"playerNotes\": {},\n    \"maxScore\": {}\n  }}\n}}\n",
                       song.speed, song.playerNotes, song.maxScore);
    return out;
}

// Collects every problem instead of stopping at the first; an empty list means that none was
// found.
ContentProblems SongJson::Validate(const Song& song, double musicLengthMs, double timeDataOffset,
                                   const std::string& file) {
    ContentProblems problems;
    // Lower than any note time, so the first section cannot count as out of order.
    double lastTime = -1e300;
    // End of the hold per (owner, lane), so that a note starting inside it is caught.
    std::map<std::pair<bool, int>, double> heldUntil;
    for (size_t s = 0; s < song.notes.size(); ++s) {
        const Notes& section = *song.notes[s];
        for (size_t n = 0; n < section.sectionData.size(); ++n) {
            const ChartNote& note = section.sectionData[n];
            // Time from the start of the music: with a timeStart of 500 and an offset of 600 it is
            // -100, before the music. The messages show timeStart without the offset taken off.
            const double t = note.timeStart - timeDataOffset;
            const std::string where =
                fmt::format("section {}, note at {} ms", s, JsonText::Number(note.timeStart));
            if (t < 0) problems.push_back({file, where + ": before the music starts"});
            if (t + note.length > musicLengthMs) {
                problems.push_back({file, fmt::format("{}: ends after the music ({} ms)", where,
                                                      JsonText::Number(musicLengthMs))});
            }
            // Only the first note of a section is compared, with the latest start so far. After
            // notes at 1000 and 3000, a section starting at 2500 is reported and one starting at
            // 3000 is not.
            if (n == 0 && t < lastTime) {
                problems.push_back({file, where + ": section starts before the previous one ends"});
            }
            lastTime = std::max(lastTime, t);
            // The owner is part of the key because both singers may use the same lane number at
            // the same time.
            const auto key = std::make_pair(ChartAuthoring::IsPlayerNote(section.playerSection, note.pos),
                                            ChartAuthoring::LaneOf(note.pos));
            if (auto it = heldUntil.find(key); it != heldUntil.end() && t < it->second) {
                problems.push_back({file, where + ": starts while the same lane is still held"});
            }
            // A note counts as held for at least 1 ms, so two plain notes at 1000 in one lane
            // clash, while one at 1001 is accepted. Taking the maximum keeps a long hold in force:
            // after a hold to 3000, a short note at 2000 does not hide a clash at 2500.
            double& until = heldUntil[key];
            until = std::max(until, t + std::max(note.length, 1.0f));
        }
    }
    return problems;
}

}  // namespace Kestrel::Database
