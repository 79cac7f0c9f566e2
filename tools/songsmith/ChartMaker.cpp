/*
 * Thins a composition's melody into the chart of one difficulty. It opens one section for each
 * phrase, walks the melody in order, drops notes that are off the grid or too close to the last
 * kept one, and writes time, lane and hold length as rows. The section data is built last, once
 * the rows are complete. Chord draws depend only on seed and step, so the same composition gives
 * the same chart again.
 */
#include "tools/songsmith/ChartMaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/content/chart/ChartAuthoring.h"

namespace Kestrel::Songsmith {

using Database::Difficult;

namespace {

// Keeps no state between calls, so dropping a note on one difficulty does not change the chord
// draw of later notes; unsigned overflow simply wraps.
uint32_t Hash(uint32_t seed, int step) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(step) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

}  // namespace

// Rounding starts from the absolute step, so errors never add up: step 3 at 107.142857 ms a step
// gives 321.43.
float ChartMaker::TimeOf(const Composition& song, int step) {
    return float(std::round(step * song.description.StepMs() * 100.0) / 100.0);
}

float ChartMaker::HoldLength(const Composition& song, const MelodyNote& note, Difficult diff) {
    const double stepMs = song.description.StepMs();
    const double written = note.steps * stepMs;
    const double minMs = diff == Difficult::HARD ? 280 : diff == Difficult::NORMAL ? 400 : 550;
    const int minSteps = diff == Difficult::HARD ? 2 : diff == Difficult::NORMAL ? 3 : 5;
    if (written < minMs || note.steps < minSteps) return 0.0f;
    // The hold lets go a sixteenth early, so it always ends before the next note.
    const float length = float(std::round((note.steps - 1) * stepMs * 100.0) / 100.0);
    // On HARD a 2-step note at 140 ms a step passes both limits with 280 ms, but its 140 ms hold
    // is below ALIVE_MIN and becomes a tap.
    return length >= ALIVE_MIN ? length : 0.0f;
}

float ChartMaker::Speed(const Composition& song, Difficult diff) {
    // Tempo counts from 85 to 180 BPM and is held at the ends. At 104 BPM u is 0.2, so HARD gets
    // 2.36, rounded to the nearest twentieth as 2.35.
    const double u = std::clamp((song.description.tempo - 85.0) / 95.0, 0.0, 1.0);
    double speed = diff == Difficult::EASY     ? 1.0 + 0.6 * u
                   : diff == Difficult::NORMAL ? 1.6 + 0.6 * u
                                               : 2.2 + 0.8 * u;
    return float(std::round(speed * 20.0) / 20.0);
}

Database::Song ChartMaker::Make(const Composition& song, Difficult diff) {
    using Database::Notes;
    Database::Song chart;
    chart.song = song.description.id + " (" + std::string(Database::DifficultName(diff)) + ")";
    chart.speed = Speed(song, diff);
    const double stepMs = song.description.StepMs();
    const int grid = diff == Difficult::HARD ? 1 : diff == Difficult::NORMAL ? 2 : 4;
    const double minGapMs = diff == Difficult::HARD     ? 0.0
                            : diff == Difficult::NORMAL ? std::max(2 * stepMs, 250.0)
                                                        : std::max(4 * stepMs, 430.0);
    const uint32_t chordChance = diff == Difficult::HARD ? 45 : diff == Difficult::NORMAL ? 25 : 0;

    for (const auto& phrase : song.phrases) {
        auto section = std::make_shared<Notes>();
        section->lengthInSteps = phrase.steps;
        section->playerSection = phrase.player;
        chart.notes.push_back(section);
    }
    double lastKeptMs = -1e9;
    int run = 0;  // notes in a row at the closest spacing
    for (const auto& note : song.melody) {
        const double at = note.step * stepMs;
        auto& section = *chart.notes[size_t(note.phrase)];
        const bool onGrid = note.step % grid == 0;
        const double gap = at - lastKeptMs;
        if (!onGrid || gap < minGapMs - 0.01) continue;
        // NORMAL breaks runs of eighths after two notes, so it reads calmer than HARD.
        run = gap < 1.5 * std::max(minGapMs, 2 * stepMs) ? run + 1 : 0;
        // With 125 ms steps, opening eighths at 0 and 250 ms stay and the one at 500 is dropped;
        // lastKeptMs remains 250, so the one at 750 passes and starts a new run.
        if (diff == Difficult::NORMAL && run >= 2 && note.steps <= 2) {
            run = 0;
            continue;
        }
        lastKeptMs = at;
        const float time = TimeOf(song, note.step);
        const float hold = HoldLength(song, note, diff);
        section.noteRows.push_back({time, float(note.lane), hold});
        // The difficulties share the draw for a step, so a chord on NORMAL is also one on HARD.
        const bool chordHere = note.accent && (diff == Difficult::HARD || note.step % 16 == 0) &&
                               Hash(song.description.seed, note.step) % 100 < chordChance;
        if (chordHere) section.noteRows.push_back({time, float((note.lane + 2) % 4), hold});
        // The other singer's note in this section uses the codes 4..7.
        if (note.duet) section.noteRows.push_back({time, float(4 + note.duetLane), hold});
    }
    Database::ChartAuthoring::BuildSectionData(chart);
    return chart;
}

}  // namespace Kestrel::Songsmith
