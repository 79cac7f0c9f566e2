/*
 * Synthesises the sound effects, spoken countdown and background loops and writes each to an Ogg
 * file. Recipes lists file names with functions that make the sound when called; WriteAll runs
 * them one by one. Mono clips are built by adding tones and noise to a silent buffer, or by Speak,
 * and are then normalised. Stereo loops come from the song composer and the band, and are mastered
 * inside Loop instead. Each mono clip gets its own seeded Rng, so one clip's random draws do not
 * disturb another's.
 */
#include "tools/songsmith/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/songsmith/AudioFile.h"
#include "tools/songsmith/Composer.h"
#include "tools/songsmith/Dsp.h"
#include "tools/songsmith/Instrumental.h"
#include "tools/songsmith/Mastering.h"
#include "tools/songsmith/Rng.h"
#include "tools/songsmith/Svf.h"

namespace Kestrel::Songsmith {

namespace {

using Dsp::PI;
using Mono = std::vector<float>;

Mono Silence(double seconds) {
    return Mono(size_t(seconds * SAMPLE_RATE), 0.0f);
}

// Adds a decaying sine with a 3 ms attack to what is already in `out`, and stops at the buffer's
// end. A positive `fm` modulates the phase at twice the pitch; that modulation dies away at its
// own rate, so the start is brighter than the tail.
void Tone(Mono& out, double at, double seconds, double hz, double gain, double decay, double fm = 0) {
    const int64_t start = int64_t(at * SAMPLE_RATE);
    const int64_t len = int64_t(seconds * SAMPLE_RATE);
    for (int64_t i = 0; i < len && start + i < int64_t(out.size()); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.003);
        const double mod = fm > 0 ? fm * std::sin(2 * PI * hz * 2.0 * t) * std::exp(-t * 8) : 0.0;
        out[size_t(start + i)] +=
            float(std::sin(2 * PI * hz * t + mod) * gain * attack * std::exp(-t * decay));
    }
}

// Adds band-passed noise whose centre moves in a straight line from `lowHz` to `highHz`. The names
// give start and end, not order: the click falls from 4000 to 3000 Hz.
void Noise(Mono& out, double at, double seconds, double lowHz, double highHz, double gain, double decay,
           Rng& rng) {
    const int64_t start = int64_t(at * SAMPLE_RATE);
    const int64_t len = int64_t(seconds * SAMPLE_RATE);
    Svf band;
    for (int64_t i = 0; i < len && start + i < int64_t(out.size()); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        const double k = seconds > 0 ? t / seconds : 0;
        const double hz = lowHz + (highHz - lowHz) * k;
        // The sweep moves slowly enough that retuning the filter every 32 samples will do.
        if (i % 32 == 0) band.Set(hz, 1.2);
        out[size_t(start + i)] +=
            float(band.Band(rng.Noise()) * gain * std::min(1.0, t / 0.002) * std::exp(-t * decay));
    }
}

// Scales the clip in place so that its loudest sample sits at `peakDb`, then fades the ends.
void Normalize(Mono& out, double peakDb) {
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A silent clip has no peak to divide by and stays as it is.
    if (peak <= 0) return;
    const float g = float(Dsp::DbToGain(peakDb) / peak);
    for (float& s : out) s *= g;
    // A short fade at both ends so no clip starts or stops with a click.
    const size_t fade = std::min(out.size() / 2, size_t(SAMPLE_RATE / 500));
    // The fade lasts 2 ms, or half the clip if that is shorter, so the two ramps never overlap.
    // The first and last samples become exactly zero.
    for (size_t i = 0; i < fade; ++i) {
        const float k = float(i) / float(fade);
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
}

// --- spoken countdown: formant speech from segment targets ---------------------------

struct Segment {
    double seconds;
    double f1, f2, f3;
    double voiced;   // buzz level
    double noise;    // frication level
    double noiseHz;  // centre of the frication
};

// Walks through the segments in time and returns the word followed by 0.1 s of silence. The pitch
// runs evenly from `pitchStart` to `pitchEnd` over the whole word, whatever the segment lengths.
Mono Speak(const std::vector<Segment>& segments, double pitchStart, double pitchEnd, Rng& rng) {
    double total = 0;
    for (const auto& s : segments) total += s.seconds;
    Mono out = Silence(total + 0.1);
    Svf formant[3], fric;
    double phase = 0;
    size_t index = 0;
    double segmentStart = 0;
    const int64_t frames = int64_t(total * SAMPLE_RATE);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = double(i) / SAMPLE_RATE;
        while (index + 1 < segments.size() && t >= segmentStart + segments[index].seconds) {
            segmentStart += segments[index].seconds;
            ++index;
        }
        const Segment& a = segments[index];
        // The last segment has no successor and glides to itself, so its targets hold still.
        const Segment& b = segments[std::min(index + 1, segments.size() - 1)];
        // Glide towards the next target over the last 40 % of each segment.
        const double local = (t - segmentStart) / a.seconds;
        // In a 0.10 s segment the targets hold for 60 ms; at 80 ms `local` is 0.8 and `k` is 0.5,
        // halfway to the next segment.
        const double k = std::clamp((local - 0.6) / 0.4, 0.0, 1.0);
        auto mix = [&](double x, double y) { return x + (y - x) * k; };
        const double f[3] = {mix(a.f1, b.f1), mix(a.f2, b.f2), mix(a.f3, b.f3)};
        const double hz = pitchStart + (pitchEnd - pitchStart) * (t / total);
        const double dt = hz / SAMPLE_RATE;
        phase += dt;
        if (phase >= 1) phase -= 1;
        const double buzz = -Dsp::Saw(phase, dt) * mix(a.voiced, b.voiced);
        double y = 0;
        static const double gains[3] = {1.0, 0.5, 0.25};
        static const double widths[3] = {80, 110, 150};
        for (int j = 0; j < 3; ++j) {
            if (i % 16 == 0) formant[j].Set(f[j], f[j] / widths[j]);
            formant[j].Tick(buzz + rng.Noise() * 0.05 * a.voiced);
            y += formant[j].band * (widths[j] / f[j]) * gains[j];
        }
        if (i % 16 == 0) fric.Set(a.noiseHz, 1.5);
        // Frication takes its level and centre from the current segment alone, so it switches at
        // the boundary, while formants and buzz level glide.
        y += fric.Band(rng.Noise()) * a.noise * 0.6;
        out[size_t(i)] = float(y);
    }
    return out;
}

// Any word other than the three tested here is spoken as "go".
Mono CountWord(const std::string& word, Rng& rng) {
    // Formant targets of an announcer's voice for each word.
    if (word == "three") {
        // A voiced level of 0 with noise gives the hiss that opens the word; the buzz enters as
        // the glide to the second segment begins.
        return Speak({{0.10, 300, 1500, 2500, 0.0, 0.5, 6500},
                      {0.07, 350, 1200, 1650, 0.8, 0.0, 3000},
                      {0.38, 280, 2250, 2900, 1.0, 0.0, 3000}},
                     165, 120, rng);
    }
    if (word == "two") {
        return Speak({{0.03, 300, 1700, 2600, 0.0, 0.0, 4000},
                      {0.04, 300, 1700, 2600, 0.0, 0.8, 4200},
                      {0.05, 350, 1400, 2400, 0.2, 0.3, 2500},
                      {0.40, 320, 1000, 2300, 1.0, 0.0, 3000}},
                     160, 115, rng);
    }
    if (word == "one") {
        return Speak({{0.08, 300, 700, 2200, 0.9, 0.0, 3000},
                      {0.26, 640, 1190, 2390, 1.0, 0.0, 3000},
                      {0.14, 260, 1700, 2600, 0.45, 0.0, 3000}},
                     160, 112, rng);
    }
    return Speak({{0.03, 300, 1500, 2400, 0.0, 0.0, 1500},  // "go!"
                  {0.03, 350, 1600, 2400, 0.3, 0.6, 1600},
                  {0.25, 520, 900, 2400, 1.0, 0.0, 3000},
                  {0.22, 380, 820, 2300, 1.0, 0.0, 3000}},
                 190, 150, rng);
}

// --- music loops, made by the song synthesiser without singers -----------------------

StereoBuffer Loop(const std::string& style, double tempo, const std::string& key, uint32_t seed, int bars) {
    Database::SongDescription d;
    d.id = "loop";
    d.style = style;
    d.tempo = tempo;
    d.key = key;
    d.minor = key.find("minor") != std::string::npos;
    // Only the first letter of the key is looked at, and anything outside C, D, E, F, G and A
    // counts as 11 semitones, which is B.
    d.tonic = key[0] == 'C'   ? 0
              : key[0] == 'D' ? 2
              : key[0] == 'E' ? 4
              : key[0] == 'F' ? 5
              : key[0] == 'G' ? 7
              : key[0] == 'A' ? 9
                              : 11;
    d.seed = seed;
    // The loop is played twice and the second pass kept, so its reverb tails wrap around.
    d.plan = {{"verse", bars, bars}, {"verse", bars, bars}};
    // One second beyond the two passes, so the second pass ends before the song does.
    d.length = 2 * bars * d.BarSeconds() + 1.0;
    Composition song = Composer::Compose(d);
    // Cleared before Render, so the band is rendered from a composition that holds no sung notes.
    song.melody.clear();
    song.phrases.clear();
    StereoBuffer full = Instrumental::Render(song);
    // FrameOf takes sixteenths, 16 to a bar: with 8 bars the kept pass runs from step 128 to step
    // 256.
    const int64_t from = song.FrameOf(bars * 16.0), to = song.FrameOf(2 * bars * 16.0);
    StereoBuffer loop(to - from);
    for (int64_t i = 0; i < to - from; ++i) {
        loop.left[size_t(i)] = full.left[size_t(from + i)];
        loop.right[size_t(i)] = full.right[size_t(from + i)];
    }
    // Mastering comes after the cut, so the loudness is measured on the kept pass alone.
    Mastering::Master(loop.left, loop.right, -19.0, -3.0);
    return loop;
}

// Exactly one of the two functions is set; WriteAll tests `mono` to tell which kind it has.
struct Recipe {
    std::string file;
    std::function<Mono(Rng&)> mono;
    std::function<StereoBuffer()> stereo;
};

// Building the list makes no sound, because the functions run only when called. That lets
// FileNames use the same list cheaply. Their captures must be by value, since they outlive this
// function's locals.
std::vector<Recipe> Recipes() {
    std::vector<Recipe> r;
    auto mono = [&](std::string file, std::function<Mono(Rng&)> f) {
        r.push_back({std::move(file), std::move(f), {}});
    };
    auto stereo = [&](std::string file, std::function<StereoBuffer()> f) {
        r.push_back({std::move(file), {}, std::move(f)});
    };

    mono("click.ogg", [](Rng& rng) {
        Mono m = Silence(0.08);
        Tone(m, 0, 0.06, 1750, 0.6, 70);
        Noise(m, 0, 0.01, 4000, 3000, 0.8, 300, rng);
        return m;
    });
    mono("click_play.ogg", [](Rng& rng) {
        Mono m = Silence(0.35);
        Tone(m, 0.00, 0.15, 659, 0.5, 18, 0.8);
        Tone(m, 0.07, 0.25, 988, 0.6, 12, 0.8);
        Noise(m, 0, 0.25, 2000, 9000, 0.15, 10, rng);
        return m;
    });
    mono("reward.ogg", [](Rng& rng) {
        Mono m = Silence(1.3);
        const double notes[] = {1047, 1319, 1568, 2093, 2637};
        // The notes start 80 ms apart and ring over each other. The fifth would end at 1.32 s, and
        // Tone cuts it at the buffer's 1.3 s.
        for (int i = 0; i < 5; ++i) Tone(m, i * 0.08, 1.0, notes[i], 0.35, 3.5, 1.2);
        for (int i = 0; i < 12; ++i) Tone(m, 0.3 + i * 0.06, 0.12, 3000 + rng.Uniform() * 3000, 0.05, 25);
        return m;
    });
    mono("spin_wheel.ogg", [](Rng& rng) {
        Mono m = Silence(3.6);
        // Ticks of the pointer over the pegs, slowing down as the wheel does.
        double at = 0, gap = 0.045;
        // Each gap is 4.5 % longer than the one before, from 45 ms to about 190 ms. The last of
        // the 34 ticks falls near 3.27 s, which leaves it room to ring out.
        while (at < 3.4) {
            Noise(m, at, 0.02, 3200, 2600, 0.9, 260, rng);
            Tone(m, at, 0.03, 1200, 0.25, 120);
            at += gap;
            gap *= 1.045;
        }
        return m;
    });
    stereo("lobby_1.ogg", [] { return Loop("synthpop", 112, "C major", 501, 8); });
    stereo("lobby_2.ogg", [] { return Loop("hiphop", 90, "F major", 502, 8); });
    for (const char* word : {"three", "two", "one", "go"}) {
        mono(std::string(word) + ".ogg", [word](Rng& rng) { return CountWord(word, rng); });
    }
    for (int v = 0; v < 3; ++v) {
        mono("miss_" + std::to_string(v + 1) + ".ogg", [v](Rng& rng) {
            Mono m = Silence(0.35);
            // Each variant is lower than the last: the first drops from 260 towards 90 Hz, the
            // third from 180 towards 70 Hz.
            const double top = 260 - 40 * v, bottom = 90 - 10 * v;
            double phase = 0;
            for (size_t i = 0; i < size_t(0.3 * SAMPLE_RATE); ++i) {
                const double t = double(i) / SAMPLE_RATE;
                // The phase is summed step by step because the pitch changes; the sine then stays
                // continuous as it falls.
                phase += (bottom + (top - bottom) * std::exp(-t * 14)) / SAMPLE_RATE;
                m[i] += float(Dsp::SoftClip(2.0 * std::sin(2 * PI * phase)) * 0.5 * std::exp(-t * 10));
            }
            Noise(m, 0, 0.08, 900, 400, 0.5, 40, rng);
            return m;
        });
    }
    mono("break_micro.ogg", [](Rng& rng) {
        Mono m = Silence(1.8);
        // The microphone hits the floor, clatters, and the speakers squeal before they cut.
        Tone(m, 0, 0.4, 70, 0.9, 9);
        Noise(m, 0, 0.2, 1200, 300, 1.0, 20, rng);
        for (int i = 0; i < 5; ++i)
            Noise(m, 0.12 + i * 0.07 + rng.Uniform() * 0.03, 0.05, 2500, 1800, 0.5, 60, rng);
        // This loop writes without a bounds check: 0.35 s plus 1.1 s must stay within the 1.8 s
        // buffer.
        const int64_t start = int64_t(0.35 * SAMPLE_RATE), len = int64_t(1.1 * SAMPLE_RATE);
        for (int64_t i = 0; i < len; ++i) {
            const double t = double(i) / SAMPLE_RATE;
            // Rises for 0.6 s, holds until 1.0 s, then drops to zero over the last 0.1 s: at 1.05
            // s the factor is 0.5.
            const double swell = std::min(1.0, t / 0.6) * (t > 1.0 ? (1.1 - t) * 10 : 1.0);
            m[size_t(start + i)] +=
                float(std::sin(2 * PI * (2800 + 40 * std::sin(2 * PI * 6 * t)) * t) * 0.25 * swell);
        }
        return m;
    });
    stereo("lose_bg.ogg", [] { return Loop("hiphop", 76, "D minor", 503, 4); });
    mono("retry.ogg", [](Rng& rng) {
        Mono m = Silence(0.55);
        Noise(m, 0, 0.45, 300, 3500, 0.6, 3, rng);
        double phase = 0;
        for (size_t i = 0; i < size_t(0.4 * SAMPLE_RATE); ++i) {
            const double t = double(i) / SAMPLE_RATE;
            // Climbs evenly from 400 to 1300 Hz in 0.4 s, under a half-sine envelope that is zero
            // at both ends.
            phase += (400 + 900 * t / 0.4) / SAMPLE_RATE;
            m[i] += float(std::sin(2 * PI * phase) * 0.3 * std::sin(PI * t / 0.4));
        }
        return m;
    });
    mono("win_clip.ogg", [](Rng&) {
        Mono m = Silence(2.2);
        // A short brass fanfare: two pickups and a held major chord.
        struct Hit {
            double at, seconds;
            std::vector<double> midi;
        };
        // Writes below are unchecked, so the buffer must hold the last hit with its release: 0.32
        // + 1.6 + 0.2 = 2.12 s of the 2.2 s.
        const Hit hits[] = {{0.0, 0.14, {67, 72}}, {0.16, 0.14, {67, 72}}, {0.32, 1.6, {60, 64, 67, 72, 76}}};
        for (const auto& h : hits) {
            for (double note : h.midi) {
                const double hz = Dsp::MidiToHz(note);
                // Every note has its own filter and phase, so the notes of a chord do not share
                // state.
                Svf lp;
                double p = 0;
                const int64_t start = int64_t(h.at * SAMPLE_RATE);
                for (int64_t i = 0; i < int64_t((h.seconds + 0.2) * SAMPLE_RATE); ++i) {
                    const double t = double(i) / SAMPLE_RATE;
                    const double dt = hz * (1 + 0.003 * std::sin(2 * PI * 5 * t)) / SAMPLE_RATE;
                    p += dt, p -= std::floor(p);
                    // The cutoff opens from 800 Hz to nearly 3200 Hz in 60 ms and then sinks
                    // slowly, which gives the brassy onset.
                    lp.Set(800 + 2600 * std::min(1.0, t / 0.06) * std::exp(-t * 1.5), 0.9);
                    const double v = lp.Low(Dsp::Saw(p, dt)) * Dsp::Adsr(t, h.seconds, 0.02, 0.1, 0.8, 0.2);
                    m[size_t(start + i)] += float(v * 0.2);
                }
            }
        }
        return m;
    });
    stereo("win_bg.ogg", [] { return Loop("synthpop", 122, "G major", 504, 8); });
    mono("collect_coin.ogg", [](Rng&) {
        Mono m = Silence(0.45);
        Tone(m, 0.0, 0.08, 988, 0.5, 20, 0.5);
        Tone(m, 0.06, 0.38, 1319, 0.6, 9, 0.5);
        return m;
    });
    return r;
}

}  // namespace

std::vector<std::string> SoundEffects::FileNames() {
    std::vector<std::string> names;
    for (const auto& r : Recipes()) names.push_back(r.file);
    return names;
}

// A failed file is recorded and the rest are still written; an empty result means that no write
// reported an error.
Database::ContentProblems SoundEffects::WriteAll(const std::filesystem::path& outDir) {
    Database::ContentProblems problems;
    uint32_t seed = 1;
    for (const auto& recipe : Recipes()) {
        const auto path = outDir / recipe.file;
        std::string error;
        if (recipe.mono) {
            // The seed advances for mono recipes only, in list order: a new mono clip in the
            // middle reseeds those after it, while the loops keep the seeds given in their
            // recipes.
            Rng rng(seed++);
            Mono m = recipe.mono(rng);
            Normalize(m, -3.0);
            error = AudioFile::WriteOgg(path, m, {}, SAMPLE_RATE);
        } else {
            // Not passed through Normalize: its end fades would leave a dip where the loop
            // repeats.
            const StereoBuffer s = recipe.stereo();
            error = AudioFile::WriteOgg(path, s.left, s.right, SAMPLE_RATE);
        }
        if (!error.empty()) problems.push_back({path.string(), error});
    }
    return problems;
}

}  // namespace Kestrel::Songsmith
