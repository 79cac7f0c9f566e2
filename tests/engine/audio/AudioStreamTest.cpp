// A long track plays from its file a few seconds at a time: what its voice hears, from the start
// or after any seek, is what a whole decode holds, and its memory does not grow with its length.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioStream.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Engine {
namespace {

using AudioTest::TempDir;
using AudioTest::WriteSoundFile;

// Every frame differs from its neighbours, so a frame read from the wrong place shows.
std::vector<float> Ramp(int64_t frames, int channels) {
    std::vector<float> out(size_t(frames) * channels);
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[size_t(i) * channels + c] = float((i * 7 + c * 3) % 2001) / 2001.0f - 0.5f;
    return out;
}

struct Format {
    const char* name;
    int channels, rate, format;
};

class StreamFormatTest : public ::testing::TestWithParam<Format> {};

TEST_P(StreamFormatTest, ReadsWhatAWholeDecodeHoldsFromTheStartAndAfterSeeks) {
    const Format f = GetParam();
    const auto path = TempDir() / (std::string(f.name) + ".snd");
    // 40 s: several rings' worth, so the window moves and wraps.
    ASSERT_TRUE(WriteSoundFile(path, Ramp(int64_t(f.rate) * 40, f.channels), f.channels, f.rate, f.format));
    const AudioDecoder::Result whole = AudioDecoder::DecodeFile(path.string());
    ASSERT_TRUE(whole.ok) << whole.error;
    std::string error;
    auto stream = AudioStream::Open(path.string(), error);
    ASSERT_NE(stream, nullptr) << error;
    EXPECT_EQ(stream->frames(), whole.data.frames());

    std::vector<float> block(1024 * 2);
    auto expectSame = [&](int64_t position, int count) {
        const int got = stream->Read(position, block.data(), count, true);
        const int64_t real = std::clamp<int64_t>(stream->frames() - position, 0, count);
        ASSERT_EQ(got, real) << "at " << position;
        for (int64_t i = 0; i < count; ++i)
            for (int c = 0; c < 2; ++c) {
                const float expected = i < real ? whole.data.samples[size_t(position + i) * 2 + c] : 0.0f;
                ASSERT_EQ(block[size_t(i) * 2 + c], expected) << "frame " << position + i;
            }
    };
    // Straight through, as a voice plays it.
    for (int64_t at = 0; at < stream->frames(); at += 1024) expectSame(at, 1024);
    // Seeks back, forward, within the window, out of it, and past the end.
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) {
        const int64_t at = int64_t(random() % uint64_t(stream->frames()));
        expectSame(at, 1024);
        expectSame(at + 1024, 700);
    }
    expectSame(stream->frames() - 100, 1024);
    EXPECT_TRUE(stream->error().empty());

    // From the file's bytes in memory (the browser's way) it reads the same.
    std::ifstream in(path, std::ios::binary);
    stream = AudioStream::OpenBytes(std::string(std::istreambuf_iterator<char>(in), {}), error);
    ASSERT_NE(stream, nullptr) << error;
    for (int64_t at : {int64_t(0), stream->frames() / 2, int64_t(1000)}) expectSame(at, 1024);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamFormatTest,
                         ::testing::Values(Format{"stereo44k", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
                                           Format{"mono48kflac", 1, 48000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                           Format{"quad22k", 4, 22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioStream, ASoundCardsReadNeverWaitsAndCatchesUpAfterASeek) {
    const auto path = TempDir() / "long.wav";
    ASSERT_TRUE(WriteSoundFile(path, Ramp(44100 * 30, 2), 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    std::string error;
    auto stream = AudioStream::Open(path.string(), error);
    ASSERT_NE(stream, nullptr) << error;
    std::vector<float> block(512 * 2, 1.0f);
    // Far from what was decoded: silence now, the frames themselves a moment later.
    const int64_t far = 44100 * 25;
    int got = stream->Read(far, block.data(), 512, false);
    for (int i = 0; i < 512 * 2 && got == 0; ++i) ASSERT_EQ(block[size_t(i)], 0.0f);
    for (int tries = 0; tries < 2000 && got < 512; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        got = stream->Read(far, block.data(), 512, false);
    }
    EXPECT_EQ(got, 512);
    EXPECT_EQ(block[0], Ramp(far + 1, 2)[size_t(far) * 2]);
}

TEST(AudioStream, AFileThatIsNotSoundOrHasNoLengthDoesNotOpen) {
    const auto path = TempDir() / "text.ogg";
    { std::ofstream(path) << "not sound"; }
    std::string error;
    EXPECT_EQ(AudioStream::Open(path.string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AudioStream::Open((TempDir() / "missing.wav").string(), error), nullptr);
}

// A track over the long-track length: 8 kHz mono keeps the file small.
std::filesystem::path LongTrack(const std::string& name) {
    const auto path = TempDir() / (name + ".wav");
    const int64_t frames = int64_t(8000 * (AudioClip::kLongTrackSeconds + 20));
    EXPECT_TRUE(WriteSoundFile(path, Ramp(frames, 1), 1, 8000, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    return path;
}

TEST(AudioStream, ALongTrackLoadsAsAStreamAndPlaysThroughTheMixerAsIfDecoded) {
    const auto path = LongTrack("long_song");
    auto clip = AudioClip::FromFile(path.string());
    clip->LoadAudioData();
    ASSERT_EQ(AudioTest::WaitWhileLoading(*clip), AudioDataLoadState::Loaded) << clip->error();
    const auto data = clip->data();
    ASSERT_NE(data->stream, nullptr);
    EXPECT_TRUE(data->samples.empty());
    EXPECT_NEAR(clip->length(), AudioClip::kLongTrackSeconds + 20, 0.01);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sourceFrequency(), 8000);

    const AudioDecoder::Result whole = AudioDecoder::DecodeFile(path.string());
    ASSERT_TRUE(whole.ok);
    Mixer mixer;
    NullAudioDevice device(mixer);  // offline: waits for what is not decoded yet
    const int source = mixer.CreateSource();
    auto heard = [&](int64_t from, int frames) {
        mixer.Seek(source, from);
        mixer.Commit();
        std::vector<float> out(size_t(frames) * 2);
        mixer.Render(out.data(), frames);
        return out;
    };
    auto expected = [&](int64_t from, int frames) {
        return std::vector<float>(whole.data.samples.begin() + from * 2,
                                  whole.data.samples.begin() + (from + frames) * 2);
    };
    mixer.Play(source, data, 0, false);
    mixer.Commit();
    std::vector<float> first(4096 * 2);
    mixer.Render(first.data(), 4096);
    // Under the limiter's threshold the mix is the samples themselves.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_NEAR(first[i], whole.data.samples[i], 1e-6f) << i;
    const int64_t late = clip->samples() - 44100 * 5;
    const auto a = heard(late, 2048), b = expected(late, 2048);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-6f) << i;
    EXPECT_EQ(mixer.Position(source), late + 2048);
    const auto c = heard(44100, 2048), d = expected(44100, 2048);
    for (size_t i = 0; i < c.size(); ++i) ASSERT_NEAR(c[i], d[i], 1e-6f) << i;
    mixer.Stop(source);
    mixer.Commit();
}

TEST(AudioStream, ALongTrackIsRefusedAtAnotherRateWithItsLengthSaid) {
    auto clip = AudioClip::StretchedFromFile(LongTrack("long_practice").string(), 0.75);
    clip->LoadAudioData();
    ASSERT_EQ(AudioTest::WaitWhileLoading(*clip), AudioDataLoadState::Failed);
    EXPECT_EQ(clip->error(), "the track lasts 3:20; one over 3:00 plays only at its own speed");
    EXPECT_EQ(AudioClip::FormatLength(3723.4), "1:02:03");
}

}  // namespace
}  // namespace Engine
