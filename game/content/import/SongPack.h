#pragma once
// A pack: a folder of song folders, as players download them (often one more folder around
// them, as a zipped pack unpacks). The songs of a path are the path itself when it holds a chart,
// else every folder below it that does, searched a few levels down and never through links.
#include <filesystem>
#include <vector>

namespace Kestrel::Import {

class SongPack {
public:
    static constexpr int MAX_DEPTH = 3;  // levels below the path that are searched
    static constexpr size_t MAX_SONGS = 10000;

    // The song folders, in name order; empty when there is none (the path is then no song).
    static std::vector<std::filesystem::path> SongFolders(const std::filesystem::path& path);
};

}  // namespace Kestrel::Import
