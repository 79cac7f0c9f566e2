#pragma once
// Reading and writing the tool's audio through libsndfile. Writes go to a temporary file that is
// renamed into place, so a reader (or a second build running at once) never sees half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kestrel::Songsmith {

struct AudioData {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    std::vector<float> samples;  // interleaved

    double Seconds() const { return sampleRate ? double(frames) / sampleRate : 0.0; }
};

struct AudioStats {
    double seconds = 0;
    double peakDb = -240;
    double rmsDb = -240;
};

class AudioFile {
public:
    // Writes OGG Vorbis; `right` empty means mono. Returns an error text, empty on success.
    static std::string WriteOgg(const std::filesystem::path& path, const std::vector<float>& left,
                                const std::vector<float>& right, int sampleRate, double quality = 0.45);
    // Decodes a whole file; on failure returns nothing and sets `error`.
    static std::optional<AudioData> Read(const std::filesystem::path& path, std::string& error);
    // Reads only the header: rate, channels, frames (samples stay empty).
    static std::optional<AudioData> Probe(const std::filesystem::path& path, std::string& error);
    static AudioStats Stats(const AudioData& data);
};

}  // namespace Kestrel::Songsmith
