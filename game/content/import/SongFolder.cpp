/*
 * Turns a folder into a playable song, or into a list of reasons why it is none. Read lists the
 * folder once and looks for song.json, then step charts, then .osu files; the first form found
 * decides. song.json goes through ReadOwnForm, which needs all three charts, while other forms are
 * parsed into an ImportedSong and go through FromCharts, which converts the charts that fit the
 * music. Both get the audio from FindAudio before they check a chart, because that check needs the
 * track's length. Problems gather in the result along the way, also when a song comes out.
 */
#include "game/content/import/SongFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioDecoder.h"
#include "engine/platform/FileText.h"
#include "game/content/chart/ChartAuthoring.h"
#include "game/content/chart/SongJson.h"
#include "game/content/import/ChartConversion.h"
#include "game/content/import/ManiaChartReader.h"
#include "game/content/import/OwnSongManifest.h"
#include "game/content/import/SongFolderPath.h"
#include "game/content/import/StepChartReader.h"

namespace Kestrel::Import {

namespace fs = std::filesystem;
using Database::ContentProblems;
using Database::Difficult;

namespace {

// Lower case and with the dot, because IsAudioFile compares them exactly with what
// SongFolderPath::Extension returns: "Song.OGG" gives ".ogg" and matches.
constexpr std::array<const char*, 5> AUDIO_EXTENSIONS = {".ogg", ".oga", ".wav", ".flac", ".mp3"};

// The regular files of the folder (not below it), by name.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // An error ends the loop without a throw: a folder that cannot be listed gives an empty list,
    // one that fails midway gives what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SongFolderPath::Inside(folder, it->path())) files.push_back(it->path());
    // A directory is listed in no fixed order, and callers take the first match as their pick;
    // sorting keeps that pick the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadText(const fs::path& file, ContentProblems& problems) {
    std::string error;
    auto text = Engine::FileText::Read(file, error);
    // The problem is added here, so a caller only has to stop or skip when nothing comes back.
    if (!text) problems.push_back({file.string(), "cannot be read: " + error});
    return text;
}

// The audio file of the song and its length, or nothing after naming why it cannot play.
struct Audio {
    fs::path file;
    double seconds = 0;
};
std::optional<Audio> FindAudio(const fs::path& folder, const std::string& named, const std::string& chartFile,
                               int line, const std::vector<fs::path>& files, ContentProblems& problems) {
    fs::path file;
    // The folder's own audio file stands in for a name that is missing or finds nothing, as
    // players of these formats expect (songs are renamed after their charts are written).
    const auto inFolder = std::find_if(files.begin(), files.end(), SongFolder::IsAudioFile);
    // Say the chart names "old.ogg" and the folder holds only "new.ogg": Resolve finds nothing,
    // new.ogg is played, and a problem at the chart's line says so. When the chart gives no name
    // at all, the same file is taken without a problem.
    if (!named.empty()) {
        std::string why;
        auto resolved = SongFolderPath::Resolve(folder, named, why);
        if (resolved) {
            file = *resolved;
        } else if (inFolder != files.end()) {
            file = *inFolder;
            problems.push_back({chartFile,
                                fmt::format("the audio file {}; playing '{}' from the folder instead", why,
                                            file.filename().string()),
                                line});
        } else {
            problems.push_back({chartFile, "the audio file " + why, line});
            return std::nullopt;
        }
    } else if (inFolder != files.end()) {
        file = *inFolder;
    } else {
        problems.push_back(
            {chartFile, "names no audio file and the folder holds none (OGG, WAV, FLAC or MP3)", line});
        return std::nullopt;
    }
    // The extension alone proves nothing, so the file is opened here, before any chart is
    // converted. The probe also yields the length the charts are measured against.
    const Engine::AudioDecoder::Probe probe = Engine::AudioDecoder::ProbeFile(file.string());
    if (!probe.opened) {
        problems.push_back({file.string(), "cannot be played: " + probe.error});
        return std::nullopt;
    }
    // Callers turn this length into milliseconds and hold the charts against it, so it must be
    // known and above zero.
    if (!probe.seconds || *probe.seconds <= 0) {
        problems.push_back({file.string(), "has no length (the file is cut short)"});
        return std::nullopt;
    }
    return Audio{file, *probe.seconds};
}

// The folder's own name, also when it is given as "song/", "." or "..".
std::string FolderNameOf(const fs::path& folder) {
    std::error_code ec;
    // canonical resolves "." and ".." to a real path that ends in a name. When it fails, the path
    // is only tidied as text: "/songs/abc/" then keeps its last slash and has no file name, so
    // parent_path drops the slash and "abc" remains.
    fs::path real = fs::canonical(folder, ec);
    if (ec) real = fs::absolute(folder, ec).lexically_normal();
    if (!real.has_filename()) real = real.parent_path();
    return real.filename().string();
}

// The folder's name comes back unchecked, so the caller has to run TitleProblem on the result:
// that name may be too long for a title as well.
std::string TitleOf(const std::string& fromChart, const fs::path& folder) {
    if (!OwnSongManifest::TitleProblem(fromChart)) return fromChart;
    return FolderNameOf(folder);
}

// `imported` is taken by value because it is used up here: its problems are moved out and its list
// of charts is edited in place. `chartFile` is the file that problems of the whole song are
// reported against.
SongFolderResult FromCharts(const fs::path& folder, ImportedSong imported, const fs::path& chartFile,
                            const std::vector<fs::path>& files, const SpeedTable& speeds) {
    SongFolderResult result;
    result.problems = std::move(imported.problems);
    auto audio =
        FindAudio(folder, imported.audioFile, chartFile.string(), imported.audioLine, files, result.problems);
    if (!audio) return result;
    // Seconds become milliseconds: a track of 95.5 s passes 95500. The check for an empty list has
    // to stay between this call and ChooseDifficulties, whose picks are dereferenced without a
    // test.
    ChartConversion::FitToMusic(imported.charts, audio->seconds * 1000.0, result.problems);
    if (imported.charts.empty()) {
        result.problems.push_back({chartFile.string(), "no chart can be played, so the song is left out"});
        return result;
    }
    OwnSong song;
    song.title = TitleOf(imported.title, folder);
    if (auto why = OwnSongManifest::TitleProblem(song.title)) {
        result.problems.push_back({chartFile.string(), *why + "; the folder's name cannot stand in for it"});
        return result;
    }
    song.artist = imported.artist;
    // This title is optional, so one that is empty or unfit is dropped without a problem and the
    // field stays empty.
    if (!OwnSongManifest::TitleProblem(imported.titleTranslit)) song.titleTranslit = imported.titleTranslit;
    song.artistTranslit = imported.artistTranslit;
    // Taken after the fallback, so it is the folder's name when the chart's title was unfit.
    // SongImporter compares it, along with the artist and the audio, to recognise a song it
    // imported before.
    song.importedTitle = song.title;
    song.folder = folder;
    song.audio = audio->file;
    song.source = chartFile.filename().string();
    song.lengthSeconds = audio->seconds;
    const auto chosen = ChartConversion::ChooseDifficulties(imported.charts);
    for (Difficult diff : Database::ALL_DIFFICULTIES) {
        const ImportedChart& chart = *chosen[size_t(diff)];
        song.Chart(diff) =
            ChartConversion::ToSong(chart, fmt::format("{} ({})", song.title, DifficultName(diff)), speeds);
        // Has to follow the assignment above, which replaces the whole chart and would overwrite a
        // speed set earlier.
        song.Chart(diff).speed = speeds.SpeedFor(diff, chart.Density());
        song.playerNotes[size_t(diff)] = song.Chart(diff).playerNotes;
        song.chartFiles[size_t(diff)] = chart.file;
        // A chart named "Hard" from "/songs/abc/abc.sm" becomes "Hard in abc.sm".
        song.chartNames[size_t(diff)] =
            fmt::format("{} in {}", chart.name, fs::path(chart.file).filename().string());
    }
    result.song = std::move(song);
    return result;
}

SongFolderResult ReadOwnForm(const fs::path& folder, const fs::path& manifestFile,
                             const std::vector<fs::path>& files) {
    SongFolderResult result;
    auto& problems = result.problems;
    auto text = ReadText(manifestFile, problems);
    if (!text) return result;
    auto manifest = OwnSongManifest::Parse(*text, manifestFile.string(), problems);
    if (!manifest) return result;
    // Comes before the charts because Validate needs the track's length. The manifest keeps no
    // line for the audio name, hence the 0.
    auto audio = FindAudio(folder, manifest->audio, manifestFile.string(), 0, files, problems);
    if (!audio) return result;
    OwnSong song;
    song.title = manifest->title;
    song.artist = manifest->artist;
    song.titleTranslit = manifest->titleTranslit;
    song.artistTranslit = manifest->artistTranslit;
    song.folder = folder;
    song.audio = audio->file;
    song.source = manifest->source;
    song.timeDataOffset = manifest->timeDataOffset;
    song.lengthSeconds = audio->seconds;
    // When this or the fingerprint is empty, SongImporter falls back on the title and on a
    // fingerprint taken from the audio file.
    song.importedTitle = manifest->importedTitle;
    song.audioFingerprint = manifest->audioFingerprint;
    song.addedAt = manifest->added;
    if (song.addedAt == 0) {
        // Copied in by hand or imported before the time was written: when its song.json was made.
        struct stat st {};
        // If stat fails, addedAt stays 0.
        if (::stat(manifestFile.c_str(), &st) == 0) song.addedAt = int64_t(st.st_mtime);
    }
    // A bad chart clears `ok` but does not end the loop, so one read reports the problems of all
    // three charts. The song is handed out only if none failed.
    bool ok = true;
    for (Difficult diff : Database::ALL_DIFFICULTIES) {
        const std::string name = OwnSongManifest::CHART_FILES[size_t(diff)];
        std::string why;
        auto file = SongFolderPath::Resolve(folder, name, why);
        if (!file) {
            problems.push_back({manifestFile.string(), "the chart " + why});
            ok = false;
            continue;
        }
        auto chart = Database::SongJson::Load(*file);
        // Copied before the test for success, so that remarks on a chart that did load are kept
        // too.
        problems.insert(problems.end(), chart.problems.begin(), chart.problems.end());
        if (!chart) {
            ok = false;
            continue;
        }
        auto bad = Database::SongJson::Validate(chart.chart->song, audio->seconds * 1000.0,
                                                song.timeDataOffset, file->string());
        if (!bad.empty()) {
            problems.insert(problems.end(), bad.begin(), bad.end());
            ok = false;
            continue;
        }
        // Moved only once Validate has found nothing. From here on the notes must be read from
        // `song`, since the loaded chart has been emptied.
        song.Chart(diff) = std::move(chart.chart->song);
        song.playerNotes[size_t(diff)] = song.Chart(diff).playerNotes;
        song.chartFiles[size_t(diff)] = *file;
        song.chartNames[size_t(diff)] = name;
    }
    if (ok) result.song = std::move(song);
    return result;
}

}  // namespace

// Judges the name only; whether the file plays is settled by the probe in FindAudio.
bool SongFolder::IsAudioFile(const fs::path& file) {
    const std::string ext = SongFolderPath::Extension(file);
    return std::find(AUDIO_EXTENSIONS.begin(), AUDIO_EXTENSIONS.end(), ext) != AUDIO_EXTENSIONS.end();
}

// Must accept the same forms as Read: SongPack takes a folder as a song on this answer and does
// not search below it. Only names are looked at, so Read may still fail on such a folder.
bool SongFolder::HoldsChart(const fs::path& folder) {
    for (const fs::path& file : FilesIn(folder)) {
        const std::string ext = SongFolderPath::Extension(file);
        if (file.filename() == OwnSongManifest::FILE_NAME || ext == ".ssc" || ext == ".sm" || ext == ".osu")
            return true;
    }
    return false;
}

SongFolderResult SongFolder::Read(const fs::path& folder, const SpeedTable& speeds) {
    SongFolderResult result;
    std::error_code ec;
    // With an error code these calls do not throw; a folder whose state cannot be determined
    // counts as not existing.
    if (!fs::exists(folder, ec)) {
        result.problems.push_back({folder.string(), "does not exist"});
        return result;
    }
    if (!fs::is_directory(folder, ec)) {
        result.problems.push_back({folder.string(), "is not a folder"});
        return result;
    }
    const std::vector<fs::path> files = FilesIn(folder);
    auto withExtension = [&](const char* ext) {
        std::vector<fs::path> found;
        for (const fs::path& file : files)
            if (SongFolderPath::Extension(file) == ext) found.push_back(file);
        return found;
    };
    // song.json has to win over the other forms: SongImporter copies the original charts in beside
    // it, and reading those instead would convert the song anew and pass over its stored title and
    // offset.
    for (const fs::path& file : files)
        if (file.filename() == OwnSongManifest::FILE_NAME) return ReadOwnForm(folder, file, files);

    // A step chart: the newer .ssc where both are present (they describe the same song).
    for (const char* ext : {".ssc", ".sm"}) {
        const auto found = withExtension(ext);
        if (found.empty()) continue;
        // Only the first file by name is read: of a.ssc and b.ssc, b.ssc is ignored. If it cannot
        // be read the search ends there, without trying the .sm.
        auto text = ReadText(found.front(), result.problems);
        if (!text) return result;
        return FromCharts(folder, StepChartReader::Read(*text, found.front().string()), found.front(), files,
                          speeds);
    }

    // Mania: one file per difficulty, all playing the same audio file.
    const auto maniaFiles = withExtension(".osu");
    if (!maniaFiles.empty()) {
        ImportedSong song;
        for (const fs::path& file : maniaFiles) {
            // Problems gather in song.problems because FromCharts takes them over from there; an
            // unreadable file costs only its own difficulty.
            auto text = ReadText(file, song.problems);
            if (!text) continue;
            ManiaChart chart = ManiaChartReader::Read(*text, file.string());
            song.problems.insert(song.problems.end(), chart.song.problems.begin(), chart.song.problems.end());
            // A file without a playable chart must not set the title and audio that the others are
            // held to.
            if (chart.song.charts.empty()) continue;
            // The first playable file by name sets the title, artist and audio. If a.osu and b.osu
            // name "x.mp3" and c.osu names "y.mp3", c.osu is left out with a problem.
            if (song.charts.empty()) {
                song.title = chart.song.title;
                song.artist = chart.song.artist;
                song.audioFile = chart.song.audioFile;
                song.audioLine = chart.song.audioLine;
            } else if (chart.song.audioFile != song.audioFile) {
                song.problems.push_back(
                    {file.string(),
                     fmt::format("plays '{}', not '{}' as {} does; left out", chart.song.audioFile,
                                 song.audioFile, song.charts.front().file),
                     chart.song.audioLine});
                continue;
            }
            song.charts.push_back(std::move(chart.song.charts.front()));
        }
        if (song.charts.empty()) {
            result.problems = std::move(song.problems);
            result.problems.push_back(
                {folder.string(), "no 4-key mania chart in the .osu files can be played"});
            return result;
        }
        // Copied out first, because the next call moves `song` away and its charts with it.
        const fs::path first = song.charts.front().file;
        return FromCharts(folder, std::move(song), first, files, speeds);
    }
    result.problems.push_back(
        {folder.string(), "holds no chart: song.json, a .ssc or .sm step chart, or .osu mania charts"});
    return result;
}

}  // namespace Kestrel::Import
