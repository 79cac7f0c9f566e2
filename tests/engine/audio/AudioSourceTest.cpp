/*
 * Runs audio sources and the listener inside an Application and checks both the positions they
 * report and the samples written to a WAV. The fixture starts AudioSystem headless, so running
 * frames is what renders audio and no sound card is needed. Clips decode on a worker, so tests
 * step frames or wait for loading to end before they expect sound. The two device tests at the end
 * do without the fixture: one lets SDL's dummy driver pull from a Mixer, the other names a driver
 * that does not exist and expects the silent device instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace Engine;
using namespace AudioTest;

namespace {

// Loads a clip the way the game's music player does: ask each frame until the data is in.
class LoadThenPlay : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
    int refusals = 0;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        while (!clip->LoadAudioData()) {
            ++refusals;
            // Giving the frame back is what lets the loop in the test go on; without it this
            // coroutine would spin on the main thread until the decode ended.
            co_await WaitForEndOfFrame{};
        }
        source->SetClip(clip);
        source->Play();
    }
};

// Returns what the command printed to stdout, or an empty string when popen fails. The exit status
// is dropped, and stderr is seen only if the command redirects it with 2>&1.
std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// A value of `sox FILE -n stat`, whose lines read "Field name:   value".
double SoxStat(const std::string& text, const std::string& field) {
    size_t at = text.find(field + ":");
    if (at == std::string::npos) return -1.0;
    // Skips the name and its colon; strtod then passes over the padding, so "Length (seconds):
    // 5.5" gives 5.5. A field that is missing yields -1, which no length or RMS can equal.
    return std::strtod(text.c_str() + at + field.size() + 1, nullptr);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        wav = (TempDir() / "heard.wav").string();
        AudioSettings settings;
        settings.headless = true;
        settings.outputWav = wav;
        ASSERT_TRUE(AudioSystem::Start(*appOwner, settings));
        ASSERT_NE(AudioSystem::nullDevice(), nullptr);
    }
    void TearDown() override {
        appOwner.reset();  // the scene's sources go first, as at the end of a run
        AudioSystem::Shutdown();
    }

    std::unique_ptr<Application> appOwner = std::make_unique<Application>();
    // Bound to *appOwner, so it has to be declared after it, and it dangles once TearDown resets
    // the owner.
    Application& app = *appOwner;
    std::string wav;
};

TEST_F(AudioSourceTest, AFiveSecondSongPlayedHeadlessIsInTheWavAtItsLengthAndLoudness) {
    auto song = TempDir() / "song.ogg";
    ASSERT_TRUE(WriteSoundFile(song, Sine(440, 5.0, 0.5f), 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    auto* go = GameObject::Create("music");
    auto* source = go->AddComponent<AudioSource>();
    auto* loader = go->AddComponent<LoadThenPlay>();
    loader->clip = AudioClip::FromFile(song.string());
    loader->source = source;
    // Frames go by while the worker decodes; each frame is 1/60 s of the run's audio all the same.
    for (int i = 0; i < 10000 && !source->isPlaying(); ++i) {
        app.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(source->isPlaying()) << ToString(loader->clip->loadState()) << " " << loader->refusals;
    EXPECT_GE(loader->refusals, 1);  // the first ask is always "not yet"
    app.RunSeconds(4.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 4.0, 1.0 / 60);
    app.RunSeconds(1.5);
    EXPECT_FALSE(source->isPlaying());
    int64_t rendered = AudioSystem::nullDevice()->framesRendered();
    EXPECT_EQ(rendered, app.TimeData().unscaledNs * 44100 / 1'000'000'000);
    // The WAV is read back only after Shutdown. TearDown calls Shutdown again, so a second call
    // has to be harmless.
    AudioSystem::Shutdown();

    SoundFile heard = ReadSoundFile(wav);
    ASSERT_EQ(heard.rate, 44100);
    ASSERT_EQ(heard.channels, 2);
    EXPECT_EQ(heard.frames, rendered);
    // The song is found by its first and last nonzero left sample, since the frames spent waiting
    // for the decode put silence before it and the extra half second leaves silence after it.
    int64_t first = -1, last = -1;
    for (int64_t i = 0; i < heard.frames; ++i) {
        if (heard.samples[size_t(i) * 2] == 0.0f) continue;
        if (first < 0) first = i;
        last = i;
    }
    EXPECT_NEAR(double(last + 1 - first), 5.0 * 44100, 2.0);  // the sine's own zero crossings at the edges
    double rms = Rms(heard.samples.data() + first * 2, size_t(last + 1 - first) * 2);
    // A sine of peak A has an RMS of A / sqrt(2), here 0.3536. The sample count is twice the frame
    // count because both channels hold the same sine.
    EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.005);

    // What a person would check with sox.
    std::string stat = RunCommand("sox '" + wav + "' -n stat 2>&1");
    if (stat.find("Length") == std::string::npos) GTEST_SKIP() << "sox not available";
    EXPECT_NEAR(SoxStat(stat, "Length (seconds)"), double(rendered) / 44100, 1e-4);
    // sox averages over the whole file, silence included, so the RMS shrinks by sqrt(song frames /
    // all frames). A 5.6 s run would have 246960 frames, a factor of 0.945 and an expected 0.334.
    EXPECT_NEAR(SoxStat(stat, "RMS     amplitude"), rms * std::sqrt(5.0 * 44100 / double(rendered)), 0.005);
}

TEST_F(AudioSourceTest, ASourcePlaysOnEnableStopsOnDisableAndFreesItsVoiceWhenDestroyed) {
    auto clip = Clip("loop", Constant(44100, 0.2f));
    auto* go = GameObject::Create("bgm");
    // Inactive while it is set up, so playOnAwake cannot fire before the clip and the loop flag
    // are in place.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = true;
    source->SetLoop(true);
    source->SetClip(clip);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    app.RunFrames(90);
    EXPECT_TRUE(source->isPlaying());  // looping past its end
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    go->SetActive(true);
    app.RunFrames(2);
    Object::Destroy(go);
    app.RunFrames(3);
    // The freed source's voice was stopped: what is heard now is silence.
    std::vector<float> spectrum(128);
    AudioListener::GetSpectrumData(spectrum);
    for (float v : spectrum) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioSourceTest, TheListenerHearsTheSpectrumAndPausesEverything) {
    auto* source = GameObject::Create("tone")->AddComponent<AudioSource>();
    // Width of one of 128 bands, about 172.27 Hz. Ten times that makes ten whole cycles in 256
    // samples, so the tone sits in the middle of band 10 and reads its full amplitude.
    const double bandHz = 44100.0 / 256;
    source->SetClip(Clip("tone", Sine(10 * bandHz, 2.0, 0.5f)));
    source->Play();
    app.RunFrames(5);
    std::vector<float> bands(128);
    AudioListener::GetSpectrumData(bands.data(), 128, 0);
    EXPECT_EQ(std::max_element(bands.begin(), bands.end()) - bands.begin(), 10);
    EXPECT_NEAR(bands[10], 0.5f, 0.01f);

    AudioListener::SetVolume(0.5f);
    app.RunFrames(3);
    AudioListener::GetSpectrumData(bands.data(), 128, 1);
    EXPECT_NEAR(bands[10], 0.25f, 0.01f);

    // A full-screen advert: silence, and the tone waits where it was.
    AudioListener::SetPause(true);
    app.RunFrames(2);
    int64_t held = source->timeSamples();
    app.RunFrames(30);
    EXPECT_EQ(source->timeSamples(), held);
    AudioListener::GetSpectrumData(bands.data(), 128, 0);
    EXPECT_EQ(*std::max_element(bands.begin(), bands.end()), 0.0f);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
    app.RunFrames(2);
    EXPECT_GT(source->timeSamples(), held);

    LogCapture log;
    // Filled with ones so that the zeros found afterwards prove that the refused call cleared the
    // output.
    std::vector<float> odd(100, 1.0f);
    AudioListener::GetSpectrumData(odd);
    EXPECT_EQ(*std::max_element(odd.begin(), odd.end()), 0.0f);
    EXPECT_TRUE(log.Contains("100 bands"));
}

TEST_F(AudioSourceTest, PlayingAClipThatFailedPlaysNothingAndOneStillDecodingStartsOnceDecoded) {
    auto* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
    auto missing = AudioClip::LoadAsync((TempDir() / "nowhere.ogg").string());
    WaitWhileLoading(*missing);
    source->SetClip(missing);
    source->Play();
    source->PlayOneShot(missing);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playback().isPlayDeferred());

    auto path = TempDir() / "late.wav";
    ASSERT_TRUE(WriteSoundFile(path, Sine(440, 0.5, 0.5f), 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    // The counter is shared by all clips, so only its change from here on tells whether this test
    // blocked.
    const uint64_t waits = AudioClip::BlockingWaits();
    // Nothing blocks: the play is remembered and starts in the first frame after the decode.
    auto late = AudioClip::FromFile(path.string());
    source->SetClip(late);
    source->Play();
    // No frame has run since Play, and a remembered play starts only within a frame, so it is
    // still pending here even if the worker is already done.
    EXPECT_TRUE(source->playback().isPlayDeferred());
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(WaitWhileLoading(*late), AudioDataLoadState::Loaded);
    app.RunFrame();
    EXPECT_FALSE(source->playback().isPlayDeferred());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioClip::BlockingWaits(), waits);

    // A stop before the decode ends calls the play off, one-shots included; so does a pause.
    source->Stop();
    auto again = AudioClip::FromFile(path.string());
    source->SetClip(again);
    source->Play();
    source->PlayOneShot(again);
    source->Stop();
    ASSERT_EQ(WaitWhileLoading(*again), AudioDataLoadState::Loaded);
    app.RunFrame();
    EXPECT_FALSE(source->isPlaying());

    // A one-shot of a clip still decoding sounds once it has.
    auto shot = AudioClip::FromFile(path.string());
    source->PlayOneShot(shot);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(WaitWhileLoading(*shot), AudioDataLoadState::Loaded);
    app.RunFrame();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioClip::BlockingWaits(), waits);
}

TEST(AudioDeviceTest, SdlDevicePullsFromTheMixerOnItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.Open(512));
    AudioPlayback p(mixer);
    p.SetClip(Clip("tone", Sine(440, 10.0, 0.5f)));
    p.Play();
    mixer.Commit();
    // This thread never renders, so a moving position proves that the device's thread did. The 10
    // s tone outlasts the wait of about 5 s.
    for (int i = 0; i < 5000 && p.timeSamples() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(p.timeSamples(), 0);
    EXPECT_GT(mixer.FramesMixed(), 0);
    device.Close();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDeviceTest, NoSoundCardFallsBackToTheSilentDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Application app;
    LogCapture log;
    AudioSettings settings;
    // Start reports the failure through its result yet leaves a null device behind, so frames go
    // on consuming audio: 60 of them make exactly 44100 samples.
    EXPECT_FALSE(AudioSystem::Start(app, settings));
    ASSERT_NE(AudioSystem::nullDevice(), nullptr);
    EXPECT_TRUE(log.Contains("cannot"));
    app.RunFrames(60);
    EXPECT_EQ(AudioSystem::nullDevice()->framesRendered(), 44100);
    AudioSystem::Shutdown();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
