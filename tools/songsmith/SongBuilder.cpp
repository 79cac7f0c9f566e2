/*
 * Turns a song description into chart files and audio tracks. Build loads and composes once, then
 * the charts and the audio are both made from that same Composition, so they share one timing.
 * Only a description that fails to load stops the run early; later problems are collected and the
 * remaining files are still attempted.
 */
#include "tools/songsmith/SongBuilder.h"

#include <fstream>

#include <fmt/format.h>

#include "game/content/chart/SongDescription.h"
#include "game/content/chart/SongJson.h"
#include "tools/songsmith/AudioFile.h"
#include "tools/songsmith/ChartMaker.h"
#include "tools/songsmith/Composer.h"
#include "tools/songsmith/Instrumental.h"
#include "tools/songsmith/Mastering.h"
#include "tools/songsmith/Vocals.h"

namespace Kestrel::Songsmith {

using Database::ContentProblems;
using Database::Difficult;

std::string SongBuilder::ChartFile(Difficult diff) {
    switch (diff) {
        case Difficult::EASY:
            return "easy.json";
        case Difficult::NORMAL:
            return "normal.json";
        default:
            return "hard.json";
    }
}

// Ordered easy, normal, hard, because Build indexes the array by the numeric value of the
// difficulty.
std::array<Database::Song, 3> SongBuilder::Charts(const Composition& song) {
    return {ChartMaker::Make(song, Difficult::EASY), ChartMaker::Make(song, Difficult::NORMAL),
            ChartMaker::Make(song, Difficult::HARD)};
}

SongBuilder::Rendered SongBuilder::Render(const Composition& song) {
    Rendered out{Instrumental::Render(song), Vocals::Render(song)};
    Mastering::Master(out.instrumental.left, out.instrumental.right, INSTRUMENTAL_RMS_DB, CEILING_DB);
    // An empty right channel tells Master to treat the vocals as mono.
    std::vector<float> none;
    Mastering::Master(out.vocals, none, VOCAL_RMS_DB, CEILING_DB);
    return out;
}

namespace {

// Returns an empty string on success, else the error text. Writing to a temporary file and
// renaming it means a failed write leaves an existing file at `path` as it was.
std::string WriteText(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // In the same directory as the target, so the rename does not have to cross file systems.
    const auto temp = path.parent_path() / ("." + path.filename().string() + ".tmp");
    {
        // The scope closes the stream before the rename. If the directory could not be created,
        // opening fails here and the flush check reports it.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return fmt::format("cannot write {}", path.string());
    }
    std::filesystem::rename(temp, path, ec);
    return ec ? fmt::format("cannot move {} into place: {}", path.string(), ec.message()) : "";
}

}  // namespace

ContentProblems SongBuilder::Build(const std::filesystem::path& descriptionPath,
                                   const std::filesystem::path& outDir, Options options) {
    auto description = Database::SongDescription::Load(descriptionPath);
    if (!description) return description.problems;
    const Composition song = Composer::Compose(*description.description);
    ContentProblems problems;
    if (options.charts) {
        const auto charts = Charts(song);
        for (Difficult diff : Database::ALL_DIFFICULTIES) {
            const auto path = outDir / ChartFile(diff);
            // Relies on the difficulties counting from 0 in the order Charts returns.
            Database::SongJson json{charts[size_t(diff)]};
            // What we write must pass the same checks the game's loader makes.
            for (auto& p : Database::SongJson::Validate(json.song, song.description.length * 1000.0, 0,
                                                        path.string())) {
                // A validation problem is reported but does not keep the chart from being written.
                problems.push_back(p);
            }
            if (auto error = WriteText(path, json.Dump()); !error.empty())
                problems.push_back({path.string(), error});
        }
    }
    if (options.audio) {
        const auto rendered = Render(song);
        const auto songPath = outDir / INSTRUMENTAL_FILE;
        if (auto error = AudioFile::WriteOgg(songPath, rendered.instrumental.left,
                                             rendered.instrumental.right, SAMPLE_RATE);
            !error.empty()) {
            problems.push_back({songPath.string(), error});
        }
        const auto voicePath = outDir / VOCAL_FILE;
        if (auto error = AudioFile::WriteOgg(voicePath, rendered.vocals, {}, SAMPLE_RATE); !error.empty()) {
            problems.push_back({voicePath.string(), error});
        }
    }
    return problems;
}

}  // namespace Kestrel::Songsmith
