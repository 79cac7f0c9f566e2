#pragma once
// The properties the content parsers must keep on any input (charts, song descriptions, the
// catalogue, the authored tables, the sound table), shared by the libFuzzer targets and by the
// test that replays their seed corpus. Each check answers "" when the input behaved, or what
// went wrong.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "game/content/DataLuckyWheel.h"
#include "game/content/DataNotification.h"
#include "game/content/DataShopSkin.h"
#include "game/content/chart/Catalogue.h"
#include "game/content/chart/SongDescription.h"
#include "game/content/chart/SongJson.h"
#include "game/core/SoundTable.h"

namespace KestrelFuzz {

inline const std::string FUZZ_FILE = "fuzz.json";

// Every problem names the file it was given.
inline std::string CheckNamed(const Kestrel::Database::ContentProblems& problems, const std::string& file) {
    for (const auto& p : problems)
        if (p.file != file || p.reason.empty())
            return fmt::format("a problem does not name {}: {}", file, p.ToString());
    return {};
}

// The input written to a file of this process's own scratch folder (loaders that read files).
inline std::filesystem::path ScratchFile(std::string_view input, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("kestrel-fuzz-{}", ::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
        .write(input.data(), std::streamsize(input.size()));
    return dir / name;
}

// A chart that reads writes back as a chart that reads to the same text, with every number finite.
inline std::string CheckSongJson(std::string_view input) {
    using Kestrel::Database::SongJson;
    auto result = SongJson::Parse(input, FUZZ_FILE);
    if (auto bad = CheckNamed(result.problems, FUZZ_FILE); !bad.empty()) return bad;
    if (!result) return result.problems.empty() ? "refused without a problem" : "";
    const auto& song = result.chart->song;
    if (!(song.speed >= SongJson::MIN_SPEED && song.speed <= SongJson::MAX_SPEED))
        return fmt::format("speed {} kept", song.speed);
    const std::string written = result.chart->Dump();
    auto again = SongJson::Parse(written, FUZZ_FILE);
    if (!again) return fmt::format("its own dump does not read ({}): {}", again.problems[0].reason, written);
    if (again.chart->Dump() != written) return "the dump changes when read and written again: " + written;
    return {};
}

// A description that reads holds values inside its bounds and a plan that fits its length.
inline std::string CheckSongDescription(std::string_view input) {
    auto result = Kestrel::Database::SongDescription::Parse(input, FUZZ_FILE);
    if (auto bad = CheckNamed(result.problems, FUZZ_FILE); !bad.empty()) return bad;
    if (!result) return result.problems.empty() ? "refused without a problem" : "";
    const auto& d = *result.description;
    if (!(d.tempo >= 40 && d.tempo <= 260 && d.length >= 5 && d.length <= 600))
        return fmt::format("tempo {} or length {} kept", d.tempo, d.length);
    if (d.PlanBars() * d.BarSeconds() + 0.5 > d.length) return "a plan longer than its song kept";
    return {};
}

// A catalogue without any of the files it names loads no song, and names its problems.
inline std::string CheckCatalogue(std::string_view input) {
    const auto file = ScratchFile(input, Kestrel::Database::Catalogue::FILE_NAME);
    const auto cat = Kestrel::Database::Catalogue::Load(file.parent_path());
    if (!cat.songs.empty()) return fmt::format("song \"{}\" kept without its files", cat.songs[0].song);
    for (const auto& p : cat.problems)
        if (p.file.empty() || p.reason.empty()) return "a problem without its file or reason";
    return {};
}

// The authored tables read any text without throwing, and name the file in their problems.
inline std::string CheckTables(std::string_view input) {
    const auto file = ScratchFile(input, "table.json");
    Kestrel::Database::ContentProblems problems;
    Kestrel::DataShopSkin::Load(file, problems);
    Kestrel::DataLuckyWheel::Load(file, problems);
    Kestrel::DataNotification::Load(file, problems);
    return CheckNamed(problems, file.string());
}

// The sound table keeps only paths inside the assets directory, and names the file in its problems.
inline std::string CheckSoundTable(std::string_view input) {
    const auto table = Kestrel::SoundTable::Parse(input, FUZZ_FILE);
    for (const auto& problem : table.problems)
        if (!problem.starts_with(FUZZ_FILE + ": ")) return "a problem does not name the file: " + problem;
    for (const auto& [key, entry] : table.entries)
        for (const auto& path : entry.paths)
            if (std::filesystem::path(path).is_absolute() ||
                (std::filesystem::path("assets") / path).lexically_normal().string().rfind("assets/", 0) != 0)
                return fmt::format("\"{}\" kept the path \"{}\"", key, path);
    return {};
}

}  // namespace KestrelFuzz
