#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioPlayback.h"
#include "engine/audio/MasterLimiter.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace Engine;
using namespace AudioTest;

namespace {

float Peak(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i) peak = std::max(peak, std::fabs(v[i]));
    return peak;
}

TEST(MasterLimiterTest, QuietSignalPassesBitForBit) {
    auto signal = Sine(220, 0.5, 0.8f);  // just under the ceiling
    auto out = signal;
    MasterLimiter limiter(44100);
    limiter.Process(out.data(), int(out.size() / 2));
    EXPECT_EQ(out, signal);
}

// Music near full scale meets a loud one-shot, in blocks of the device's size: nothing may go over
// the ceiling, the gain must come back, and the music after it must be untouched again.
TEST(MasterLimiterTest, OverlapStaysUnderTheCeilingAndRecovers) {
    Rig rig;
    const auto path = (TempDir() / "limited.wav").string();
    ASSERT_TRUE(rig.device.OpenWavOutput(path, WavFileWriter::Format::Float32));
    auto music = Sine(110, 4.0, 0.7f);
    auto hit = Sine(1760, 0.5, 0.9f);
    AudioPlayback song(rig.mixer), fx(rig.mixer);
    song.SetClip(Clip("music", music));
    rig.Frame([&] { song.Play(); });
    rig.Frames(60);
    rig.Frame([&] { fx.PlayOneShot(Clip("win", hit)); });
    rig.Frames(180);
    rig.device.Close();
    SoundFile heard = ReadSoundFile(path);
    ASSERT_GT(heard.frames, 3 * 44100);

    EXPECT_LE(Peak(heard.samples), MasterLimiter::kCeiling);
    EXPECT_LT(20 * std::log10(Peak(heard.samples)), -1.0);
    // Still loud while limited: the gain follows the overlap, it does not duck everything.
    const size_t hitAt = size_t(Rig::S(62)) * 2;
    EXPECT_GT(Peak(heard.samples, hitAt, hitAt + 4410 * 2), 0.8f);
    // Soon after the one-shot ended the music is heard exactly as written.
    const int64_t start = Rig::S(1), later = Rig::S(62) + 22050 + 66150;
    int64_t changed = 0;
    for (int64_t i = later; i < later + 22050; ++i)
        changed += heard.samples[size_t(i) * 2] != music[size_t(i - start) * 2];
    EXPECT_EQ(changed, 0);
}

TEST(MasterLimiterTest, BrokenSamplesNeverReachTheOutputUnbounded) {
    float block[8] = {std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN(),
                      0.1f,
                      40.0f,
                      -40.0f,
                      0.2f,
                      0.2f};
    MasterLimiter limiter(44100);
    limiter.Process(block, 4);
    for (float v : block) {
        EXPECT_FALSE(std::isnan(v));
        EXPECT_LE(std::fabs(v), MasterLimiter::kCeiling);
    }
}

}  // namespace
