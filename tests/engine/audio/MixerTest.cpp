/*
 * Checks the mixer sample by sample, mostly by recording what a Rig mixes into a float WAV and
 * comparing it with the signal that was played. Expected positions come from Rig::S(n), the sample
 * where frame n ends and its commands take effect, so adding or removing a frame in a test shifts
 * the numbers after it. Levels stay under the limiter's ceiling where samples are compared with
 * the source signal. Later tests use a Mixer directly: silence against a reference limiter,
 * rounding in the null device, running out of sources, and commands from one thread while another
 * renders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/audio/AudioPlayback.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/audio/SpectrumAnalyzer.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace Engine;
using namespace AudioTest;

namespace {

// Everything the rig mixes, kept in a float WAV and read back.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = (TempDir() / "out.wav").string();
        ASSERT_TRUE(rig.device.OpenWavOutput(out, WavFileWriter::Format::Float32));
    }
    // Closes the device before reading, so it belongs after the last frame of a test; what is
    // mixed later is not in the result.
    SoundFile Heard() {
        rig.device.Close();
        return ReadSoundFile(out);
    }
    // Looks at the left channel only and returns -1 for silence. It finds the true start only for
    // a signal whose first sample is not zero, such as Saw; a Sine begins with 0.
    static int64_t FirstNonZero(const SoundFile& f) {
        for (int64_t i = 0; i < f.frames; ++i)
            if (f.samples[size_t(i) * 2] != 0.0f) return i;
        return -1;
    }
    Rig rig;
    std::string out;
};

TEST_F(MixerTest, PauseLeavesExactlyTheSilenceAndResumesWhereItStopped) {
    const int64_t clipFrames = 5 * 44100;
    auto clip = Clip("saw", Saw(clipFrames));
    AudioPlayback track(rig.mixer);
    track.SetClip(clip);
    rig.Frame([&] { track.Play(); });
    EXPECT_TRUE(track.isPlaying());  // at once, before the mixer applied it
    rig.Frames(60);
    rig.Frame([&] { track.Pause(); });
    EXPECT_FALSE(track.isPlaying());
    int64_t pausedAt = track.timeSamples();
    rig.Frames(60);
    EXPECT_EQ(track.timeSamples(), pausedAt);  // holds still while paused
    rig.Frames(59);
    rig.Frame([&] { track.UnPause(); });
    EXPECT_TRUE(track.isPlaying());
    rig.Frames(5 * 60);
    EXPECT_FALSE(track.isPlaying());  // ran to its end
    EXPECT_EQ(track.timeSamples(), 0);

    SoundFile heard = Heard();
    int64_t start = FirstNonZero(heard);
    ASSERT_EQ(start, Rig::S(1));  // where the frame that asked for it ends
    // Frames 2 to 62 played, since the pause is asked for in frame 62 after that frame's time was
    // mixed: 45569 - 734 = 44835 samples.
    EXPECT_EQ(pausedAt, Rig::S(62) - Rig::S(1));
    // Played 1 s, silent for exactly 2 s, then the rest from the very next sample of the clip.
    auto expected = Saw(clipFrames);
    // Playing stops at 734 + 44835 = 45569 and goes on at S(182) = 133769, the end of the frame
    // that calls UnPause (62 + 60 + 59 + 1), which leaves 88200 samples of silence.
    int64_t silenceFrom = start + pausedAt, silenceTo = Rig::S(182);
    EXPECT_EQ(silenceTo - silenceFrom, 2 * 44100);
    int64_t mismatches = 0;
    for (int64_t i = 0; i < heard.frames; ++i) {
        float want = 0.0f;
        if (i >= start && i < silenceFrom) want = expected[size_t(i - start) * 2];
        // The clip goes on at its sample pausedAt and runs out at frame 133769 - 44835 + 220500 =
        // 309434 of the file; past that, silence is expected again.
        if (i >= silenceTo && i - silenceTo + pausedAt < clipFrames)
            want = expected[size_t(i - silenceTo + pausedAt) * 2];
        mismatches += heard.samples[size_t(i) * 2] != want;
    }
    EXPECT_EQ(mismatches, 0);
}

// Deltas between 3 and 50 ms that do not divide the sample period.
struct UnevenFrames {
    uint32_t seed = 12345;
    int64_t Next() {
        // The fixed seed gives the same deltas on each run. The unsigned product wraps at 2^32 by
        // definition, and the result lies between 3000007 and 50000006 ns.
        seed = seed * 1664525u + 1013904223u;
        return 3'000'000 + int64_t(seed % 47'000'000u) + 7;
    }
};

TEST_F(MixerTest, TwoTracksStartedInOneFrameStaySampleAligned) {
    auto song = Sine(441.3, 3.0, 0.5f);
    auto inverse = song;
    // Each sample is the exact negative, so aligned tracks add up to 0.0 precisely and a shift of
    // even one sample leaves sound.
    for (float& v : inverse) v = -v;
    AudioPlayback a(rig.mixer), b(rig.mixer);
    a.SetClip(Clip("song", song));
    b.SetClip(Clip("voice", inverse));
    a.SetLoop(true);
    b.SetLoop(true);
    UnevenFrames frames;
    rig.Frame(frames.Next(), [&] {
        a.Play();
        b.Play();
    });
    for (int i = 0; i < 400; ++i) {
        rig.Frame(frames.Next(), [&] {
            if (i == 150) {
                a.Pause();
                b.Pause();
            }
            if (i == 170) {
                a.UnPause();
                b.UnPause();
            }
        });
        ASSERT_EQ(a.timeSamples(), b.timeSamples()) << "frame " << i;
    }
    EXPECT_GT(rig.device.framesRendered(), 5 * 44100);  // looped at least once
    // The two cancel sample for sample only if they run on the same samples.
    SoundFile heard = Heard();
    EXPECT_EQ(Rms(heard.samples), 0.0);
}

TEST_F(MixerTest, TracksStartedInDifferentFramesAreHeardApart) {
    // The control for the test above: one frame apart, the pair no longer cancels.
    auto song = Sine(441.3, 1.0, 0.5f);
    auto inverse = song;
    for (float& v : inverse) v = -v;
    AudioPlayback a(rig.mixer), b(rig.mixer);
    a.SetClip(Clip("song", song));
    b.SetClip(Clip("voice", inverse));
    rig.Frame([&] { a.Play(); });
    rig.Frame([&] { b.Play(); });
    rig.Frames(30);
    // The first track began one frame earlier, so it leads by 1469 - 734 = 735 samples.
    EXPECT_EQ(a.timeSamples() - b.timeSamples(), Rig::S(2) - Rig::S(1));
    EXPECT_GT(Rms(Heard().samples), 0.1);
}

TEST_F(MixerTest, OneShotsOverlapAndFollowTheirSource) {
    // Quiet enough that the sums stay under the master limiter's ceiling.
    auto blip = Clip("blip", Constant(44100 / 2, 0.2f));
    AudioPlayback fx(rig.mixer);
    rig.Frame([&] {
        fx.PlayOneShot(blip);
        fx.PlayOneShot(blip);  // same frame: both sound
    });
    EXPECT_TRUE(fx.isPlaying());
    rig.Frames(15);
    rig.Frame([&] { fx.PlayOneShot(blip, 2.0f); });
    rig.Frames(60);
    EXPECT_FALSE(fx.isPlaying());
    rig.Frame([&] {
        fx.SetVolume(0.5f);
        fx.PlayOneShot(blip, 0.5f);
    });
    rig.Frames(10);
    rig.Frame([&] { fx.Stop(); });  // reaches one-shots too
    EXPECT_FALSE(fx.isPlaying());
    rig.Frames(5);

    SoundFile h = Heard();
    auto at = [&](int64_t frame) { return h.samples[size_t(frame) * 2]; };
    // A rounded frame length: S(1) is 734 where this gives 735, so each check adds some samples to
    // land inside the block it means.
    const int64_t f = 735;                                  // one frame
    EXPECT_FLOAT_EQ(at(f + 10), 0.4f);                      // two at once
    EXPECT_FLOAT_EQ(at(17 * f + 10), 0.4f + 0.4f);          // the third joins, at twice the volume
    EXPECT_FLOAT_EQ(at(f + 22050 + 10), 0.4f);              // the first two ended, the third goes on
    EXPECT_FLOAT_EQ(at(17 * f + 22050 + 10), 0.0f);         // all done
    EXPECT_FLOAT_EQ(at(78 * f + 100), 0.2f * 0.5f * 0.5f);  // source volume times the shot's scale
    EXPECT_FLOAT_EQ(at(89 * f + 10), 0.0f);                 // stopped
}

TEST_F(MixerTest, MoreOneShotsThanVoicesCutTheOldestAndNothingBreaks) {
    auto blip = Clip("blip", Constant(44100, 0.01f));
    AudioPlayback fx(rig.mixer);
    rig.Frame([&] {
        for (int i = 0; i < Mixer::kMaxOneShots + 16; ++i) fx.PlayOneShot(blip);
    });
    rig.Frames(2);
    SoundFile h = Heard();
    // Each voice adds 0.01, so the level counts the voices: kMaxOneShots of them sound and the 16
    // extra add nothing.
    EXPECT_NEAR(h.samples[size_t(735 + 10) * 2], 0.01f * Mixer::kMaxOneShots, 1e-5);
}

TEST_F(MixerTest, LoopSeekMuteAndVolume) {
    const int64_t len = 10000;
    auto clip = Clip("saw", Saw(len));
    AudioPlayback s(rig.mixer);
    s.SetClip(clip);
    s.SetLoop(true);
    s.SetTimeSamples(4000);  // while stopped: where Play will start
    EXPECT_EQ(s.timeSamples(), 4000);
    rig.Frame([&] { s.Play(); });  // frame 1
    EXPECT_EQ(s.timeSamples(), 4000);
    rig.Frames(20);
    // 4000 + 15435 - 734 = 18701, which wraps to 8701.
    EXPECT_EQ(s.timeSamples(), (4000 + Rig::S(21) - Rig::S(1)) % len);  // wrapped
    rig.Frame([&] { s.SetTimeSamples(100); });                          // frame 22
    EXPECT_EQ(s.timeSamples(), 100);
    rig.Frame([&] { s.SetMute(true); });  // frame 23
    rig.Frame();
    EXPECT_EQ(s.timeSamples(), (100 + Rig::S(24) - Rig::S(22)) % len);  // muted still runs
    rig.Frame([&] {                                                     // frame 25
        s.SetMute(false);
        s.SetVolume(0.5f);
    });
    rig.Frames(2);
    // Clearing the loop flag lets the current pass finish; 20 frames are 14700 samples, more than
    // the whole 10000-sample clip.
    rig.Frame([&] { s.SetLoop(false); });
    EXPECT_TRUE(s.isPlaying());
    rig.Frames(20);
    EXPECT_FALSE(s.isPlaying());

    SoundFile h = Heard();
    auto sawAt = [](int64_t i) { return 0.25f + 0.5f * float(i % 4410) / 4410.0f; };
    auto heardAt = [&](int64_t frame) { return h.samples[size_t(frame) * 2]; };
    EXPECT_FLOAT_EQ(heardAt(Rig::S(1)), sawAt(4000));
    EXPECT_FLOAT_EQ(heardAt(Rig::S(1) + len - 4000), sawAt(0));
    EXPECT_FLOAT_EQ(heardAt(Rig::S(22)), sawAt(100));
    EXPECT_FLOAT_EQ(heardAt(Rig::S(24) + 5), 0.0f);  // after the one-block ramp
    // Volume changes ramp over one block, then hold.
    int64_t k = Rig::S(26) + 5;
    EXPECT_FLOAT_EQ(heardAt(k), 0.5f * sawAt((100 + k - Rig::S(22)) % len));
}

TEST_F(MixerTest, MasterPauseFreezesEveryVoiceAndMasterVolumeScalesTheOutput) {
    AudioPlayback s(rig.mixer);
    s.SetClip(Clip("c", Constant(44100 * 2, 0.5f)));
    rig.Frame([&] { s.Play(); });
    rig.Frames(10);
    rig.Frame([&] { rig.mixer.SetMasterPause(true); });
    int64_t held = s.timeSamples();
    rig.Frames(30);
    EXPECT_EQ(s.timeSamples(), held);
    rig.Frame([&] {
        rig.mixer.SetMasterPause(false);
        rig.mixer.SetMasterVolume(0.5f);
    });
    rig.Frames(5);
    // Only the five frames after the one that lifted the pause move the position, since commands
    // take effect at the end of their frame.
    EXPECT_EQ(s.timeSamples(), held + Rig::S(rig.frame) - Rig::S(rig.frame - 5));
    SoundFile h = Heard();
    const int64_t f = 735;
    EXPECT_FLOAT_EQ(h.samples[size_t(5 * f) * 2], 0.5f);
    EXPECT_FLOAT_EQ(h.samples[size_t(20 * f) * 2], 0.0f);
    // Sample 44 * 735 = 32340 lies just past S(44) = 32339, so the block in which the volume
    // changes is left out.
    EXPECT_FLOAT_EQ(h.samples[size_t(44 * f) * 2], 0.25f);
}

TEST_F(MixerTest, AClipOfItsLengthAloneIsSilentAndKeepsTheTimingItsSamplesHave) {
    const int64_t len = 30000;
    auto sampled = Clip("saw", Saw(len))->data();
    // This clip data is given silentFrames and no samples, so the mixer has a length to count but
    // nothing to add.
    auto lengthOnly = std::make_shared<AudioClipData>();
    lengthOnly->silentFrames = len;
    const int a = rig.mixer.CreateSource(), b = rig.mixer.CreateSource();
    auto same = [&] {
        EXPECT_EQ(rig.mixer.State(b), rig.mixer.State(a));
        EXPECT_EQ(rig.mixer.Position(b), rig.mixer.Position(a));
    };
    rig.Frame([&] {
        rig.mixer.Play(a, sampled, 1000, false);
        rig.mixer.Play(b, lengthOnly, 1000, false);
    });
    rig.Frames(5);
    same();
    rig.Frame([&] {
        for (int s : {a, b}) rig.mixer.Pause(s);
    });
    rig.Frames(3);
    same();
    rig.Frame([&] {
        for (int s : {a, b}) {
            rig.mixer.UnPause(s);
            // 10000 samples are left after the seek, about 13.6 frames, so the 30 frames that
            // follow pass the end.
            rig.mixer.Seek(s, 20000);
        }
    });
    for (int i = 0; i < 30; ++i) {
        rig.Frame();
        same();
    }
    EXPECT_EQ(rig.mixer.State(b), VoiceState::Stopped);  // both ran to their end on the same sample
    // Looped, it comes round as the samples do.
    rig.Frame([&] {
        rig.mixer.Play(a, sampled, 0, true);
        rig.mixer.Play(b, lengthOnly, 0, true);
    });
    for (int i = 0; i < 60; ++i) {
        rig.Frame();
        same();
    }
    EXPECT_EQ(rig.mixer.State(b), VoiceState::Playing);
    // All that was heard is the sampled voice.
    SoundFile h = Heard();
    // The first play ran from S(1) to the pause at S(7), 4410 samples; the 3675 compared here lie
    // inside it, starting at clip position 1000.
    const int64_t start = Rig::S(1);
    for (int64_t i = 0; i < 5 * 735; ++i)
        ASSERT_EQ(h.samples[size_t(start + i) * 2], Saw(len)[size_t(1000 + i) * 2]) << i;
}

TEST(MixerSilenceTest, SilenceBetweenSoundsLeavesTheLimiterAndTheHistoryAsMixingItWould) {
    // A burst over the ceiling pulls the limiter down; the gap after it is shorter than its hold
    // and release, so the tone after the gap still meets a limiter on its way back up.
    Mixer mixer;
    MasterLimiter reference(Mixer::kSampleRate);
    const int source = mixer.CreateSource();
    std::vector<float> out, expected;
    // Sends one block through the mixer and the same input through the reference limiter, in equal
    // block sizes, so that out and expected must match exactly.
    auto mix = [&](const std::vector<float>& input) {
        const int frames = int(input.size() / 2);
        std::vector<float> block(input.size());
        mixer.Commit();
        mixer.Render(block.data(), frames);
        out.insert(out.end(), block.begin(), block.end());
        std::vector<float> limited = input;
        reference.Process(limited.data(), frames);
        expected.insert(expected.end(), limited.begin(), limited.end());
    };
    // The clip is as long as the block, so the voice ends with it and the next mix starts without
    // it.
    auto play = [&](const std::vector<float>& samples) {
        mixer.Play(source, Clip("c", samples)->data(), 0, false);
        mix(samples);
    };
    play(Constant(2000, 1.5f));
    mix(Constant(1000, 0.0f));
    play(Constant(3000, 0.8f));
    EXPECT_EQ(out, expected);

    std::vector<float> history(Mixer::kSpectrumHistory);
    mix(Constant(3000, 0.0f));
    // The last 6000 frames are the 3000 of the 0.8 signal, which sit in expected from frame 3000
    // on, after 2000 + 1000 others, and then 3000 of silence.
    mixer.ReadHistory(0, history.data(), 6000);
    for (int i = 0; i < 6000; ++i)
        ASSERT_EQ(history[size_t(i)], i < 3000 ? expected[size_t(3000 + i) * 2] : 0.0f) << i;
    // A long silence, then a short sound: the history is that sound after silence.
    mix(Constant(3 * Mixer::kSpectrumHistory, 0.0f));
    play(Constant(100, 0.5f));
    EXPECT_EQ(out, expected);
    mixer.ReadHistory(0, history.data(), Mixer::kSpectrumHistory);
    const size_t sound = expected.size() / 2 - 100;
    for (int i = 0; i < Mixer::kSpectrumHistory; ++i) {
        // Negative for the silence; the last 100 entries map to 0..99 of the sound.
        const int fromSound = i - (Mixer::kSpectrumHistory - 100);
        ASSERT_EQ(history[size_t(i)], fromSound < 0 ? 0.0f : expected[(sound + size_t(fromSound)) * 2]) << i;
    }
    // Shows that the sound was really there, since zeros on both sides would match too, and that
    // the limiter had let go by then.
    EXPECT_GT(history.back(), 0.45f);
}

TEST(NullAudioDeviceTest, FractionalSamplesStayExactOverManyFrames) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    // Cutting off the quarter sample each frame would lose 8640 * 0.25 = 2160 samples over the
    // minute.
    for (int i = 0; i < 144 * 60; ++i) device.Advance(1.0 / 144);  // 306.25 samples a frame
    EXPECT_EQ(device.framesRendered(), 60 * 44100);
    for (int i = 0; i < 60 * 60; ++i) device.Advance(1.0 / 60);
    EXPECT_EQ(device.framesRendered(), 120 * 44100);

    NullAudioDevice byNs(mixer);
    FixedStepClock clock(60);
    int64_t total = 0;
    for (int i = 0; i < 60 * 90 + 7; ++i) {
        int64_t d = clock.NextDeltaNs();
        total += d;
        byNs.AdvanceNanoseconds(d);
    }
    EXPECT_EQ(byNs.framesRendered(), total * 44100 / 1'000'000'000);
}

TEST(AudioSourcePoolTest, RunningOutOfSourcesIsLoggedAndHarmless) {
    Mixer mixer;
    std::vector<std::unique_ptr<AudioPlayback>> all;
    for (int i = 0; i < Mixer::kMaxSources; ++i) all.push_back(std::make_unique<AudioPlayback>(mixer));
    LogCapture log;
    AudioPlayback extra(mixer);
    EXPECT_EQ(extra.sourceId(), -1);
    EXPECT_TRUE(log.Contains("no free audio source"));
    extra.SetClip(Clip("c", Constant(100, 0.5f)));
    extra.Play();
    extra.PlayOneShot(extra.clip());
    EXPECT_FALSE(extra.isPlaying());
    // A source freed is reusable once its voice is let go.
    int freed = all[3]->sourceId();
    all[3].reset();
    float buffer[64];
    // After a commit, a render and another commit the id can be handed out again, and it must be
    // the freed one, since the other sources are all taken.
    mixer.Commit();
    mixer.Render(buffer, 32);
    mixer.Commit();
    AudioPlayback again(mixer);
    EXPECT_EQ(again.sourceId(), freed);
}

struct SpectrumCase {
    int bands;
    int band;
    float amplitude;
};

class SpectrumTest : public ::testing::TestWithParam<SpectrumCase> {};

TEST_P(SpectrumTest, SinePeaksInItsBandAtItsAmplitude) {
    const auto& c = GetParam();
    Rig rig;
    AudioPlayback s(rig.mixer);
    // Puts a whole number of cycles, c.band, into the 2 * bands samples analysed, so the tone sits
    // in the middle of its band: band 10 of 128 is 10 * 44100 / 256 = 1722.66 Hz.
    double hz = double(c.band) * 44100 / (2 * c.bands);
    s.SetClip(Clip("sine", Sine(hz, 1.0, c.amplitude)));
    rig.Frame([&] { s.Play(); });
    rig.Frames(30);
    std::vector<float> samples(size_t(c.bands) * 2), bands(size_t(c.bands));
    // 30 frames are 22050 samples, so even the 2048 needed for 1024 bands lie well inside the
    // tone.
    rig.mixer.ReadHistory(0, samples.data(), c.bands * 2);
    SpectrumAnalyzer analyzer;
    analyzer.Analyze(samples.data(), c.bands, bands.data());
    int peak = int(std::max_element(bands.begin(), bands.end()) - bands.begin());
    EXPECT_EQ(peak, c.band);
    EXPECT_NEAR(bands[size_t(peak)], c.amplitude, c.amplitude * 0.02);
    // Blackman-Harris keeps the leak to the next few bands.
    if (c.band + 4 < c.bands) {
        EXPECT_LT(bands[size_t(c.band + 4)], c.amplitude * 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, SpectrumTest,
                         ::testing::Values(SpectrumCase{128, 10, 0.5f}, SpectrumCase{128, 4, 0.8f},
                                           SpectrumCase{64, 40, 0.3f}, SpectrumCase{1024, 300, 0.5f}));

TEST(MixerThreadsTest, CommandsFromTheMainThreadWhileTheAudioThreadMixes) {
    Mixer mixer;
    auto clip = Clip("c", Constant(500, 0.1f));
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        std::vector<float> buffer(256 * 2);
        while (!stop) mixer.Render(buffer.data(), 256);
    });
    {
        AudioPlayback a(mixer), b(mixer);
        a.SetClip(clip);
        b.SetLoop(true);
        b.SetClip(clip);
        for (int i = 0; i < 20000; ++i) {
            // 7 and 3 share no factor, so over 21 steps each kind of command comes right before a
            // commit once.
            switch (i % 7) {
                case 0:
                    a.Play();
                    break;
                case 1:
                    b.Play();
                    break;
                case 2:
                    a.PlayOneShot(clip, 0.5f);
                    break;
                case 3:
                    b.Pause();
                    break;
                case 4:
                    b.UnPause();
                    break;
                case 5:
                    a.Stop();
                    break;
                default:
                    // Stays below 400, inside the 500-frame clip.
                    b.SetTimeSamples(i % 400);
                    break;
            }
            (void)a.timeSamples();
            (void)b.isPlaying();
            if (i % 3 == 0) mixer.Commit();
        }
        mixer.Commit();
    }
    // The playbacks were destroyed while the other thread still rendered; this commit passes on
    // any commands that their destruction queued.
    mixer.Commit();
    // Set before join, or the render loop would never end and join would hang.
    stop = true;
    audio.join();
    EXPECT_GT(mixer.FramesMixed(), 0);
}

}  // namespace
