/*
 * Synthesises one sung vowel at a time and adds it to a mono track. A voice preset and a vowel
 * table set the filters; then, sample by sample, a pitch curve drives a saw wave, breath noise
 * joins it, four parallel formant filters colour the sum and an envelope fades it in and out. The
 * only state that outlives a note is the caller's Rng, so the order of the calls affects the
 * sound.
 */
#include "tools/songsmith/Singer.h"

#include <algorithm>
#include <cmath>

#include "tools/songsmith/Dsp.h"
#include "tools/songsmith/StereoBuffer.h"
#include "tools/songsmith/Svf.h"

namespace Kestrel::Songsmith {

namespace {

// Four resonances with centres in Hz and levels in dB, plus a gain that applies to the whole
// vowel.
struct Vowel {
    double f[4];
    double db[4];
    double gain;
};

// Formants of an adult voice for the four sung vowels, by lane.
const Vowel VOWELS[4] = {
    {{280, 2250, 2890, 3500}, {0, -9, -12, -22}, 1.35},  // iii
    {{420, 800, 2600, 3300}, {0, -6, -26, -32}, 1.1},    // ooo
    {{760, 1220, 2600, 3300}, {0, -4, -16, -24}, 0.85},  // aaa
    {{470, 1950, 2600, 3400}, {0, -9, -13, -22}, 1.0},   // eee
};
const double BANDWIDTH[4] = {70, 95, 130, 170};

}  // namespace

Singer::Voice Singer::VoiceNamed(const std::string& name) {
    Voice v;
    if (name == "girl") {
        v.formantScale = 1.2, v.tilt = 3200, v.breath = 0.04, v.rough = 0.0, v.vibrato = 0.28, v.scoop = 0.6;
        v.registerShift = 12, v.gain = 0.85;
    } else if (name == "rough") {
        v.formantScale = 0.9, v.tilt = 1700, v.breath = 0.09, v.rough = 1.0, v.vibrato = 0.2, v.scoop = 2.0;
        v.registerShift = -12, v.gain = 1.15;
    } else if (name == "deep") {
        v.formantScale = 0.86, v.tilt = 1500, v.breath = 0.05, v.rough = 0.4, v.vibrato = 0.35, v.scoop = 1.2;
        v.registerShift = -12, v.gain = 1.2;
    } else {
        v.formantScale = 1.08, v.tilt = 2900, v.breath = 0.03, v.rough = 0.0, v.vibrato = 0.3, v.scoop = 0.8;
        v.registerShift = 0, v.gain = 1.0;
    }
    return v;
}

// Adds to `out` instead of overwriting, so a release may overlap the next note. `registerShift` is
// not read here: `midi` is taken as the final pitch.
void Singer::Sing(std::vector<float>& out, int64_t start, double seconds, double midi, int lane,
                  const Voice& voice, Rng& rng) {
    const Vowel& vowel = VOWELS[lane & 3];
    const int64_t frames = int64_t((seconds + RELEASE_SECONDS) * SAMPLE_RATE);
    Svf formants[4];
    Svf tilt, breathBand;
    tilt.Set(voice.tilt, 0.6);
    breathBand.Set(2500 * voice.formantScale, 0.5);
    double amps[4];
    for (int k = 0; k < 4; ++k) amps[k] = Dsp::DbToGain(vowel.db[k]);
    double phase = rng.Uniform(), drift = 0, periodJitter = 0;
    int cycle = 0;
    const double vibratoRate = 5.2 + rng.Uniform() * 0.8;
    for (int64_t i = 0; i < frames; ++i) {
        const int64_t at = start + i;
        // A note that starts before the buffer loses its head but keeps its timing, as `t` still
        // counts from the note's own start.
        if (at < 0) continue;
        if (at >= int64_t(out.size())) break;
        const double t = double(i) / SAMPLE_RATE;

        // Pitch: a scoop into the note, a wandering drift, and vibrato that grows in on long notes.
        if (i % 64 == 0) drift = drift * 0.97 + rng.Noise() * 0.01;
        const double scoop = -voice.scoop * std::exp(-t / 0.035);
        // No vibrato before 0.18 s, half depth at 0.305 s and full depth from 0.43 s.
        const double vibratoDepth = voice.vibrato * std::clamp((t - 0.18) / 0.25, 0.0, 1.0);
        const double vib = vibratoDepth * std::sin(2 * Dsp::PI * vibratoRate * t);
        const double hz = Dsp::MidiToHz(midi + scoop + vib + drift + periodJitter);
        const double dt = hz / SAMPLE_RATE;
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            ++cycle;
            periodJitter = voice.rough * rng.Noise() * 0.18;  // a rough voice never holds its period
        }
        // Glottal buzz: a saw rounded by the tilt; the growl drops every other pulse (period doubling).
        double buzz = -Dsp::Saw(phase, dt);
        if (voice.rough > 0 && (cycle & 1)) buzz *= 1.0 - 0.35 * voice.rough;
        buzz = tilt.Low(buzz);
        const double pulse = phase < 0.4 ? 1.0 : 0.3;  // aspiration follows the open glottis
        const double breath = breathBand.Band(rng.Noise()) * voice.breath * (0.5 + pulse);
        const double source = buzz + breath * 4.0;

        // The first tongue movement opens F1 from a closed, "d"-like start.
        const double open = 1.0 - 0.4 * std::exp(-t / 0.03);
        double y = 0;
        for (int k = 0; k < 4; ++k) {
            const double f = vowel.f[k] * voice.formantScale * (k == 0 ? open : 1.0);
            const double bw = BANDWIDTH[k] * voice.formantScale;
            // Coefficients are refreshed every 16 samples to save work; the filter itself ticks on
            // each sample.
            if (i % 16 == 0) formants[k].Set(f, f / bw);
            formants[k].Tick(source);
            // `bw / f` is the inverse of the Q set above, so a narrow formant is not louder merely
            // for being narrow.
            y += formants[k].band * (bw / f) * amps[k];
        }
        if (voice.rough > 0) y = Dsp::SoftClip(y * (1.0 + 2.0 * voice.rough)) / (1.0 + voice.rough);

        // Rises over 25 ms, then sinks to 0.88 by 0.325 s, the level from which the release falls
        // to zero.
        double env;
        if (t < 0.025)
            env = t / 0.025;
        else if (t < seconds)
            env = 1.0 - 0.12 * std::min(1.0, (t - 0.025) / 0.3);
        else
            env = 0.88 * std::max(0.0, 1.0 - (t - seconds) / RELEASE_SECONDS);
        out[size_t(at)] += float(y * env * vowel.gain * voice.gain * 2.2);
    }
}

}  // namespace Kestrel::Songsmith
