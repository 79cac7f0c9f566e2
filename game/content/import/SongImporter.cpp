#include "game/content/import/SongImporter.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "game/content/chart/SongJson.h"
#include "game/content/import/FileFingerprint.h"
#include "game/content/import/OwnSongIndex.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/content/import/OwnSongManifest.h"
#include "game/content/import/SongFolder.h"
#include "game/content/import/SongFolderPath.h"

namespace Kestrel::Import {

namespace fs = std::filesystem;
using Database::Difficult;

namespace {

// Flushes before testing the stream, so that a write error still waiting in the buffer, such as a
// full disk, counts as a failure.
bool WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    return bool(out);
}

// The title with " 2", " 3"... until no other song has it, kept short enough to be a title.
std::string FreeTitle(const std::string& title, const std::set<std::string>& taken) {
    if (!taken.count(title)) return title;
    // Each round starts again from the full title, so the second try is "Title 3" and not "Title 2
    // 3".
    for (int n = 2;; ++n) {
        const std::string suffix = fmt::format(" {}", n);
        // The suffix is paid for out of the length limit: " 2" leaves the title two bytes fewer, "
        // 10" three.
        std::string base = title.substr(0, OwnSongManifest::MAX_TITLE_LENGTH - suffix.size());
        // Never cut a character of several bytes in two.
        while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
        // The loop above removed the continuation bytes; what may remain is the lead byte they
        // belonged to, which means nothing alone.
        if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.pop_back();
        while (!base.empty() && base.back() == ' ') base.pop_back();
        if (!taken.count(base + suffix)) return base + suffix;
    }
}

// The audio file's name in the new folder: its own when that is a plain name, else "audio".
std::string AudioName(const fs::path& audio) {
    const std::string name = audio.filename().string();
    const bool plain = !name.empty() && name != OwnSongManifest::FILE_NAME && name.front() != '.' &&
                       std::all_of(name.begin(), name.end(), [](unsigned char c) {
                           return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == ' ';
                       });
    // Audio named like one of the chart files would share its path in the new folder, and the
    // chart written later would overwrite it.
    for (const char* chart : OwnSongManifest::CHART_FILES)
        if (name == chart) return "audio" + SongFolderPath::Extension(audio);
    return plain ? name : "audio" + SongFolderPath::Extension(audio);
}

// The title an own song was imported under. Songs imported before the identity was written keep
// only their title, maybe numbered ("Tutorial 2"): the number is not part of it.
bool HasImportedTitle(const OwnSong& own, const std::string& title) {
    if (!own.importedTitle.empty()) return own.importedTitle == title;
    if (own.title == title) return true;
    const size_t space = own.title.rfind(' ');
    return space != std::string::npos && space + 1 < own.title.size() &&
           own.title.substr(0, space) == title &&
           std::all_of(own.title.begin() + long(space) + 1, own.title.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

bool IsSameSong(const OwnSong& own, const OwnSong& incoming) {
    if (!HasImportedTitle(own, incoming.importedTitle) || own.artist != incoming.artist) return false;
    const std::optional<std::string> fingerprint =
        own.audioFingerprint.empty() ? FileFingerprint::Of(own.audio) : own.audioFingerprint;
    return fingerprint == incoming.audioFingerprint;
}

}  // namespace

// Only ASCII letters and digits survive; a run of anything else becomes one '_', and none is put
// at the start. "Hello, World!" becomes "hello_world", and a title without any ASCII letter or
// digit becomes "song". Different titles can give the same name, so Import still has to look for a
// free folder.
std::string SongImporter::FolderName(const std::string& title) {
    std::string name;
    for (unsigned char c : title) {
        if (std::isalnum(c) && c < 0x80) {
            name += char(std::tolower(c));
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    if (name.size() > 48) name.resize(48);
    return name.empty() ? "song" : name;
}

ImportOutcome SongImporter::Import(const fs::path& source) const {
    ImportOutcome outcome;
    outcome.source = source;
    auto& problems = outcome.problems;
    SongFolderResult read = SongFolder::Read(source, speeds_);
    problems = read.problems;
    if (!read) return outcome;
    OwnSong& song = *read.song;
    // A long track plays streamed from its file, and practice keeps it at its own speed.
    if (song.lengthSeconds > Engine::AudioClip::kLongTrackSeconds)
        problems.push_back(
            {song.audio.string(),
             fmt::format("the track lasts {}: it plays from its file as it goes, and practice "
                         "plays it only at 1.00x (songs over {} keep their speed)",
                         Engine::AudioClip::FormatLength(song.lengthSeconds),
                         Engine::AudioClip::FormatLength(Engine::AudioClip::kLongTrackSeconds))});

    std::error_code ec;
    fs::create_directories(songsDir_, ec);
    if (ec) {
        problems.push_back({songsDir_.string(), "cannot be made: " + ec.message()});
        return outcome;
    }
    if (song.importedTitle.empty()) song.importedTitle = song.title;
    const auto fingerprint = FileFingerprint::Of(song.audio);
    if (!fingerprint) {
        problems.push_back({song.audio.string(), "cannot be read"});
        return outcome;
    }
    song.audioFingerprint = *fingerprint;

    // What the songs folder holds now: the same song is replaced in its folder under its title.
    const OwnSongLibrary library =
        OwnSongLibrary::Load(songsDir_, takenTitles_, speeds_, OwnSongLibrary::Charts::WhenPlayed);
    std::set<std::string> taken = takenTitles_;
    fs::path destination;
    for (const OwnSong& own : library.songs) {
        std::error_code same;
        // Importing a folder of songs/ in place, or the same song again.
        if (destination.empty() && (fs::equivalent(own.folder, source, same) || IsSameSong(own, song))) {
            destination = own.folder;
            song.title = own.title;
            outcome.placement = ImportOutcome::Placement::Replaced;
        } else {
            taken.insert(own.title);
        }
    }
    if (destination.empty()) {
        song.title = FreeTitle(song.importedTitle, taken);
        if (song.title != song.importedTitle) {
            outcome.placement = ImportOutcome::Placement::Beside;
            outcome.takenTitle = song.importedTitle;
        }
        const std::string base = FolderName(song.title);
        destination = songsDir_ / base;
        for (int n = 2; fs::exists(destination, ec); ++n)
            destination = songsDir_ / fmt::format("{}_{}", base, n);
    }

    const fs::path staging = songsDir_ / ("." + destination.filename().string() + ".importing");
    fs::remove_all(staging, ec);
    fs::create_directory(staging, ec);
    if (ec) {
        problems.push_back({staging.string(), "cannot be made: " + ec.message()});
        return outcome;
    }
    auto fail = [&](const fs::path& file, std::string reason) {
        problems.push_back({file.string(), std::move(reason)});
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return outcome;
    };
    OwnSongManifest manifest;
    manifest.title = song.title;
    manifest.artist = song.artist;
    manifest.titleTranslit = song.titleTranslit;
    manifest.artistTranslit = song.artistTranslit;
    manifest.audio = AudioName(song.audio);
    manifest.timeDataOffset = song.timeDataOffset;
    manifest.source = song.source;
    manifest.importedTitle = song.importedTitle;
    manifest.audioFingerprint = song.audioFingerprint;
    manifest.added = int64_t(std::time(nullptr));
    fs::copy_file(song.audio, staging / manifest.audio, ec);
    if (ec) return fail(song.audio, "cannot be copied: " + ec.message());
    // The original charts go along (our own form is what the game reads), so that nothing the
    // player brought is lost when a folder of songs/ is imported in place.
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = SongFolderPath::Extension(it->path());
        if ((ext == ".sm" || ext == ".ssc" || ext == ".osu") && SongFolderPath::Inside(source, it->path())) {
            std::error_code copied;
            fs::copy_file(it->path(), staging / it->path().filename(), copied);
            if (copied) return fail(it->path(), "cannot be copied: " + copied.message());
        }
    }
    ec.clear();
    for (Difficult diff : Database::ALL_DIFFICULTIES) {
        Database::SongJson chart{song.Chart(diff)};
        chart.song.song = fmt::format("{} ({})", song.title, DifficultName(diff));
        const fs::path file = staging / OwnSongManifest::CHART_FILES[size_t(diff)];
        if (!WriteFile(file, chart.Dump())) return fail(file, "cannot be written");
    }
    if (!WriteFile(staging / OwnSongManifest::FILE_NAME, manifest.Dump()))
        return fail(staging / OwnSongManifest::FILE_NAME, "cannot be written");

    // Read back as the game will read it.
    SongFolderResult check = SongFolder::Read(staging, speeds_);
    if (!check) {
        problems.insert(problems.end(), check.problems.begin(), check.problems.end());
        return fail(staging, "the converted song does not read back; nothing was imported");
    }

    // Take the final place; the folder it replaces goes only once the new one is there.
    const fs::path old = songsDir_ / ("." + destination.filename().string() + ".replaced");
    fs::remove_all(old, ec);
    const bool replacing = fs::exists(destination, ec);
    if (replacing) {
        fs::rename(destination, old, ec);
        if (ec) return fail(destination, "cannot be replaced: " + ec.message());
    }
    fs::rename(staging, destination, ec);
    if (ec) {
        std::error_code ignored;
        if (replacing) fs::rename(old, destination, ignored);
        return fail(destination, "cannot be written: " + ec.message());
    }
    fs::remove_all(old, ec);
    // The index learns of it now, so the next start-up need not read its charts.
    OwnSongIndex index = OwnSongIndex::Read(songsDir_);
    const std::string stamp = OwnSongIndex::Stamp(destination, manifest.audio);
    check.song->folder = destination;
    check.song->audio = destination / manifest.audio;
    if (!stamp.empty()) index.Put(OwnSongIndexEntry::Of(*check.song, stamp));
    index.Write(songsDir_);

    outcome.imported = true;
    outcome.folder = destination;
    outcome.song = std::move(*check.song);
    outcome.song.folder = destination;
    outcome.song.audio = destination / manifest.audio;
    outcome.song.chartNames = song.chartNames;
    return outcome;
}

}  // namespace Kestrel::Import
