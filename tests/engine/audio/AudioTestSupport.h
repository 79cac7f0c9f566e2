#pragma once
// Signals, sound files and frame stepping shared by the audio tests.
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/FrameClock.h"

namespace AudioTest {

inline std::vector<float> Sine(double hz, double seconds, float amplitude, int channels = 2,
                               int rate = 44100) {
    // Rounded, since the product may land just under a whole number and would lose a frame if it
    // were cut off.
    int64_t frames = int64_t(std::llround(seconds * rate));
    std::vector<float> out(size_t(frames) * channels);
    for (int64_t i = 0; i < frames; ++i) {
        float v = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / rate));
        for (int c = 0; c < channels; ++c) out[size_t(i) * channels + c] = v;
    }
    return out;
}

// Never zero, and every sample says where in the clip it is: silence and resume points show exactly.
inline std::vector<float> Saw(int64_t frames) {
    std::vector<float> out(size_t(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        // Climbs from 0.25 to just under 0.75 and starts again after 4410 frames, so positions
        // 4410 apart share a value. Frame 4000 is about 0.7035.
        float v = 0.25f + 0.5f * float(i % 4410) / 4410.0f;
        out[size_t(i) * 2] = v;
        out[size_t(i) * 2 + 1] = -v;
    }
    return out;
}

inline std::vector<float> Constant(int64_t frames, float value) {
    return std::vector<float>(size_t(frames) * 2, value);
}

// Takes a count of samples, not frames, and gives 0 for an empty range.
inline double Rms(const float* samples, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0.0;
}
inline double Rms(const std::vector<float>& v) {
    return Rms(v.data(), v.size());
}

// The test program's own folder of sound files, removed when the program ends (a long-track
// test writes tens of megabytes; left behind, every run added them to the machine's /tmp).
class ProgramTempRoot {
public:
    ProgramTempRoot()
        : root(std::filesystem::temp_directory_path() / ("kestrel_audio_" + std::to_string(::getpid()))) {}
    ~ProgramTempRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    const std::filesystem::path root;
};

// A folder for the running test's files, inside the program's temporary folder.
inline std::filesystem::path TempDir() {
    static ProgramTempRoot program;
    auto dir = program.root / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    return dir;
}

inline bool WriteSoundFile(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                           int rate, int format) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    sf_count_t frames = sf_count_t(samples.size() / size_t(channels));
    bool ok = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    return ok;
}

struct SoundFile {
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
};

inline SoundFile ReadSoundFile(const std::filesystem::path& path) {
    SoundFile out;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return out;
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.frames = info.frames;
    out.samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(f, out.samples.data(), info.frames);
    sf_close(f);
    return out;
}

// Gives up after 20000 sleeps of 1 ms and then returns Loading, so callers must check the result.
inline Engine::AudioDataLoadState WaitWhileLoading(const Engine::AudioClip& clip) {
    for (int i = 0; i < 20000 && clip.loadState() == Engine::AudioDataLoadState::Loading; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return clip.loadState();
}

inline std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, const std::vector<float>& stereo) {
    return Engine::AudioClip::Create(name, stereo, 2, 44100);
}

// A mixer driven as the frame loop drives it: the elapsed time is mixed first, then game code
// runs, then the frame's commands are committed.
struct Rig {
    // Declared before the device, which is built on it.
    Engine::Mixer mixer;
    Engine::NullAudioDevice device{mixer};
    Engine::FixedStepClock clock{60};

    int frame = 0;

    // The output sample at which frame n of a 60 fps fixed clock ends (and its commands apply).
    static int64_t S(int n) { return (int64_t(n) * 1'000'000'000 / 60) * 44100 / 1'000'000'000; }

    void Frame(int64_t deltaNs, const std::function<void()>& game = {}) {
        ++frame;
        // Mixing comes first, so a command given in frame n is first heard at sample S(n), in the
        // block of frame n + 1.
        device.AdvanceNanoseconds(deltaNs);
        if (game) game();
        mixer.Commit();
    }
    void Frame(const std::function<void()>& game = {}) { Frame(clock.NextDeltaNs(), game); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

}  // namespace AudioTest
