#pragma once
// Turns sound files and raw sample buffers into the mixer's format (44.1 kHz interleaved stereo
// float): libsndfile reads OGG Vorbis, WAV and FLAC; other rates go through a windowed-sinc
// resampler; mono is doubled to both sides and extra channels fold into left and right.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipData.h"

namespace Engine {

class AudioDecoder {
public:
    struct Result {
        bool ok = false;
        std::string error;  // why it failed, or a warning about a damaged tail when ok
        AudioClipData data;
        int channels = 0;   // of the file
        int frequency = 0;  // of the file
    };

    struct Probe {
        bool opened = false;            // the file exists and its header reads
        std::optional<double> seconds;  // its length, when its header or last page tells it
        std::optional<int64_t> frames;  // the same in the file's own frames
        int channels = 0;               // of the file
        int frequency = 0;              // of the file
        std::string error;              // why it did not open
    };

    // Reads only what tells the file's length (no decoding): a millisecond, not a decode. An OGG
    // file cut short has no last page and so no length.
    static Probe ProbeFile(const std::string& path);
    // The same for a whole file's bytes in memory.
    static Probe ProbeBytes(std::string_view bytes);
    // Reads a whole file. `cancel`, when set, is checked between blocks.
    static Result DecodeFile(const std::string& path, const std::atomic<bool>* cancel = nullptr);
    // The same for a whole file's bytes already in memory (read where reading is cheap).
    static Result DecodeBytes(std::string_view bytes, const std::atomic<bool>* cancel = nullptr);
    // Frames that `frames` of a file at `frequency` Hz make in the mixer's format, as
    // ToMixerFormat gives them.
    static int64_t MixerFrames(int64_t frames, int frequency);
    // Converts interleaved samples with `channels` channels at `frequency` Hz.
    static std::vector<float> ToMixerFormat(const float* samples, int64_t frames, int channels,
                                            int frequency);
};

}  // namespace Engine
