/*
 * Searches depth first from a path and ends a branch at the first folder that holds a chart, so
 * folders inside a song folder are not taken as songs of their own.
 */
#include "game/content/import/SongPack.h"

#include <algorithm>

#include "game/content/import/SongFolder.h"

namespace Kestrel::Import {

namespace fs = std::filesystem;

namespace {

void Collect(const fs::path& folder, int depth, std::vector<fs::path>& songs) {
    if (songs.size() >= SongPack::MAX_SONGS) return;
    if (SongFolder::HoldsChart(folder)) {
        songs.push_back(folder);
        return;
    }
    // The path itself is depth 0, so with MAX_DEPTH at 3 a folder three levels down is still
    // checked for a chart, but the folders in it are not.
    if (depth >= SongPack::MAX_DEPTH) return;
    std::vector<fs::path> below;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // Hidden folders (an import in progress, a system's own) and links are passed over.
        if (it->path().filename().string().starts_with(".") || it->is_symlink(kind)) continue;
        if (it->is_directory(kind)) below.push_back(it->path());
    }
    std::sort(below.begin(), below.end());
    for (const fs::path& sub : below) Collect(sub, depth + 1, songs);
}

}  // namespace

std::vector<fs::path> SongPack::SongFolders(const fs::path& path) {
    std::vector<fs::path> songs;
    std::error_code ec;
    if (fs::is_directory(path, ec)) Collect(path, 0, songs);
    return songs;
}

}  // namespace Kestrel::Import
