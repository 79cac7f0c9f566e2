#pragma once
// What start-up needs of each converted song, kept in songs/index.tsv so that a library of
// thousands comes up without reading thousands of charts: the title, artist, lengths, note
// counts and identity of every song in our own form, with a stamp of its files (sizes and
// modification times). A folder whose stamp still matches is taken from the index, its charts
// read only when it is played; any other is read whole and its line written anew. The index is
// only a cache of the folders: a damaged file or line counts as absent, and the folder is read.
//   kestrel-song-index 1
//   FOLDER \t STAMP \t TITLE \t ARTIST \t IMPORTED-TITLE \t AUDIO \t FINGERPRINT \t ADDED \t
//   LENGTH-S \t LAST-NOTE-END-S \t TIME-DATA-OFFSET-MS \t NOTES-EASY \t NOTES-NORMAL \t NOTES-HARD \t
//   TITLE-TRANSLIT \t ARTIST-TRANSLIT
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "game/content/import/OwnSong.h"

namespace Kestrel::Import {

struct OwnSongIndexEntry {
    std::string folder;  // its name in songs/
    std::string stamp;
    std::string title;
    std::string artist;
    std::string importedTitle;
    std::string audio;  // a file name in the folder
    std::string audioFingerprint;
    int64_t addedAt = 0;
    double lengthSeconds = 0;
    double lastNoteEndSeconds = 0;
    float timeDataOffset = 0;
    std::array<int, 3> playerNotes{};
    std::string titleTranslit;
    std::string artistTranslit;

    bool operator==(const OwnSongIndexEntry&) const = default;
    // From a song read whole from its folder.
    static OwnSongIndexEntry Of(const OwnSong& song, std::string stamp);
    // The song as start-up holds it: everything but its charts, which are still to be read.
    OwnSong ToSong(const std::filesystem::path& songsDir) const;
};

class OwnSongIndex {
public:
    static inline const std::string FILE_NAME = "index.tsv";

    static OwnSongIndex Read(const std::filesystem::path& songsDir);
    // Written beside and renamed into place, so a reader never sees half of it.
    bool Write(const std::filesystem::path& songsDir) const;

    // The stamp of a folder in our own form with audio file `audio`; empty when one of its files
    // is missing.
    static std::string Stamp(const std::filesystem::path& folder, const std::string& audio);

    const OwnSongIndexEntry* Find(const std::string& folder) const;
    void Put(OwnSongIndexEntry entry) { entries_[entry.folder] = std::move(entry); }
    void Remove(const std::string& folder) { entries_.erase(folder); }
    const std::map<std::string, OwnSongIndexEntry>& Entries() const { return entries_; }
    bool operator==(const OwnSongIndex&) const = default;

private:
    std::map<std::string, OwnSongIndexEntry> entries_;
};

}  // namespace Kestrel::Import
