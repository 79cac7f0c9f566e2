/*
 * Builds the list of the player's songs at start-up, and loads a song's charts later when they
 * were put off. Load compares each folder's stamp with the index, takes a match from there and
 * reads any other folder whole. Meanwhile it fills a second index, which is written out if it
 * differs from the old one. ReadCharts completes a song that came from the index.
 */
#include "game/content/import/OwnSongLibrary.h"

#include <algorithm>

#include "game/content/import/OwnSongIndex.h"
#include "game/content/import/SongFolder.h"

namespace Kestrel::Import {

namespace fs = std::filesystem;

OwnSongLibrary OwnSongLibrary::Load(const fs::path& songsDir, const std::set<std::string>& takenTitles,
                                    const SpeedTable& speeds, Charts charts) {
    OwnSongLibrary library;
    std::error_code ec;
    if (!fs::is_directory(songsDir, ec)) return library;  // no songs of the player's yet
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(songsDir, ec), end; !ec && it != end; it.increment(ec)) {
        // Names beginning with '.' are an import in progress or hidden by the player.
        if (it->path().filename().string().starts_with(".")) continue;
        if (it->is_directory(ec)) folders.push_back(it->path());
    }
    // Directory iteration has no set order; sorting makes the same folder win each time two share
    // a title.
    std::sort(folders.begin(), folders.end());
    const OwnSongIndex index = OwnSongIndex::Read(songsDir);
    OwnSongIndex current;
    std::set<std::string> titles = takenTitles;
    for (const fs::path& folder : folders) {
        const OwnSongIndexEntry* known = index.Find(folder.filename().string());
        std::optional<OwnSong> song;
        if (known && known->stamp == OwnSongIndex::Stamp(folder, known->audio)) {
            song = known->ToSong(songsDir);
            current.Put(*known);
            if (charts == Charts::Read && !ReadCharts(*song, library.problems)) song.reset();
        } else {
            SongFolderResult read = SongFolder::Read(folder, speeds);
            library.problems.insert(library.problems.end(), read.problems.begin(), read.problems.end());
            if (read) {
                song = std::move(read.song);
                const std::string stamp = OwnSongIndex::Stamp(folder, song->audio.filename().string());
                // The stamp is empty for a folder that lacks the manifest or a chart file of our
                // own form. Such a folder gets no line and is read whole at each start.
                if (!stamp.empty()) current.Put(OwnSongIndexEntry::Of(*song, stamp));
            }
        }
        if (!song) {
            library.problems.push_back({folder.string(), "is left out of My Songs"});
            continue;
        }
        if (!titles.insert(song->title).second) {
            library.problems.push_back({folder.string(), "another song is called \"" + song->title +
                                                             "\"; this one is left out of My Songs"});
            continue;
        }
        library.songs.push_back(std::move(*song));
    }
    // The new index holds only folders found in this run, so a removed folder also makes the two
    // differ.
    if (!(current == index)) current.Write(songsDir);  // a cache: a failed write costs only time
    return library;
}

// Takes over only the charts and their file paths; title, lengths and the rest stay as the index
// gave them. After a failure `song` is unchanged and still pending, so the call can be repeated.
bool OwnSongLibrary::ReadCharts(OwnSong& song, Database::ContentProblems& problems) {
    if (!song.chartsPending) return true;
    SongFolderResult read = SongFolder::Read(song.folder, SpeedTable());
    problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    if (!read) return false;
    song.charts = std::move(read.song->charts);
    song.chartFiles = read.song->chartFiles;
    song.chartsPending = false;
    return true;
}

}  // namespace Kestrel::Import
