/*
 * Turns file names found inside a song folder into paths and refuses those that lead out of it.
 * Resolve checks the name as text first, then whether the file exists, then hands the joined path
 * to Inside, which compares the real locations on disk. Nothing is kept between calls.
 */
#include "game/content/import/SongFolderPath.h"

#include <algorithm>
#include <cctype>

#include "game/content/chart/Catalogue.h"

namespace Kestrel::Import {

namespace fs = std::filesystem;

bool SongFolderPath::Inside(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    // The canonical form has links and ".." resolved, so the comparison is between real locations;
    // a path that does not exist gives an error and counts as outside.
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return false;
    const fs::path target = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(target, ec)) return false;
    // Component by component, so that "/songs/a" does not take in "/songs/ab".
    auto r = root.begin(), t = target.begin();
    for (; r != root.end(); ++r, ++t)
        if (t == target.end() || *r != *t) return false;
    // With root /songs/a and target /songs/a/x.ogg, the root runs out while x.ogg is left, so the
    // file is inside.
    return t != target.end();
}

std::optional<fs::path> SongFolderPath::Resolve(const fs::path& folder, const std::string& name,
                                                std::string& why) {
    // Step files write Windows separators now and then; a name with them is still a plain name.
    std::string portable = name;
    std::replace(portable.begin(), portable.end(), '\\', '/');
    if (!Database::Catalogue::IsSafeRelativePath(portable)) {
        why = "'" + name + "' is not a file inside the song folder";
        return std::nullopt;
    }
    const fs::path file = folder / portable;
    std::error_code ec;
    // Tested apart from Inside, which also fails for a missing file, so that the player is told
    // which of the two it was.
    if (!fs::exists(file, ec)) {
        why = "'" + name + "' is not in the song folder";
        return std::nullopt;
    }
    if (!Inside(folder, file)) {
        why = "'" + name + "' leads outside the song folder or is not a file";
        return std::nullopt;
    }
    return file;
}

std::string SongFolderPath::Extension(const fs::path& file) {
    std::string ext = file.extension().string();
    // The cast matters: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace Kestrel::Import
