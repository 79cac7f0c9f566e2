/*
 * Composes a whole song from its description: chords for each bar first, then call and answer
 * phrases over them. The chord list must be complete before any melody is made, because pitches
 * are drawn towards the chord of their bar. Each phrase gets a rhythm, then scale degrees for its
 * onsets, then lanes derived from the movement between degrees. Random choices draw from one
 * generator seeded by the description, so adding, removing or reordering a draw changes what the
 * later ones get.
 */
#include "tools/songsmith/Composer.h"

#include <algorithm>
#include <cmath>

#include "tools/songsmith/Rng.h"

namespace Kestrel::Songsmith {

namespace {

// One note of a rhythm, in sixteenths; the offset counts from the start of the rhythm, not of the
// song.
struct Cell {
    int offset, steps;
};

// A rhythm for `bars` bars: onsets with lengths in sixteenths, ending on a long note.
std::vector<Cell> MakeRhythm(int bars, double energy, bool sixteenths, Rng& rng) {
    std::vector<Cell> cells;
    const int beats = bars * 4;
    // Both cases leave two beats for the end note: one bar puts it at step 8, two bars at step 24,
    // and it lasts 7 steps in each.
    const int lastBeat = bars == 1 ? 2 : beats - 2;  // the phrase ends on a held note from here
    for (int beat = 0; beat < lastBeat;) {
        const int at = beat * 4;
        // Weights are relative and need not sum to one. Rest and offbeat are zero on the first
        // beat, so a rhythm begins on its downbeat; a half note needs two free beats before the
        // end note.
        double weights[7] = {
            beat == 0 ? 0.0 : 0.05 + 0.15 * (1.0 - energy),     // rest
            0.25,                                               // quarter
            0.35 + 0.35 * energy,                               // two eighths
            beat == 0 ? 0.0 : 0.08,                             // offbeat eighth
            sixteenths ? 0.15 * energy : 0.0,                   // dotted eighth + sixteenth
            sixteenths ? 0.15 * energy : 0.0,                   // eighth + two sixteenths
            beat + 2 <= lastBeat ? 0.05 + 0.05 * energy : 0.0,  // half note
        };
        double total = 0;
        for (double w : weights) total += w;
        // With energy 0.8, beat 0 and no sixteenths the total is 0.97. A pick of 0.3 passes the
        // rest, loses 0.25 to the quarter and stops with 0.05 left at two eighths.
        double pick = rng.Uniform() * total;
        int choice = 0;
        while (choice < 6 && pick >= weights[choice]) pick -= weights[choice++];
        switch (choice) {
            case 0:
                break;
            case 1:
                cells.push_back({at, 4});
                break;
            case 2:
                cells.push_back({at, 2}), cells.push_back({at + 2, 2});
                break;
            case 3:
                cells.push_back({at + 2, 2});
                break;
            case 4:
                cells.push_back({at, 3}), cells.push_back({at + 3, 1});
                break;
            case 5:
                cells.push_back({at, 2}), cells.push_back({at + 2, 1}), cells.push_back({at + 3, 1});
                break;
            case 6:
                cells.push_back({at, 8});
                // A half note uses a second beat; without this the next cell would overlap it.
                beat += 1;
                break;
        }
        beat += 1;
    }
    // The held end note stops a sixteenth before the phrase does, so the answer starts clean.
    cells.push_back({lastBeat * 4, beats * 4 - lastBeat * 4 - 1});
    return cells;
}

int LaneFromMove(int delta, int previousLane) {
    if (delta >= 2) return 2;
    if (delta == 1) return 3;
    if (delta == -1) return 0;
    if (delta <= -2) return 1;
    return previousLane;
}

// Chord tones are the root and the degrees 2 and 4 above it, seven degrees to the octave.
// Candidates rise and only a smaller distance wins, so ties go down: degree 3 over root 0 gives 2,
// not 4.
int NearestChordTone(int degree, int root) {
    int best = degree, bestDistance = 99;
    for (int octave = -1; octave <= 2; ++octave) {
        for (int tone : {0, 2, 4}) {
            const int candidate = root + tone + 7 * octave;
            const int distance = std::abs(candidate - degree);
            if (distance < bestDistance) best = candidate, bestDistance = distance;
        }
    }
    return best;
}

constexpr int LOW = -2, HIGH = 7;

// Folds a degree back into the range instead of pinning it: 9 becomes 5 and -4 becomes 0. One fold
// is enough up to nine degrees outside, which the moves and shifts used here do not exceed.
int Clamp(int degree) {
    if (degree < LOW) return LOW + (LOW - degree);
    if (degree > HIGH) return HIGH - (degree - HIGH);
    return degree;
}

// Pitches for a rhythm over the song's chords; `endDegree` is where the last note lands.
std::vector<int> MakePitches(const std::vector<Cell>& rhythm, int startStep, const Composition& song,
                             int startDegree, int endDegree, Rng& rng) {
    std::vector<int> degrees;
    int current = startDegree;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const int step = startStep + rhythm[i].offset;
        const int bar = std::min(step / 16, song.TotalBars() - 1);
        const int root = song.chordPerBar[size_t(bar)];
        if (i + 1 == rhythm.size()) {
            current = endDegree;
        } else if (i > 0) {
            static const int moves[] = {-3, -2, -1, -1, 0, 1, 1, 2, 3, -1, 1, 2, -2, 4, -4};
            // Repeated entries raise the odds of small moves: six of the fifteen are a single
            // degree up or down.
            current = Clamp(current + moves[rng.Int(0, int(std::size(moves)) - 1)]);
            const bool strong = (step % 4) == 0;
            if (strong && rng.Chance(0.7)) current = Clamp(NearestChordTone(current, root));
        } else {
            current = Clamp(NearestChordTone(startDegree, root));
        }
        degrees.push_back(current);
    }
    return degrees;
}

std::vector<int> Progression(const Database::SongDescription& d, Rng& rng) {
    static const std::vector<std::vector<int>> minor = {{0, 5, 2, 6}, {0, 3, 6, 2}, {0, 5, 3, 4},
                                                        {0, 6, 5, 6}, {0, 3, 4, 0}, {0, 2, 3, 5}};
    static const std::vector<std::vector<int>> major = {{0, 4, 5, 3}, {0, 5, 3, 4}, {3, 4, 0, 5},
                                                        {0, 3, 4, 3}, {5, 3, 0, 4}, {0, 2, 3, 4}};
    const auto& table = d.minor ? minor : major;
    return table[size_t(rng.Int(0, int(table.size()) - 1))];
}

double Energy(const std::string& part) {
    if (part == "intro") return 0.3;
    if (part == "verse") return 0.45;
    if (part == "build") return 0.65;
    if (part == "chorus") return 0.8;
    if (part == "break") return 0.35;
    if (part == "final") return 0.9;
    return 0.3;  // outro
}

}  // namespace

Composition Composer::Compose(const Database::SongDescription& d) {
    Composition song;
    song.description = d;
    song.frames = int64_t(std::llround(d.length * SAMPLE_RATE));
    Rng rng(d.seed);

    const auto verse = Progression(d, rng);
    auto chorus = Progression(d, rng);
    // Equal draws would leave verse and chorus on the same chords; rotating turns 0 5 2 6 into 2 6
    // 0 5.
    if (chorus == verse) std::rotate(chorus.begin(), chorus.begin() + 2, chorus.end());
    const int barsPerChord = d.tempo > 140 ? 2 : 1;

    int bar = 0;
    for (const auto& part : d.plan) {
        song.parts.push_back({part.part, bar, part.bars, Energy(part.part)});
        const auto& prog = (part.part == "chorus" || part.part == "final") ? chorus : verse;
        for (int b = 0; b < part.bars; ++b) {
            // Counting restarts with each part. For b = 5 this takes entry 1 with one bar per
            // chord, or entry 2 with two.
            int root = prog[size_t((b / barsPerChord) % 4)];
            // A build leans on the fifth at its end; the outro comes home to the tonic.
            if (part.part == "build" && b >= part.bars - barsPerChord) root = 4;
            if (part.part == "outro" && b >= part.bars - 2) root = 0;
            song.chordPerBar.push_back(root);
        }
        bar += part.bars;
    }
    // The tail after the plan keeps the last chord ringing.
    const int tailBars = int(std::ceil((d.length - d.PlanBars() * d.BarSeconds()) / d.BarSeconds())) + 1;
    // With 2 s bars, a plan of 80 s and a length of 83 s, the tail is ceil(1.5) + 1 = 3 bars.
    for (int b = 0; b < tailBars; ++b) song.chordPerBar.push_back(0);

    const bool sixteenths = d.StepMs() >= 140.0;  // up to about 107 BPM
    for (const auto& part : song.parts) {
        // Parts were added one for each plan entry in the same order, so the position in one
        // indexes the other; the loop variable must stay a reference for this.
        const auto& plan = d.plan[size_t(&part - song.parts.data())];
        if (!plan.Sung()) continue;
        const int unit = plan.phrase >= 2 && plan.phrase % 2 == 0 ? 2 : 1;
        // An exchange is a call plus an equally long answer. Ten bars with phrases of four give
        // one exchange, and the last two bars stay unsung.
        const int exchanges = part.bars / (2 * plan.phrase);
        for (int e = 0; e < exchanges; ++e) {
            const int callStart = (part.startBar + e * 2 * plan.phrase) * 16;
            const int answerStart = callStart + plan.phrase * 16;
            std::vector<Cell> callRhythm, answerRhythm;
            for (int u = 0; u < plan.phrase / unit; ++u) {
                auto cells = MakeRhythm(unit, part.energy, sixteenths, rng);
                // The answer echoes the call's rhythm, varying its second half now and then.
                auto echo =
                    (u > 0 && rng.Chance(0.5)) ? MakeRhythm(unit, part.energy, sixteenths, rng) : cells;
                for (auto c : cells) callRhythm.push_back({c.offset + u * unit * 16, c.steps});
                for (auto c : echo) answerRhythm.push_back({c.offset + u * unit * 16, c.steps});
            }
            const int callStartDegree = rng.Int(2, 4);
            const int callEnd = rng.Chance(0.5) ? 4 : 2;    // an open ending asks the question
            const int answerEnd = rng.Chance(0.7) ? 0 : 7;  // the answer comes home
            auto callDegrees = MakePitches(callRhythm, callStart, song, callStartDegree, callEnd, rng);
            auto answerDegrees = MakePitches(answerRhythm, answerStart, song,
                                             callStartDegree + (rng.Chance(0.4) ? 2 : 0), answerEnd, rng);
            // The answer's opening follows the call's contour, so the two read as a pair.
            const int shift =
                answerDegrees.empty() || callDegrees.empty() ? 0 : answerDegrees[0] - callDegrees[0];
            // Half the size rounds down, so the answer's own end note is never replaced. Where the
            // onsets match, a call of 2 3 5 and an answer opening on 4 give a shift of 2 and so 4
            // 5 7.
            for (size_t i = 0; i < answerRhythm.size() / 2 && i < callRhythm.size(); ++i) {
                if (answerRhythm[i].offset == callRhythm[i].offset)
                    answerDegrees[i] = Clamp(callDegrees[i] + shift);
            }
            for (int who = 0; who < 2; ++who) {
                const auto& rhythm = who == 0 ? callRhythm : answerRhythm;
                const auto& degrees = who == 0 ? callDegrees : answerDegrees;
                const int start = who == 0 ? callStart : answerStart;
                const int phraseIndex = int(song.phrases.size());
                song.phrases.push_back({start, plan.phrase * 16, who == 1, part.part});
                // With no earlier note to move from, the first lane comes from the degree itself:
                // 4 or more gives 2, 0 or less gives 1, odd ones give 3, and 2 gives 0.
                int lane = degrees.empty() ? 0
                                           : (degrees[0] >= 4   ? 2
                                              : degrees[0] <= 0 ? 1
                                                                : (degrees[0] % 2 ? 3 : 0));
                for (size_t i = 0; i < rhythm.size(); ++i) {
                    MelodyNote note;
                    note.step = start + rhythm[i].offset;
                    note.steps = rhythm[i].steps;
                    note.degree = degrees[i];
                    if (i > 0) lane = LaneFromMove(degrees[i] - degrees[i - 1], lane);
                    note.lane = lane;
                    note.player = who == 1;
                    // The end note of each rhythm lasts 7 steps and so is accented wherever it
                    // falls.
                    note.accent = note.step % 16 == 0 || note.steps >= 6;
                    note.phrase = phraseIndex;
                    song.melody.push_back(note);
                }
            }
        }
    }
    // The song's last answer ends in a duet: the opponent joins the boy's final note a third below.
    for (auto it = song.melody.rbegin(); it != song.melody.rend(); ++it) {
        // Walking backwards finds the last player note; the break leaves the duet on that note
        // alone, and an empty melody gets none.
        if (!it->player) continue;
        it->duet = true;
        it->duetDegree = it->degree - 2;
        it->duetLane = (it->lane + 2) % 4;
        it->accent = true;
        break;
    }
    return song;
}

}  // namespace Kestrel::Songsmith
