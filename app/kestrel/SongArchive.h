#pragma once
// A song archive a player downloads: a zip of one song's files (.osz) or of a pack of song
// folders (.zip), unpacked into a folder of ours before it is imported. Its names come from
// outside: a name that would leave the folder (absolute, with "..", a drive letter), a link and
// an encrypted entry are each named and left out; an archive whose entries add up to more than
// MAX_BYTES or MAX_ENTRIES is refused whole, counted as its bytes come out, not as it claims.
#include <cstdint>
#include <filesystem>

#include "game/content/chart/ContentProblem.h"
#include "game/content/import/SongFolderPath.h"

namespace Kestrel::App {

class SongArchive {
public:
    static constexpr uint64_t MAX_BYTES = uint64_t(4) << 30;
    static constexpr int64_t MAX_ENTRIES = 20000;

    // Whether `file` is an archive by its name (.zip, .osz).
    static bool IsArchive(const std::filesystem::path& file) {
        const std::string ext = Import::SongFolderPath::Extension(file);
        return ext == ".zip" || ext == ".osz";
    }
    // Unpacks `archive` into `into` (made here); false when nothing usable came out.
    static bool Extract(const std::filesystem::path& archive, const std::filesystem::path& into,
                        Database::ContentProblems& problems);
};

}  // namespace Kestrel::App
