#pragma once
// Song folders written by hand for the tests: a small step chart and a WAV of silence to go
// with it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace Kestrel::Testing {

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A mono 16-bit WAV of silence, as long as asked.
inline void WriteSilentWav(const std::filesystem::path& file, double seconds) {
    const uint32_t rate = 8000, frames = uint32_t(seconds * rate), bytes = frames * 2;
    std::string out = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += char(v & 0xff);
        out += char(v >> 8);
    };
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out += "data";
    u32(bytes);
    out += std::string(bytes, '\0');
    WriteText(file, out);
}

// Two dance-single charts at 120 BPM, beat 0 half a second into the music: Easy (five notes, a
// hold at 2.5 s) and Hard (twelve notes, the last at 4 s).
inline std::string StepChart(const std::string& title, const std::string& music) {
    return "#TITLE:" + title + ";\n#MUSIC:" + music +
           ";\n#OFFSET:-0.5;\n#BPMS:0=120;\n"
           "#NOTES:dance-single::Easy:2::\n1000\n0100\n0010\n0001\n,\n2000\n0000\n3000\n0000\n;\n"
           "#NOTES:dance-single::Hard:7::\n1100\n0110\n0011\n1001\n,\n1000\n0100\n0010\n0001\n;\n";
}

// A song folder of the player's: the chart above beside six seconds of audio.
inline void WriteStepSong(const std::filesystem::path& folder, const std::string& title) {
    WriteText(folder / "chart.sm", StepChart(title, "music.wav"));
    WriteSilentWav(folder / "music.wav", 6.0);
}

}  // namespace Kestrel::Testing
