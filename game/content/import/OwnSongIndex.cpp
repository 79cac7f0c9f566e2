/*
 * Keeps a text cache of converted songs, one line per folder, so that a song can be listed without
 * opening its charts. Write turns each entry into a tab-separated line, and Read takes the lines
 * back through ParseLine, dropping those that fail a check. Stamp sums up a folder's files by size
 * and modification time, for the caller to compare with the stored stamp before using an entry. Of
 * builds an entry from a song with loaded charts; ToSong makes a song from an entry with its
 * charts still pending.
 */
#include "game/content/import/OwnSongIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "engine/core/NumberText.h"
#include "engine/platform/FileText.h"
#include "game/content/chart/SongTrackCheck.h"
#include "game/content/import/OwnSongManifest.h"

namespace Kestrel::Import {

namespace fs = std::filesystem;

namespace {

constexpr const char* HEADER = "kestrel-song-index 1";
// Write's format string, the field numbers in ParseLine and this count describe the same columns.
// A change to one needs the others changed too, and a new HEADER, or lines written earlier would
// be read with values in the wrong fields.
constexpr size_t FIELDS = 16;

// Tabs, line ends and backslashes in a field are written as \t, \n, \r and \\.
std::string Escape(const std::string& text) {
    // The backslash has to be escaped as well, or a title holding a real backslash followed by t
    // would come back from Unescape as a tab.
    std::string out;
    for (char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// Undoes Escape, and yields nothing for text Escape cannot have produced: a lone backslash at the
// end, or one before an unknown letter. ParseLine then drops the whole line.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Succeeds only when the whole field is one number that fits. For an int, "12" passes, while "12x"
// leaves text over, "" has no digits and "3000000000" is out of range.
template <typename T>
bool Number(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // Through NumberText: the browser build's library has no floating-point from_chars.
        const std::optional<double> value = Engine::NumberText::ParseDouble(text);
        // An infinite length would otherwise pass ParseLine's test for being above zero.
        if (!value || !std::isfinite(*value)) return false;
        out = T(*value);
        return true;
    } else {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

std::optional<OwnSongIndexEntry> ParseLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < FIELDS) {
        const size_t tab = line.find('\t', start);
        // Splitting comes before unescaping, so a tab inside a title, still written here as a
        // backslash and t, cannot end its field. A line ending in a tab gives an empty last field,
        // so a song without transliterated names still has 16.
        auto field = Unescape(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (!field) return std::nullopt;
        fields.push_back(std::move(*field));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() != FIELDS || start > line.size()) return std::nullopt;
    OwnSongIndexEntry e;
    e.folder = fields[0];
    e.stamp = fields[1];
    e.title = fields[2];
    e.artist = fields[3];
    e.importedTitle = fields[4];
    e.audio = fields[5];
    e.audioFingerprint = fields[6];
    e.titleTranslit = fields[14];
    e.artistTranslit = fields[15];
    bool ok = Number(fields[7], e.addedAt) && Number(fields[8], e.lengthSeconds) &&
              Number(fields[9], e.lastNoteEndSeconds) && Number(fields[10], e.timeDataOffset);
    for (size_t d = 0; d < 3; ++d)
        ok = ok && Number(fields[11 + d], e.playerNotes[d]) && e.playerNotes[d] >= 0;
    // A folder is a plain name; anything else is no line this program wrote.
    ok = ok && !e.folder.empty() && e.folder.find('/') == std::string::npos && e.folder != "." &&
         e.folder != ".." && !OwnSongManifest::TitleProblem(e.title) && !e.audio.empty() &&
         e.audio.find('/') == std::string::npos && e.lengthSeconds > 0;
    if (!ok) return std::nullopt;
    return e;
}

// `name` in the folder open as `folder`: found by its own name, not its whole path again.
std::string StatOf(int folder, const char* name) {
    struct stat st {};
    // Empty stands for a missing file and also for a directory or other non-regular file of that
    // name.
    if (::fstatat(folder, name, &st, 0) != 0 || !S_ISREG(st.st_mode)) return {};
    // 2048 bytes modified 5 ns after second 100 give "2048:100.000000005".
    return fmt::format("{}:{}.{:09}", st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

}  // namespace

// The charts of `song` must be loaded: the note counts and the last note's end are taken from
// them, and a song fresh from ToSong has none yet.
OwnSongIndexEntry OwnSongIndexEntry::Of(const OwnSong& song, std::string stamp) {
    OwnSongIndexEntry e;
    e.folder = song.folder.filename().string();
    e.stamp = std::move(stamp);
    e.title = song.title;
    e.artist = song.artist;
    e.importedTitle = song.importedTitle;
    e.audio = song.audio.filename().string();
    e.audioFingerprint = song.audioFingerprint;
    e.addedAt = song.addedAt;
    e.lengthSeconds = song.lengthSeconds;
    e.timeDataOffset = song.timeDataOffset;
    e.titleTranslit = song.titleTranslit;
    e.artistTranslit = song.artistTranslit;
    for (Database::Difficult diff : Database::ALL_DIFFICULTIES) {
        e.playerNotes[size_t(diff)] = song.Chart(diff).playerNotes;
        // Keeps the latest end over the difficulties: 90.5, 91.25 and 91 s give 91.25.
        e.lastNoteEndSeconds = std::max(e.lastNoteEndSeconds, Database::SongTrackCheck::LastNoteEndSeconds(
                                                                  song.Chart(diff), song.timeDataOffset));
    }
    return e;
}

OwnSong OwnSongIndexEntry::ToSong(const fs::path& songsDir) const {
    OwnSong song;
    song.title = title;
    song.artist = artist;
    song.importedTitle = importedTitle;
    song.folder = songsDir / folder;
    song.audio = song.folder / audio;
    song.audioFingerprint = audioFingerprint;
    song.addedAt = addedAt;
    song.lengthSeconds = lengthSeconds;
    song.lastNoteEndSeconds = lastNoteEndSeconds;
    song.timeDataOffset = timeDataOffset;
    song.titleTranslit = titleTranslit;
    song.artistTranslit = artistTranslit;
    song.chartsPending = true;
    for (Database::Difficult diff : Database::ALL_DIFFICULTIES) {
        song.playerNotes[size_t(diff)] = playerNotes[size_t(diff)];
        song.chartFiles[size_t(diff)] = song.folder / OwnSongManifest::CHART_FILES[size_t(diff)];
        song.chartNames[size_t(diff)] = OwnSongManifest::CHART_FILES[size_t(diff)];
    }
    return song;
}

OwnSongIndex OwnSongIndex::Read(const fs::path& songsDir) {
    OwnSongIndex index;
    std::string error;
    const auto text = Engine::FileText::Read(songsDir / FILE_NAME, error);
    if (!text) return index;
    std::string_view rest = *text;
    bool first = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
        if (first) {
            if (line != HEADER) return index;  // another version: everything is read anew
            first = false;
            continue;
        }
        // A bad line is skipped and the others still count; of two lines for one folder the later
        // replaces the earlier.
        if (auto entry = ParseLine(line)) index.Put(std::move(*entry));
    }
    return index;
}

bool OwnSongIndex::Write(const fs::path& songsDir) const {
    std::string text = std::string(HEADER) + "\n";
    for (const auto& [folder, e] : entries_) {
        text +=
            fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", Escape(e.folder),
                        Escape(e.stamp), Escape(e.title), Escape(e.artist), Escape(e.importedTitle),
                        Escape(e.audio), Escape(e.audioFingerprint), e.addedAt, e.lengthSeconds,
                        e.lastNoteEndSeconds, e.timeDataOffset, e.playerNotes[0], e.playerNotes[1],
                        e.playerNotes[2], Escape(e.titleTranslit), Escape(e.artistTranslit));
    }
    const fs::path file = songsDir / FILE_NAME;
    // Staged in the same folder so that the rename stays within one file system and can replace
    // the old index in one step.
    const fs::path staged = songsDir / ("." + FILE_NAME + ".writing");
    {
        std::ofstream out(staged, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings errors such as a full disk into the stream's state before it is tested.
        // Leaving the block closes the file before the rename.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(staged, file, ec);
    if (ec) fs::remove(staged, ec);
    return !ec;
}

// Lists the manifest, charts and audio in a fixed order, joined by commas, so two stamps can be
// compared as plain text. The folder is opened once and each file is looked up relative to it.
std::string OwnSongIndex::Stamp(const fs::path& folder, const std::string& audio) {
    if (audio.empty() || audio.find('/') != std::string::npos) return {};
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return {};
    std::string stamp;
    auto add = [&](const char* name) {
        std::string one = StatOf(dir, name);
        if (one.empty()) return false;
        stamp += (stamp.empty() ? "" : ",") + one;
        return true;
    };
    bool whole = add(OwnSongManifest::FILE_NAME.c_str());
    // After the first missing file `whole` stays false and no further file is looked up.
    for (const char* chart : OwnSongManifest::CHART_FILES) whole = whole && add(chart);
    whole = whole && add(audio.c_str());
    ::close(dir);
    return whole ? stamp : std::string();
}

// The pointer leads into the map and is null for an unknown folder. It must not be used after its
// entry is removed or the index is gone.
const OwnSongIndexEntry* OwnSongIndex::Find(const std::string& folder) const {
    auto it = entries_.find(folder);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace Kestrel::Import
