/*
 * Builds the list of the player's songs by reading each folder in turn and keeping those that give
 * a song with an unused title. Problems from every folder read are gathered along the way,
 * including those of folders that still load, so one bad folder never stops the others.
 */
#include "game/content/import/OwnSongLibrary.h"

#include <algorithm>

#include "game/content/import/SongFolder.h"

namespace Kestrel::Import {

namespace fs = std::filesystem;

OwnSongLibrary OwnSongLibrary::Load(const fs::path& songsDir, const std::set<std::string>& takenTitles,
                                    const SpeedTable& speeds) {
    OwnSongLibrary library;
    std::error_code ec;
    if (!fs::is_directory(songsDir, ec)) return library;  // no songs of the player's yet
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(songsDir, ec), end; !ec && it != end; it.increment(ec)) {
        // Names beginning with '.' are an import in progress or hidden by the player.
        if (it->path().filename().string().starts_with(".")) continue;
        if (it->is_directory(ec)) folders.push_back(it->path());
    }
    // Directory order is not specified; sorting makes it predictable which of two folders with the
    // same title is kept.
    std::sort(folders.begin(), folders.end());
    std::set<std::string> titles = takenTitles;
    for (const fs::path& folder : folders) {
        SongFolderResult read = SongFolder::Read(folder, speeds);
        library.problems.insert(library.problems.end(), read.problems.begin(), read.problems.end());
        if (!read) {
            library.problems.push_back({folder.string(), "is left out of My Songs"});
            continue;
        }
        // The title is claimed only after a successful read, so a broken folder cannot block a
        // later one.
        if (!titles.insert(read.song->title).second) {
            library.problems.push_back({folder.string(), "another song is called \"" + read.song->title +
                                                             "\"; this one is left out of My Songs"});
            continue;
        }
        library.songs.push_back(std::move(*read.song));
    }
    return library;
}

}  // namespace Kestrel::Import
