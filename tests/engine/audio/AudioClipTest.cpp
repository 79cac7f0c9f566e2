#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace Engine;
using namespace AudioTest;

// libsndfile leaks libvorbis' header state when a Vorbis file is cut short in its headers; that
// is the library's, not ours, and the sanitizer build must not fail on it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

namespace {

struct DecodeCase {
    const char* file;
    int format;
    int channels;
    int rate;
    double rmsTolerance;  // Vorbis is lossy
};

class ClipDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ClipDecodeTest, DecodesOffTheMainThreadIntoMixerFrames) {
    const DecodeCase& c = GetParam();
    auto path = TempDir() / c.file;
    const double seconds = 1.5;
    ASSERT_TRUE(
        WriteSoundFile(path, Sine(441, seconds, 0.5f, c.channels, c.rate), c.channels, c.rate, c.format));

    auto clip = AudioClip::FromFile(path.string());
    EXPECT_EQ(clip->name(), path.stem().string());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    // The first request is refused: the decode has only been queued.
    EXPECT_FALSE(clip->LoadAudioData());
    ASSERT_EQ(WaitWhileLoading(*clip), AudioDataLoadState::Loaded) << clip->error();
    EXPECT_TRUE(clip->LoadAudioData());

    EXPECT_EQ(clip->samples(), int64_t(std::llround(seconds * c.rate)) * 44100 / c.rate);
    EXPECT_NEAR(clip->length(), seconds, 1e-3);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sourceFrequency(), c.rate);
    EXPECT_EQ(clip->frequency(), 44100);

    auto data = clip->data();
    ASSERT_TRUE(data);
    // Away from the edges (resampler ramp-in), both sides carry the sine at its loudness and pitch.
    const auto& s = data->samples;
    size_t from = 2 * 2000, to = s.size() - 2 * 2000;
    std::vector<float> left, right;
    for (size_t i = from; i < to; i += 2) {
        left.push_back(s[i]);
        right.push_back(s[i + 1]);
    }
    EXPECT_NEAR(Rms(left), 0.5 / std::sqrt(2.0), c.rmsTolerance);
    EXPECT_NEAR(Rms(right), 0.5 / std::sqrt(2.0), c.rmsTolerance);
    int crossings = 0;
    for (size_t i = 1; i < left.size(); ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    double hz = crossings / 2.0 / (double(left.size()) / 44100);
    EXPECT_NEAR(hz, 441, 3);

    // The same file's bytes, decoded from memory (as the browser build does), give the same frames.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const AudioDecoder::Result fromMemory = AudioDecoder::DecodeBytes(bytes);
    ASSERT_TRUE(fromMemory.ok) << fromMemory.error;
    EXPECT_EQ(fromMemory.channels, c.channels);
    EXPECT_EQ(fromMemory.frequency, c.rate);
    EXPECT_EQ(fromMemory.data.samples, s);
}

// Clips of files load as their lengths alone while it is on.
struct LengthsOnlyRun {
    LengthsOnlyRun() { AudioClip::SetLengthsOnly(true); }
    ~LengthsOnlyRun() { AudioClip::SetLengthsOnly(false); }
};

TEST_P(ClipDecodeTest, KeptForItsLengthAloneItLoadsAtOnceAsLongAsItsDecode) {
    const DecodeCase& c = GetParam();
    auto path = TempDir() / c.file;
    ASSERT_TRUE(
        WriteSoundFile(path, Sine(441, 1.37, 0.5f, c.channels, c.rate), c.channels, c.rate, c.format));
    // Decoded, and stretched for a practice at 0.75 (the stretch pads or trims to its length).
    auto decoded = AudioClip::FromFile(path.string());
    auto stretched = AudioClip::StretchedFromFile(path.string(), 0.75);
    ASSERT_TRUE(decoded->WaitForLoad()) << decoded->error();
    ASSERT_TRUE(stretched->WaitForLoad()) << stretched->error();

    LengthsOnlyRun lengthsOnly;
    for (const auto& [clip, like] :
         {std::pair{AudioClip::FromFile(path.string()), decoded},
          std::pair{AudioClip::StretchedFromFile(path.string(), 0.75), stretched}}) {
        SCOPED_TRACE(clip->rate());
        EXPECT_TRUE(clip->LoadAudioData());  // read from the header there and then
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
        EXPECT_EQ(clip->samples(), like->samples());
        EXPECT_EQ(clip->length(), like->length());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sourceFrequency(), c.rate);
        ASSERT_TRUE(clip->data());
        EXPECT_TRUE(clip->data()->samples.empty());
        EXPECT_TRUE(clip->UnloadAudioData());
        EXPECT_TRUE(clip->LoadAudioData());
    }
    // Samples made in code stay samples.
    EXPECT_EQ(Clip("made", Constant(100, 0.5f))->data()->samples.size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipDecodeTest,
    ::testing::Values(DecodeCase{"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 1e-3},
                      DecodeCase{"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 0.01},
                      DecodeCase{"mono48k.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 48000, 2e-3},
                      DecodeCase{"mono22k.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 0.01}),
    [](const auto& info) {
        std::string n = info.param.file;
        n.erase(n.find('.'), 1);
        return n;
    });

TEST(ClipLoadTest, BadFilesFailWithTheFileNamedAndNeverCrash) {
    auto dir = TempDir();
    {
        std::ofstream(dir / "garbage.ogg") << "this is not a sound file, only words in a file called .ogg";
        std::ofstream(dir / "empty.wav");
        // A real header cut short in the middle of its data.
        auto whole = dir / "whole.ogg";
        ASSERT_TRUE(WriteSoundFile(whole, Sine(441, 1.0, 0.5f), 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
        std::ifstream in(whole, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(dir / "cut.ogg", std::ios::binary) << bytes.substr(0, 200);
    }
    // Kept for their lengths alone they fail the same way, for the same reasons (an OGG cut short
    // has no length in its header, so it goes to the decoder as before).
    std::map<std::string, std::string> decodeErrors;
    for (bool lengthsOnly : {false, true}) {
        std::optional<LengthsOnlyRun> run;
        if (lengthsOnly) run.emplace();
        for (const char* name : {"missing.ogg", "garbage.ogg", "empty.wav", "cut.ogg"}) {
            SCOPED_TRACE(std::string(name) + (lengthsOnly ? " for its length" : ""));
            LogCapture log;
            auto path = (dir / name).string();
            auto clip = AudioClip::LoadAsync(path);
            EXPECT_EQ(WaitWhileLoading(*clip), AudioDataLoadState::Failed);
            EXPECT_FALSE(clip->LoadAudioData());  // stays refused; no second decode
            EXPECT_FALSE(clip->error().empty());
            EXPECT_TRUE(log.Contains(path)) << log.Text();
            EXPECT_TRUE(log.Contains(clip->error())) << log.Text();
            EXPECT_EQ(clip->samples(), 0);
            EXPECT_FALSE(clip->data());
            if (lengthsOnly)
                EXPECT_EQ(clip->error(), decodeErrors[name]);
            else
                decodeErrors[name] = clip->error();
        }
    }
}

TEST(ClipLoadTest, BadBytesInMemoryFailWithAReason) {
    std::string whole;
    {
        auto path = TempDir() / "whole.ogg";
        ASSERT_TRUE(WriteSoundFile(path, Sine(441, 1.0, 0.5f), 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
        std::ifstream in(path, std::ios::binary);
        whole.assign((std::istreambuf_iterator<char>(in)), {});
    }
    for (const std::string& bytes : {std::string(), std::string("words, not sound"), whole.substr(0, 200)}) {
        SCOPED_TRACE(bytes.size());
        const AudioDecoder::Result r = AudioDecoder::DecodeBytes(bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.data.samples.empty());
    }
}

TEST(ClipLoadTest, WaitForLoadBlocksUntilDoneAndUnloadReturnsToUnloaded) {
    auto path = TempDir() / "tone.wav";
    ASSERT_TRUE(WriteSoundFile(path, Sine(441, 0.5, 0.5f), 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    auto clip = AudioClip::FromFile(path.string(), "tone");
    EXPECT_TRUE(clip->WaitForLoad());
    EXPECT_EQ(clip->samples(), 22050);
    auto held = clip->data();
    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->samples(), 0);
    EXPECT_EQ(held->frames(), 22050);  // whoever still plays them keeps them
    EXPECT_TRUE(clip->WaitForLoad());
    EXPECT_EQ(clip->samples(), 22050);
}

TEST(ClipLoadTest, UnloadingDuringTheDecodeGivesItUpAndAFreshLoadStillWorks) {
    auto path = TempDir() / "long.ogg";
    ASSERT_TRUE(WriteSoundFile(path, Sine(441, 20.0, 0.5f), 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    for (int round = 0; round < 5; ++round) {
        auto clip = AudioClip::FromFile(path.string());
        EXPECT_FALSE(clip->LoadAudioData());
        EXPECT_TRUE(clip->UnloadAudioData());  // given up, queued or mid-decode
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * round));
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);  // the stale decode drops its result
        EXPECT_FALSE(clip->data());
        EXPECT_FALSE(clip->UnloadAudioData());  // nothing left to drop

        EXPECT_FALSE(clip->LoadAudioData());
        ASSERT_EQ(WaitWhileLoading(*clip), AudioDataLoadState::Loaded) << clip->error();
        EXPECT_EQ(clip->samples(), 20 * 44100);
    }
}

TEST(ClipLoadTest, ClipsMadeInCodeAreConvertedAndLoadedAtOnce) {
    auto mono = AudioClip::Create("beep", Sine(441, 1.0, 0.5f, 1, 22050), 1, 22050);
    EXPECT_EQ(mono->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(mono->samples(), 44100);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_FALSE(mono->UnloadAudioData());  // nothing to reload it from

    LogCapture log;
    auto bad = AudioClip::Create("broken", {0.1f, 0.2f}, 0, 44100);
    EXPECT_EQ(bad->loadState(), AudioDataLoadState::Failed);
    EXPECT_TRUE(log.Contains("broken"));
}

}  // namespace
