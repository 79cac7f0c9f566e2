/*
 * Synthesises the backing track of a composed song and returns it as one stereo buffer. Short drum
 * sounds are rendered once and mixed in at each hit, while bass, chords and lead are generated
 * note by note from the bar plan. The instruments write to separate buses of the song's length,
 * which Run then balances, ducks under the kick, sends in part to a reverb and sums. The drum pass
 * must come before that balancing, because it also records the kick envelope the ducking reads.
 * The style chosen from the description decides sounds, patterns and mix levels throughout.
 */
#include "tools/songsmith/Instrumental.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/songsmith/Dsp.h"
#include "tools/songsmith/Reverb.h"
#include "tools/songsmith/Rng.h"
#include "tools/songsmith/Svf.h"

namespace Kestrel::Songsmith {

namespace {

using Dsp::PI;

enum class Style { HipHop, SynthPop, Rock, Breakbeat };

// Matches exact lower-case names; an empty or unknown name falls through to hip-hop.
Style StyleOf(const std::string& name) {
    if (name == "synthpop") return Style::SynthPop;
    if (name == "rock") return Style::Rock;
    if (name == "breakbeat") return Style::Breakbeat;
    return Style::HipHop;
}

using Sample = std::vector<float>;

// --- drum sounds, rendered once and mixed at each hit ----------------------------------

Sample Kick(Style style, Rng& rng) {
    const double length = style == Style::HipHop ? 0.55 : 0.35;
    const double decay = style == Style::HipHop ? 5.0 : style == Style::Breakbeat ? 11.0 : 8.0;
    const double top = style == Style::Rock ? 140 : 120, bottom = style == Style::HipHop ? 44 : 50;
    Sample s(size_t(length * SAMPLE_RATE));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // The pitch drops fast from top to bottom: a hip-hop kick starts at 120 Hz and is near 82
        // Hz after 25 ms, on its way to 44.
        const double f = bottom + (top - bottom) * std::exp(-t * 28.0);
        // Phase is accumulated because the frequency moves; computing it as f times t would bend
        // the sweep to the wrong pitches.
        phase += f / SAMPLE_RATE;
        double v = std::sin(2 * PI * phase) * std::exp(-t * decay);
        // Noise is drawn only in the first 4 ms, so changing that window shifts the random
        // sequence for every sound made afterwards from the same generator.
        v += (t < 0.004 ? rng.Noise() * (1.0 - t / 0.004) * 0.35 : 0.0);  // beater click
        s[i] = float(Dsp::SoftClip(v * 1.6) * 0.9);
    }
    return s;
}

// Mixes a short pitched body with noise. The body decays at 30 per second and the noise at 11 or
// 16, so the rattle outlasts the thump.
Sample Snare(Style style, Rng& rng) {
    const double length = style == Style::Rock ? 0.35 : 0.25;
    Sample s(size_t(length * SAMPLE_RATE));
    Svf band, high;
    band.Set(style == Style::HipHop ? 1500 : 2200, 0.7);
    high.Set(900, 0.7);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        phase += (style == Style::Rock ? 200.0 : 185.0) * (1.0 + 0.3 * std::exp(-t * 40)) / SAMPLE_RATE;
        const double tone = std::sin(2 * PI * phase) * std::exp(-t * 30.0) * 0.55;
        // One draw feeds both filters, so the band and high parts are shaped from the same noise
        // and a sample costs a single random number.
        const double n = rng.Noise();
        const double noise =
            (band.Band(n) * 1.3 + high.High(n) * 0.4) * std::exp(-t * (style == Style::Rock ? 11 : 16));
        s[i] = float(Dsp::SoftClip((tone + noise) * 1.4) * 0.8);
    }
    return s;
}

Sample Clap(Rng& rng) {
    Sample s(size_t(0.3 * SAMPLE_RATE));
    Svf band;
    band.Set(1300, 1.2);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // Three quick bursts and a tail: many hands, not one.
        double env = std::exp(-t * 14.0) * 0.7;
        // The bursts sit end to end, 11 ms apart. Taking the maximum keeps the tail as a floor: at
        // the end of the first burst the burst alone would be down to 0.14, but the tail holds the
        // level near 0.6.
        for (double start : {0.0, 0.011, 0.022}) {
            if (t >= start && t < start + 0.011) env = std::max(env, std::exp(-(t - start) * 180.0));
        }
        s[i] = float(band.Band(rng.Noise()) * env * 2.2);
    }
    return s;
}

// Makes both closed and open hats. Length and decay have to be chosen together, since the sound
// stops dead at its length: 0.09 s at decay 55 ends at 0.7% of its level, 0.35 s at decay 9 at
// about 4%.
Sample Hat(double length, double decay, Rng& rng) {
    Sample s(size_t(length * SAMPLE_RATE));
    Svf high;
    high.Set(7500, 0.8);
    // Metallic partials under the noise, as hats have.
    static const double partials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double phases[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        double metal = 0;
        for (int k = 0; k < 6; ++k) {
            // The partials are raised eight times, 205.3 to 1642.4 Hz and 800 to 6400 Hz. Their
            // fundamentals all lie below the 7500 Hz high-pass, so mainly the upper harmonics of
            // the square waves come through.
            phases[k] += partials[k] * 8.0 / SAMPLE_RATE;
            phases[k] -= std::floor(phases[k]);
            metal += phases[k] < 0.5 ? 1 : -1;
        }
        const double x = rng.Noise() * 0.7 + metal * 0.08;
        s[i] = float(high.High(x) * std::exp(-t * decay) * 0.6);
    }
    return s;
}

Sample Crash(Rng& rng) {
    Sample s(size_t(2.2 * SAMPLE_RATE));
    Svf high;
    high.Set(4200, 0.6);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // The last factor ramps the level up over the first 2.5 ms, softening the onset.
        s[i] = float(high.High(rng.Noise()) * std::exp(-t * 2.0) * 0.45 * std::min(1.0, t * 400));
    }
    return s;
}

// Starts half as high again and settles on hz, so the 110 Hz tom begins at 165. It draws no random
// numbers and leaves the shared sequence alone.
Sample Tom(double hz) {
    Sample s(size_t(0.4 * SAMPLE_RATE));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        phase += hz * (1.0 + 0.5 * std::exp(-t * 20)) / SAMPLE_RATE;
        s[i] = float(std::sin(2 * PI * phase) * std::exp(-t * 9.0) * 0.8);
    }
    return s;
}

// These values index the sound, pan and level tables in RenderDrums, so the order here must match
// theirs. DRUM_COUNT stays last because it gives the tables their size.
enum Drum { KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, TOM_HIGH, TOM_LOW, DRUM_COUNT };

// The step counts sixteenths from the start of the song and may be fractional, which is how swing
// is stored. Velocity scales the loudness and, for a kick, also how deeply the other buses duck.
struct Hit {
    double step;
    Drum drum;
    float velocity;
};

// One bar of the groove for a style, at a given energy.
void Groove(Style style, int barStep, double energy, bool fill, bool lastBar, Rng& rng,
            std::vector<Hit>& hits) {
    // Takes steps within the bar and stores them as song steps.
    auto at = [&](double s, Drum d, float v) { hits.push_back({barStep + s, d, v}); };
    switch (style) {
        case Style::HipHop:
            at(0, KICK, 1.0f), at(7, KICK, 0.6f), at(10, KICK, 0.9f);
            if (energy > 0.6) at(14, KICK, 0.5f);
            at(4, SNARE, 0.95f), at(12, SNARE, 1.0f);
            for (int s = 0; s < 16; s += 2) {
                // Late offbeats give the lazy swing of the style.
                at(s + (s % 4 == 2 ? 0.18 : 0.0), HAT, s % 4 == 0 ? 0.55f : 0.4f);
            }
            if (energy > 0.7) at(15 + 0.18, HAT, 0.3f);
            break;
        case Style::SynthPop:
            for (int s = 0; s < 16; s += 4) at(s, KICK, 1.0f);
            at(4, CLAP, 0.9f), at(12, CLAP, 0.95f);
            // The comma makes both snares one statement, so the energy test governs the pair. They
            // land on the same steps as the claps and thicken them.
            if (energy > 0.5) at(4, SNARE, 0.5f), at(12, SNARE, 0.5f);
            for (int s = 0; s < 16; ++s) {
                if (s % 4 == 2)
                    at(s, OPEN_HAT, 0.45f);
                else if (energy > 0.6 || s % 2 == 0)
                    at(s, HAT, s % 2 ? 0.25f : 0.4f);
            }
            break;
        case Style::Rock:
            at(0, KICK, 1.0f), at(8, KICK, 0.95f), at(10, KICK, 0.8f);
            if (energy > 0.6) at(6, KICK, 0.6f);
            at(4, SNARE, 1.0f), at(12, SNARE, 1.0f);
            // Above 0.7 energy the same eighth-note pattern moves from closed to open hats.
            for (int s = 0; s < 16; s += 2) at(s, energy > 0.7 ? OPEN_HAT : HAT, s % 4 ? 0.35f : 0.5f);
            break;
        case Style::Breakbeat:
            at(0, KICK, 1.0f), at(2, KICK, 0.85f), at(10, KICK, 0.9f), at(11, KICK, 0.7f);
            at(4, SNARE, 1.0f), at(7, SNARE, 0.35f), at(9, SNARE, 0.4f), at(12, SNARE, 1.0f),
                at(15, SNARE, 0.35f);
            for (int s = 0; s < 16; s += 2) at(s, HAT, s % 4 ? 0.35f : 0.5f);
            if (energy > 0.6) at(14, OPEN_HAT, 0.4f);
            break;
    }
    if (fill) {
        // The last bar before a new part rolls into it.
        for (auto it = hits.end(); it != hits.begin();) {
            --it;
            if (it->step < barStep + 8) break;
            if (it->drum == SNARE || it->drum == HAT || it->drum == OPEN_HAT) it->velocity *= 0.4f;
        }
        // Hip-hop rolls in eighths, the other styles in sixteenths.
        const int step = style == Style::HipHop ? 2 : 1;
        for (int s = 8; s < 16; s += step) {
            // A rising roll: 0.35 at step 8, 0.65 at step 12 and 0.875 at step 15. In hip-hop the
            // last stroke falls on step 14 at 0.8.
            const float v = float(0.35 + 0.6 * (s - 8) / 8.0);
            if (style == Style::Rock && s >= 12)
                at(s, s < 14 ? TOM_HIGH : TOM_LOW, v);
            else
                at(s, SNARE, v);
        }
    }
    // Callers set this flag only on the opening bar of a part, so the crash marks a new section on
    // its downbeat.
    if (lastBar) at(0, CRASH, 0.8f);
    (void)rng;
}

struct Voicing {
    std::vector<double> midi;
};

// Chord tones near the middle of the keyboard, moving little from chord to chord.
std::vector<double> Voice(const Composition& song, int root, bool seventh) {
    const int base = 48 + song.description.tonic;  // tonic in octave 3
    std::vector<double> notes;
    // Stacks every other scale degree on the root, so the chord quality follows from the mode:
    // degree 0 gives 0, 3, 7 semitones in minor and 0, 4, 7 in major.
    for (int tone : {0, 2, 4}) notes.push_back(base + song.Semitones(root + tone));
    if (seventh) notes.push_back(base + song.Semitones(root + 6));
    // Folds by octaves into 53 to 67, a window wider than an octave, so each note has a place in
    // it. With tonic 0 in minor, degree 0 gives 48, 51, 55, which become 60, 63, 55 and sort to
    // 55, 60, 63.
    for (auto& n : notes) {
        while (n > 67) n -= 12;
        while (n < 53) n += 12;
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

double BassMidi(const Composition& song, int degree) {
    double m = 28 + song.description.tonic + song.Semitones(degree);
    while (m > 40) m -= 12;
    while (m < 28) m += 12;
    return m;
}

// Holds the buses and random state for rendering one song once. The song is kept by reference and
// must outlive the object, and a second Run would add its notes on top of buses that are already
// filled.
class Renderer {
public:
    // The generator is seeded from the description alone, which keeps the result the same for the
    // same song.
    explicit Renderer(const Composition& song)
        : song_(song),
          style_(StyleOf(song.description.style)),
          rng_(song.description.seed * 7919u + 17u),
          drums_(song.frames),
          bass_(song.frames),
          harmony_(song.frames),
          lead_(song.frames),
          duck_(size_t(song.frames), 0.0f) {}

    StereoBuffer Run() {
        RenderDrums();
        RenderBassAndHarmony();
        RenderHook();
        StereoBuffer mix(song_.frames);
        const bool ducks = style_ == Style::SynthPop || style_ == Style::Breakbeat;
        for (size_t i = 0; i < size_t(song_.frames); ++i) {
            // A full kick, with duck_ at 1, pulls the harmony down to 0.55 in synth-pop and
            // breakbeat but just to 0.85 in the other styles.
            const float d = ducks ? 1.0f - 0.45f * duck_[i] : 1.0f - 0.15f * duck_[i];
            harmony_.left[i] *= d, harmony_.right[i] *= d;
            // The bass gives way to the kick only in the two pumping styles; in hip-hop and rock
            // it keeps its level.
            bass_.left[i] *= ducks ? d : 1.0f, bass_.right[i] *= ducks ? d : 1.0f;
        }
        // The send is filled after the ducking, so the reverb of the harmony dips with the kick
        // too. Bass, kick, hats, toms and crash are left out and stay dry.
        StereoBuffer send(song_.frames);
        send.Mix(harmony_, 0.9f);
        send.Mix(lead_, 0.8f);
        send.Mix(snareBus_, 0.6f);
        Reverb room(style_ == Style::HipHop ? 0.55 : style_ == Style::Rock ? 0.5 : 0.75, 0.45);
        const StereoBuffer wet = room.Process(send);
        mix.Mix(drums_, 1.0f);
        mix.Mix(snareBus_, 1.0f);
        mix.Mix(bass_, 1.0f);
        mix.Mix(harmony_, 1.0f);
        mix.Mix(lead_, 1.0f);
        mix.Mix(wet, style_ == Style::Rock ? 0.25f : 0.4f);
        // Crackle goes in after the reverb and before the fade, so it gets no room sound but still
        // dies away with the music. The fade has to be the last step, or whatever is added later
        // would be cut off at the end.
        if (style_ == Style::HipHop) AddCrackle(mix);
        FadeTail(mix);
        return mix;
    }

private:
    const Composition& song_;
    Style style_;
    Rng rng_;
    StereoBuffer drums_, bass_, harmony_, lead_;
    // Members are initialised in declaration order, so song_ has to stay declared above this and
    // the other buses that take their length from it.
    StereoBuffer snareBus_{song_.frames};
    // One value per frame: 0 where no kick sounds, up to 1 at the peak of a full-velocity kick.
    std::vector<float> duck_;

    int64_t Frame(double step) const { return song_.FrameOf(step); }
    double StepSeconds() const { return song_.StepSeconds(); }

    void AddSample(StereoBuffer& bus, const Sample& s, int64_t start, float gain, float pan) {
        for (size_t i = 0; i < s.size(); ++i) bus.Add(start + int64_t(i), s[i] * gain, pan);
    }

    void RenderDrums() {
        // Entries follow the order of Drum. A braced list is evaluated left to right, so that
        // order also fixes which random numbers each sound gets; moving an entry changes the
        // sounds after it.
        Sample sounds[DRUM_COUNT] = {Kick(style_, rng_),
                                     Snare(style_, rng_),
                                     Clap(rng_),
                                     Hat(0.09, 55, rng_),
                                     Hat(0.35, 9, rng_),
                                     Crash(rng_),
                                     Tom(style_ == Style::Rock ? 165 : 190),
                                     Tom(110)};
        // Both tables are indexed by Drum, like the sounds, so a new drum needs a value in each.
        const float pans[DRUM_COUNT] = {0.0f, 0.05f, -0.1f, 0.3f, 0.3f, -0.35f, 0.25f, -0.25f};
        const float levels[DRUM_COUNT] = {0.95f, 0.7f, 0.6f, 0.28f, 0.22f, 0.35f, 0.6f, 0.6f};
        std::vector<Hit> hits;
        const int planBars = song_.description.PlanBars();
        for (size_t p = 0; p < song_.parts.size(); ++p) {
            const auto& part = song_.parts[p];
            // True when another part follows, whatever its name. The last part therefore never
            // ends in a fill.
            const bool nextIsNew = p + 1 < song_.parts.size();
            for (int b = 0; b < part.bars; ++b) {
                const int bar = part.startBar + b;
                const int barStep = bar * 16;
                const bool firstBar = b == 0;
                const bool lastBar = b + 1 == part.bars;
                // The first half of the intro, and at least one bar, has no groove. Four bars give
                // two of hats, then two of groove, the second with a fill if a part follows; a
                // one-bar intro is hats throughout.
                if (part.part == "intro") {
                    // Hats alone first, then the groove comes in.
                    if (b < std::max(1, part.bars / 2)) {
                        for (int s = 0; s < 16; s += 2) hits.push_back({double(barStep + s), HAT, 0.35f});
                        if (b == 0) hits.push_back({double(barStep), KICK, 0.8f});
                    } else {
                        Groove(style_, barStep, 0.4, lastBar && nextIsNew, false, rng_, hits);
                    }
                    continue;
                }
                if (part.part == "break") {
                    hits.push_back({double(barStep), KICK, 0.8f});
                    for (int s = 2; s < 16; s += 4) hits.push_back({double(barStep + s), HAT, 0.3f});
                    // The closing bar lays a groove with a fill over the sparse hits already
                    // pushed, to lead out of the break.
                    if (lastBar && nextIsNew) Groove(style_, barStep, 0.5, true, false, rng_, hits);
                    continue;
                }
                if (part.part == "outro") {
                    // The last bar holds a single kick and crash, left to ring. A one-bar outro
                    // goes straight to that ending, without any groove.
                    if (b + 1 < part.bars)
                        Groove(style_, barStep, 0.4, false, firstBar, rng_, hits);
                    else
                        hits.push_back({double(barStep), KICK, 0.9f}),
                            hits.push_back({double(barStep), CRASH, 0.9f});
                    continue;
                }
                // Builds and parts of four bars or more end in a fill for certain; shorter ones
                // get it half the time. The random draw comes last so that it is made only when it
                // decides, and moving it forward would change later fills.
                const bool fill =
                    lastBar && nextIsNew && (part.part == "build" || part.bars >= 4 || rng_.Chance(0.5));
                // A verse opens without a crash, while the other parts that reach this line get
                // one.
                Groove(style_, barStep, part.energy, fill, firstBar && part.part != "verse", rng_, hits);
            }
        }
        (void)planBars;
        for (const auto& hit : hits) {
            const int64_t start = Frame(hit.step);
            // Snares and claps have their own bus because they are the only drums that feed the
            // reverb.
            StereoBuffer& bus = (hit.drum == SNARE || hit.drum == CLAP) ? snareBus_ : drums_;
            AddSample(bus, sounds[hit.drum], start, levels[hit.drum] * hit.velocity, pans[hit.drum]);
            if (hit.drum == KICK) {
                const int64_t len = int64_t(0.22 * SAMPLE_RATE);
                // Stops at the end of the song, since a late kick's 0.22 s envelope can reach past
                // duck_.
                for (int64_t i = 0; i < len && start + i < song_.frames; ++i) {
                    const double t = double(i) / len;
                    // Rises over the first 11 ms, then falls in a straight line. Halfway through,
                    // a full kick gives 0.5, which leaves the harmony at 0.775 in synth-pop.
                    const float env = float(hit.velocity * (t < 0.05 ? t / 0.05 : (1.0 - t)));
                    float& d = duck_[size_t(std::max<int64_t>(0, start + i))];
                    // Keeps the larger value instead of adding, so kicks that overlap, such as
                    // breakbeat steps 10 and 11, cannot push the envelope above 1.
                    d = std::max(d, env);
                }
            }
        }
    }

    // --- pitched instruments ---------------------------------------------------------

    void Bass(double midi, double startStep, double steps, float gain) {
        const double hz = Dsp::MidiToHz(midi);
        const int64_t start = Frame(startStep);
        const double hold = steps * StepSeconds();
        const double release = 0.06;
        // The note runs past its hold by the release time; without the extra 60 ms it would stop
        // abruptly and click.
        const int64_t len = int64_t((hold + release) * SAMPLE_RATE);
        Svf lp, lp2;
        // The second oscillator starts out of step with the first, so the two breakbeat saws do
        // not begin in phase.
        double phase = 0, phase2 = 0.31;
        for (int64_t i = 0; i < len; ++i) {
            const double t = double(i) / SAMPLE_RATE;
            double v = 0;
            switch (style_) {
                case Style::HipHop: {
                    // This phase may grow past 1 because a sine repeats by itself. The saw and
                    // square helpers need a phase in [0, 1), so the other styles wrap theirs.
                    phase += hz / SAMPLE_RATE;
                    v = std::sin(2 * PI * phase) + 0.25 * std::sin(4 * PI * phase);
                    v *= Dsp::Adsr(t, hold, 0.008, 0.25, 0.7, release);
                    break;
                }
                case Style::SynthPop: {
                    const double dt = hz / SAMPLE_RATE;
                    phase += dt, phase -= std::floor(phase);
                    // The filter closes as the note sounds, from 1650 Hz at the start through
                    // about 595 Hz after 0.1 s towards 250, which gives the plucked edge.
                    lp.Set(250 + 1400 * std::exp(-t * 14.0), 1.2);
                    v = lp.Low(Dsp::Saw(phase, dt)) * Dsp::Adsr(t, hold, 0.004, 0.15, 0.6, release) * 1.2;
                    break;
                }
                case Style::Rock: {
                    const double dt = hz / SAMPLE_RATE;
                    phase += dt, phase -= std::floor(phase);
                    lp.Set(700 + 900 * std::exp(-t * 10.0), 0.8);
                    v = lp.Low(0.6 * Dsp::Saw(phase, dt) + 0.4 * Dsp::Square(phase, dt));
                    // The envelope comes after the clipping, so the note gets quieter without
                    // getting less distorted.
                    v = Dsp::SoftClip(v * 1.5) * Dsp::Adsr(t, hold, 0.004, 0.2, 0.55, release);
                    break;
                }
                case Style::Breakbeat: {
                    const double dt = hz / SAMPLE_RATE;
                    // The two saws sit 0.4% above and below the note and beat slowly against each
                    // other: at 50 Hz they are 0.4 Hz apart, one swell every 2.5 s.
                    phase += dt * 1.004, phase -= std::floor(phase);
                    phase2 += dt * 0.996, phase2 -= std::floor(phase2);
                    lp.Set(420, 1.0);
                    const double reese = lp.Low(Dsp::Saw(phase, dt) + Dsp::Saw(phase2, dt)) * 0.5;
                    const double sub = std::sin(2 * PI * (hz * t));
                    v = (reese * 0.8 + sub * 0.7) * Dsp::Adsr(t, hold, 0.01, 0.3, 0.8, release);
                    break;
                }
            }
            (void)lp2;
            bass_.Add(start + i, float(v * gain), 0.0f);
        }
    }

    void Keys(const std::vector<double>& chord, double startStep, double steps, float gain, float pan) {
        // An electric piano: two-operator FM whose brightness fades as the note rings.
        for (size_t n = 0; n < chord.size(); ++n) {
            const double hz = Dsp::MidiToHz(chord[n]);
            // Each chord note starts 6 ms after the one below it, so the top of a four-note chord
            // comes 18 ms late.
            const int64_t start = Frame(startStep) + int64_t(n * 0.006 * SAMPLE_RATE);  // a soft strum
            const double hold = steps * StepSeconds();
            // The extra 0.35 s equals the release given to Adsr below; change them together or the
            // tail is cut.
            const int64_t len = int64_t((hold + 0.35) * SAMPLE_RATE);
            for (int64_t i = 0; i < len; ++i) {
                const double t = double(i) / SAMPLE_RATE;
                const double index = 1.6 * std::exp(-t * 3.5) + 0.25;
                const double mod = std::sin(2 * PI * hz * t) * index;
                double v = std::sin(2 * PI * hz * t + mod) * std::exp(-t * 1.1);
                v *= Dsp::Adsr(t, hold, 0.003, 0.1, 0.85, 0.35) * (1.0 + 0.08 * std::sin(2 * PI * 4.5 * t));
                // Spreads the notes around the given pan: four notes at pan 0 sit at -0.2, -0.05,
                // 0.1 and 0.25.
                harmony_.Add(start + i, float(v * gain), pan + float(n) * 0.15f - 0.2f);
            }
        }
    }

    void Pad(const std::vector<double>& chord, double startStep, double steps, float gain, double cutoff) {
        const double hold = steps * StepSeconds();
        const int64_t start = Frame(startStep);
        // The half-second release runs into the next bar while that chord swells in over 0.25 s,
        // so full-bar pads blend into each other.
        const int64_t len = int64_t((hold + 0.5) * SAMPLE_RATE);
        for (size_t n = 0; n < chord.size(); ++n) {
            const double hz = Dsp::MidiToHz(chord[n]);
            // A filter carries state from sample to sample, so each side of each note needs its
            // own.
            Svf lpL, lpR;
            lpL.Set(cutoff, 0.7), lpR.Set(cutoff, 0.7);
            double p[3] = {0.1 * double(n), 0.37, 0.73};
            const double detune[3] = {1.0, 1.0045, 0.9955};
            for (int64_t i = 0; i < len; ++i) {
                const double t = double(i) / SAMPLE_RATE;
                double l = 0, r = 0;
                for (int k = 0; k < 3; ++k) {
                    const double dt = hz * detune[k] / SAMPLE_RATE;
                    p[k] += dt, p[k] -= std::floor(p[k]);
                    const double s = Dsp::Saw(p[k], dt);
                    // The flat voice is turned down on the left and the sharp one on the right,
                    // while the centre voice is equal in both. The sides differ slightly in pitch,
                    // which makes the pad wide.
                    l += k == 2 ? 0.4 * s : s;
                    r += k == 1 ? 0.4 * s : s;
                }
                const double env = Dsp::Adsr(t, hold, 0.25, 0.3, 0.8, 0.5) * gain * 0.3;
                harmony_.AddStereo(start + i, float(lpL.Low(l) * env), float(lpR.Low(r) * env));
            }
        }
    }

    void Guitar(const std::vector<double>& chord, double startStep, double steps, bool muted, float gain) {
        // Power chord: root, fifth and octave, driven hard and rounded off like a cabinet would.
        const double root = chord.front() - 12;
        const double notes[3] = {root, root + 7, root + 12};
        // A muted stroke lasts at most 0.12 s, however slow the tempo.
        const double hold = muted ? std::min(0.12, steps * StepSeconds()) : steps * StepSeconds();
        const int64_t start = Frame(startStep);
        const int64_t len = int64_t((hold + 0.08) * SAMPLE_RATE);
        // Plays the part twice, once per side. The right take is 0.3% sharp and 12 ms late, so the
        // ear hears two guitars and not one in the middle.
        for (int side = 0; side < 2; ++side) {
            Svf cab, body;
            cab.Set(muted ? 1800 : 3200, 0.7);
            body.Set(120, 0.7);
            double p[3] = {0.0, 0.2, 0.4};
            const double detune = side == 0 ? 1.0 : 1.003;
            for (int64_t i = 0; i < len; ++i) {
                const double t = double(i) / SAMPLE_RATE;
                double x = 0;
                for (int k = 0; k < 3; ++k) {
                    const double dt = Dsp::MidiToHz(notes[k]) * detune / SAMPLE_RATE;
                    p[k] += dt, p[k] -= std::floor(p[k]);
                    x += Dsp::Saw(p[k], dt);
                }
                // The three notes are clipped as a sum, not one by one, so they distort against
                // each other as they would in a single amplifier.
                double v = Dsp::SoftClip(x * 2.5);
                // Takes away half of the content below about 120 Hz, which thins the low end.
                v = cab.Low(v) - body.Low(v) * 0.5;
                v *= Dsp::Adsr(t, hold, 0.003, 0.3, muted ? 0.5 : 0.8, 0.08) * gain;
                harmony_.Add(start + i + (side ? int64_t(0.012 * SAMPLE_RATE) : 0), float(v),
                             side ? 0.6f : -0.6f);
            }
        }
    }

    void Stab(const std::vector<double>& chord, double startStep, float gain) {
        // Lengths here are in seconds, not steps, so a stab stays equally short at any tempo.
        const double hold = 0.12;
        const int64_t start = Frame(startStep);
        const int64_t len = int64_t((hold + 0.1) * SAMPLE_RATE);
        for (size_t n = 0; n < chord.size(); ++n) {
            const double hz = Dsp::MidiToHz(chord[n] + 12);
            Svf lp;
            double p = 0;
            for (int64_t i = 0; i < len; ++i) {
                const double t = double(i) / SAMPLE_RATE;
                const double dt = hz / SAMPLE_RATE;
                p += dt, p -= std::floor(p);
                lp.Set(600 + 3500 * std::exp(-t * 25.0), 1.5);
                const double v = lp.Low(0.5 * Dsp::Saw(p, dt) + 0.5 * Dsp::Square(p, dt));
                harmony_.Add(start + i, float(v * Dsp::Adsr(t, hold, 0.002, 0.05, 0.6, 0.1) * gain * 0.35),
                             (float(n) - 1.0f) * 0.4f);
            }
        }
    }

    // The bus is a parameter because it decides the mix: arpeggios go to harmony_ and duck with
    // the kick, while the hook goes to lead_ and does not.
    void Pluck(double midi, double startStep, double steps, float gain, float pan, StereoBuffer& bus) {
        const double hz = Dsp::MidiToHz(midi);
        const double hold = steps * StepSeconds();
        const int64_t start = Frame(startStep);
        const int64_t len = int64_t((hold + 0.25) * SAMPLE_RATE);
        Svf lp;
        double p = 0;
        for (int64_t i = 0; i < len; ++i) {
            const double t = double(i) / SAMPLE_RATE;
            const double dt = hz / SAMPLE_RATE;
            p += dt, p -= std::floor(p);
            double v;
            switch (style_) {
                case Style::HipHop:  // a soft bell
                    // The modulator runs at 3.5 times the note, a ratio that is not whole, so the
                    // overtones are out of tune with it as in a bell. Its depth fades faster than
                    // the note, leaving almost a plain sine.
                    v = std::sin(2 * PI * p + 0.8 * std::sin(2 * PI * 3.5 * hz * t) * std::exp(-t * 6)) *
                        std::exp(-t * 3.0);
                    break;
                case Style::Rock:
                    lp.Set(2600, 0.9);
                    v = lp.Low(Dsp::SoftClip(3.0 * Dsp::Saw(p, dt))) * 0.6 *
                        (1.0 + 0.1 * std::sin(2 * PI * 5.5 * t));
                    break;
                // Covers synth-pop with a square wave and breakbeat with a saw, and ensures v is
                // set on each path.
                default:
                    lp.Set(900 + 4000 * std::exp(-t * 9.0), 1.0);
                    v = lp.Low(Style::SynthPop == style_ ? Dsp::Square(p, dt) : Dsp::Saw(p, dt)) * 0.6;
                    break;
            }
            v *= Dsp::Adsr(t, hold, 0.004, 0.2, 0.6, 0.2) * gain;
            bus.Add(start + i, float(v), pan);
        }
    }

    void RenderBassAndHarmony() {
        const int totalBars = song_.description.PlanBars();
        for (int bar = 0; bar < totalBars; ++bar) {
            const auto& part = song_.PartAtBar(bar);
            // The chord list needs an entry for each bar of the plan, as this index is not
            // checked.
            const int root = song_.chordPerBar[size_t(bar)];
            const double s = bar * 16.0;
            // The same split as in RenderDrums: the bass waits until the groove enters. Change
            // both together.
            const bool introStart = part.part == "intro" && bar - part.startBar < std::max(1, part.bars / 2);
            const bool outroEnd = part.part == "outro" && bar + 1 == part.startBar + part.bars;
            const bool calm = part.part == "break" || part.part == "intro";
            const double bassRoot = BassMidi(song_, root);
            const double fifth = bassRoot + 7;
            const float e = float(part.energy);

            // Bass
            if (!introStart) {
                if (outroEnd) {
                    Bass(bassRoot, s, 14, 0.55f);
                } else if (calm) {
                    Bass(bassRoot, s, 14, 0.45f);
                } else {
                    switch (style_) {
                        case Style::HipHop:
                            // The notes start on the kicks at steps 0, 7 and 10 and end before the
                            // next one begins, leaving short gaps.
                            Bass(bassRoot, s, 6, 0.6f), Bass(bassRoot + 12, s + 7, 2, 0.4f),
                                Bass(bassRoot, s + 10, 5, 0.55f);
                            break;
                        case Style::SynthPop:
                            // Eight eighth notes, each held 1.6 of its 2 steps, with the fourth
                            // and eighth an octave up.
                            for (int k = 0; k < 8; ++k)
                                Bass(k == 3 || k == 7 ? bassRoot + 12 : bassRoot, s + 2 * k, 1.6, 0.42f);
                            break;
                        case Style::Rock:
                            for (int k = 0; k < 8; ++k)
                                Bass(k == 7 ? fifth : bassRoot, s + 2 * k, 1.7, 0.45f);
                            break;
                        case Style::Breakbeat:
                            Bass(bassRoot, s, 6, 0.5f), Bass(bassRoot, s + 6, 4, 0.45f),
                                Bass(k7(bassRoot), s + 10, 6, 0.45f);
                            break;
                    }
                }
            }

            // Harmony
            const auto chord = Voice(song_, root, style_ == Style::HipHop);
            switch (style_) {
                case Style::HipHop:
                    if (outroEnd) {
                        Keys(chord, s, 14, 0.16f, 0.0f);
                    } else {
                        Keys(chord, s, 5, 0.16f, 0.0f);
                        if (!calm) Keys(chord, s + 6, 1.5, 0.10f, 0.1f);
                        Keys(chord, s + 10, 5, 0.12f, -0.1f);
                    }
                    if (part.energy > 0.7) Pad(chord, s, 16, 0.35f, 1200);
                    break;
                case Style::SynthPop:
                    // Energy makes the pad both louder and brighter: 0.5 gives a gain of 0.65 and
                    // a cutoff of 2200 Hz.
                    Pad(chord, s, 16, 0.5f + 0.3f * e, 1400 + 1600 * e);
                    if (!calm && part.energy > 0.6 && !outroEnd) {
                        // Rolling arpeggio up the chord.
                        for (int k = 0; k < 16; ++k) {
                            // Runs up the three notes, then again an octave higher, a cycle of
                            // six. Sixteen steps hold two cycles and four more notes, and the next
                            // bar starts over from the bottom.
                            const double note = chord[size_t(k % int(chord.size()))] + 12 * ((k / 3) % 2);
                            Pluck(note, s + k, 0.9, 0.10f, (k % 2) ? 0.45f : -0.45f, harmony_);
                        }
                    }
                    break;
                case Style::Rock:
                    if (calm || outroEnd) {
                        Guitar(chord, s, outroEnd ? 14 : 16, false, 0.28f);
                    } else if (part.energy < 0.6) {
                        // Low-energy parts get muted eighths in place of ringing chords.
                        for (int k = 0; k < 8; ++k) Guitar(chord, s + 2 * k, 2, true, 0.3f);
                    } else {
                        Guitar(chord, s, 6, false, 0.28f), Guitar(chord, s + 6, 2, true, 0.28f),
                            Guitar(chord, s + 8, 8, false, 0.28f);
                    }
                    break;
                case Style::Breakbeat:
                    Pad(chord, s, 16, 0.5f, 1000 + 1000 * e);
                    if (!calm && !outroEnd) Stab(chord, s + 3, 0.7f), Stab(chord, s + 11, 0.6f);
                    break;
            }
        }
    }

    // The note ten semitones up, or the same note an octave lower if that would pass 40: 28 gives
    // 38, and 35 gives 33 instead of 45.
    static double k7(double root) { return root + 10 > 40 ? root - 2 : root + 10; }

    // The first call's tune on a lead instrument, in the intro's second half and in breaks,
    // so the song is recognisable before anyone sings.
    void RenderHook() {
        // Without phrases there is no first call to quote, and front() below needs one.
        if (song_.phrases.empty()) return;
        const auto& first = song_.phrases.front();
        std::vector<MelodyNote> hook;
        for (const auto& n : song_.melody) {
            if (n.phrase == 0) hook.push_back(n);
        }
        for (const auto& part : song_.parts) {
            if (part.part != "intro" && part.part != "break") continue;
            const int bars = first.steps / 16;
            // An intro must be at least a bar longer than the hook, so the song does not open with
            // it; a break may be filled exactly. Parts that are too short go without.
            if (part.bars < bars + (part.part == "intro" ? 1 : 0)) continue;
            // Aligns the hook with the end of the part: two bars of tune in a four-bar intro start
            // at its third bar.
            const int startBar = part.startBar + part.bars - bars;
            for (const auto& n : hook) {
                const double midi = 60 + song_.description.tonic + song_.Semitones(n.degree) +
                                    (style_ == Style::Rock ? 0 : 12);
                // Shifts the note from its place in the first phrase to the same place in this
                // part.
                const double at = startBar * 16.0 + (n.step - first.startStep);
                // Notes above 86 drop one octave, so 96 plays as 84. Each sounds for 90% of its
                // length, which separates repeated notes.
                Pluck(midi > 86 ? midi - 12 : midi, at, n.steps * 0.9, 0.16f, 0.15f, lead_);
            }
        }
    }

    void AddCrackle(StereoBuffer& mix) {
        // Uses its own generator, so the crackle does not depend on how many numbers the drums
        // have drawn.
        Rng r(song_.description.seed + 99);
        Svf band;
        band.Set(3000, 0.5);
        for (int64_t i = 0; i < song_.frames; ++i) {
            double v = band.Band(r.Noise()) * 0.004;
            // Adds a louder click on about one sample in 2500, over the constant faint hiss.
            if (r.Chance(0.0004)) v += r.Noise() * 0.05;
            mix.AddStereo(i, float(v), float(v));
        }
    }

    void FadeTail(StereoBuffer& mix) {
        // The last chord rings into the tail; the very end fades so nothing is cut off.
        const int64_t fade = int64_t(0.4 * SAMPLE_RATE);
        // A song shorter than the fade starts at frame 0 instead of a negative index.
        for (int64_t i = std::max<int64_t>(0, song_.frames - fade); i < song_.frames; ++i) {
            // Squaring the ramp makes the fade drop quickly at first and land softly: halfway
            // through, the gain is 0.25.
            const float g = float(song_.frames - i) / float(fade);
            mix.left[size_t(i)] *= g * g, mix.right[size_t(i)] *= g * g;
        }
    }
};

}  // namespace

StereoBuffer Instrumental::Render(const Composition& song) {
    return Renderer(song).Run();
}

}  // namespace Kestrel::Songsmith
