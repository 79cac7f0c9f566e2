/*
 * Checks that time stretching changes a sound's length but not its pitch, first on raw sample
 * buffers and then through a clip loaded from a file. Steady tones are judged by scanning for the
 * strongest frequency, clicks by searching for each onset near the moment it should land. The
 * remaining cases cover rate 1, refused arguments, empty input, cancelling, and a clip's load,
 * unload and reload. Buffers are interleaved stereo, so a frame index is doubled to reach its left
 * sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/TimeStretch.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace Engine;
using namespace AudioTest;

namespace {

constexpr int kRate = 44100;

// Power of `hz` in the left channel of `frames` stereo frames from `first`, Hann-windowed.
double PowerAt(const std::vector<float>& stereo, size_t first, size_t frames, double hz) {
    // Correlating with both a cosine and a sine makes the sum of squares independent of the tone's
    // phase. The result isn't normalised, so powers compare only over the same stretch of frames.
    // `frames` must be at least 2, since the window divides by frames - 1.
    double re = 0, im = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(frames - 1));
        const double phase = 2 * std::numbers::pi * hz * double(i) / kRate;
        re += w * stereo[(first + i) * 2] * std::cos(phase);
        im += w * stereo[(first + i) * 2] * std::sin(phase);
    }
    return re * re + im * im;
}

// The strongest frequency between 100 Hz and 1.5 kHz, to 0.05 Hz.
double DominantFrequency(const std::vector<float>& stereo, size_t first, size_t frames) {
    // Starting below zero lets the first candidate win even in silence, which then reports 100 Hz.
    double best = 0, bestPower = -1;
    for (double hz = 100; hz <= 1500; hz += 2) {
        if (const double p = PowerAt(stereo, first, frames, hz); p > bestPower) bestPower = p, best = hz;
    }
    const double coarse = best;
    // The fine pass keeps the coarse winner's power, so a finer step replaces it only by beating
    // it.
    for (double hz = coarse - 2; hz <= coarse + 2; hz += 0.05) {
        if (const double p = PowerAt(stereo, first, frames, hz); p > bestPower) bestPower = p, best = hz;
    }
    return best;
}

class StretchRateTest : public ::testing::TestWithParam<double> {};

TEST_P(StretchRateTest, KeepsThePitchOfASteadyToneAndScalesItsLength) {
    const double rate = GetParam();
    const std::vector<float> tone = Sine(440, 3.0, 0.5f);
    const TimeStretch::Result r = TimeStretch::Stretch(tone, 2, kRate, rate);
    ASSERT_TRUE(r.ok) << r.error;
    const size_t frames = r.samples.size() / 2;
    // Three seconds are 132300 frames: rate 0.75 gives 176400 and rate 1.5 gives 88200.
    EXPECT_EQ(frames, size_t(std::llround(double(tone.size() / 2) / rate)));
    // Half a second from the middle, clear of the stretcher's start and end.
    const double hz = DominantFrequency(r.samples, frames / 2 - kRate / 4, kRate / 2);
    EXPECT_NEAR(hz, 440.0, 4.4) << "at rate " << rate;  // within 1 %
    std::printf("[ figures  ] 440 Hz stretched to %.2fx: dominant %.2f Hz\n", rate, hz);
    // The buffer holds 2 * frames samples, so this offset is its midpoint and the second half is
    // measured. A sine of peak 0.5 has an RMS near 0.35.
    EXPECT_GT(Rms(r.samples.data() + frames, frames), 0.2) << "the tone keeps its level";
}

INSTANTIATE_TEST_SUITE_P(Rates, StretchRateTest, ::testing::Values(0.5, 0.75, 1.25, 1.5));

TEST(TimeStretchTest, AMomentOfTheSourceLandsAtItsTimeOverTheRate) {
    // Clicks on a quiet bed every 0.5 s: each one's onset moves to t / rate, as the song clock
    // running at the rate expects to hear it.
    const double rate = 0.75;
    std::vector<float> clicks(size_t(4 * kRate) * 2, 0.0f);
    for (int k = 1; k <= 7; ++k) {
        const size_t at = size_t(k * kRate / 2);
        for (size_t i = 0; i < 200; ++i) {
            // The second sample is already about 0.22, so the source itself passes the 0.08
            // threshold one frame after the onset.
            const float v = 0.8f * float(std::sin(2 * std::numbers::pi * 2000.0 * double(i) / kRate));
            clicks[(at + i) * 2] = clicks[(at + i) * 2 + 1] = v;
        }
    }
    const TimeStretch::Result r = TimeStretch::Stretch(clicks, 2, kRate, rate);
    ASSERT_TRUE(r.ok) << r.error;
    double worst = 0;
    for (int k = 1; k <= 7; ++k) {
        // Click 3 sits at 1.5 s and is expected at 2.0 s. Stretched clicks are 0.67 s apart, so a
        // window of 0.1 s either side holds only one.
        const double expected = k * 0.5 / rate;
        // The first sample near the expected moment that rises above a tenth of the click.
        size_t from = size_t((expected - 0.1) * kRate), to = size_t((expected + 0.1) * kRate);
        // If nothing rises above the threshold, the onset stays 0.1 s late and fails the 5 ms
        // check.
        size_t onset = to;
        for (size_t i = from; i < to; ++i)
            if (std::fabs(r.samples[i * 2]) > 0.08f) {
                onset = i;
                break;
            }
        EXPECT_NEAR(double(onset) / kRate, expected, 0.005) << "click " << k;
        worst = std::max(worst, std::fabs(double(onset) / kRate - expected));
    }
    std::printf("[ figures  ] clicks at 0.75x: worst onset %.2f ms from t / rate\n", worst * 1000);
}

TEST(TimeStretchTest, RateOneIsTheSourceAndBadInputIsRefused) {
    const std::vector<float> tone = Sine(440, 0.1, 0.5f);
    const TimeStretch::Result same = TimeStretch::Stretch(tone, 2, kRate, 1.0);
    ASSERT_TRUE(same.ok);
    EXPECT_EQ(same.samples, tone);
    // NaN compares false with everything, so a plain `rate <= 0` test would not catch it.
    for (double rate : {0.0, -1.0, std::nan("")}) EXPECT_FALSE(TimeStretch::Stretch(tone, 2, kRate, rate).ok);
    EXPECT_FALSE(TimeStretch::Stretch(tone, 0, kRate, 0.5).ok);
    // No samples is a success with an empty result, unlike a bad rate or channel count.
    const TimeStretch::Result empty = TimeStretch::Stretch({}, 2, kRate, 0.5);
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.samples.empty());
}

TEST(TimeStretchTest, CancelledStopsWithoutAResult) {
    const std::vector<float> tone = Sine(440, 2.0, 0.5f);
    const TimeStretch::Result r = TimeStretch::Stretch(tone, 2, kRate, 0.5, [] { return true; });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.samples.empty());
}

TEST(TimeStretchTest, AStretchedClipLoadsOnTheWorkersAtItsNewLength) {
    const auto path = TempDir() / "tone.wav";
    ASSERT_TRUE(WriteSoundFile(path, Sine(440, 2.0, 0.5f), 2, kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    auto clip = AudioClip::StretchedFromFile(path.string(), 0.5);
    EXPECT_EQ(clip->rate(), 0.5);
    EXPECT_FALSE(clip->LoadAudioData()) << "not in the calling frame";
    ASSERT_TRUE(clip->WaitForLoad()) << clip->error();
    // Two seconds at half rate last four; the clip counts frames, not interleaved samples.
    EXPECT_EQ(clip->samples(), 4 * kRate);
    // Given up while stretching: the clip goes back to unloaded, and can load again.
    auto slow = AudioClip::StretchedFromFile(path.string(), 0.75);
    slow->LoadAudioData();
    slow->UnloadAudioData();
    EXPECT_EQ(slow->loadState(), AudioDataLoadState::Unloaded);
    ASSERT_TRUE(slow->WaitForLoad());
    EXPECT_EQ(slow->samples(), std::llround(2.0 * kRate / 0.75));
}

}  // namespace
