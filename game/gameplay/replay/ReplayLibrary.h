#pragma once
// The replays kept in the data directory's replays/ folder:
//   last/000123-<song>-<DIFFICULTY>.replay   the last 20 battles, numbered in the order played
//   best/<song>-<DIFFICULTY>.replay          the best win of each song and difficulty
// Song ids are written with every character other than letters, digits, '-' and '_' as %XX.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/chart/Difficult.h"
#include "game/gameplay/replay/Replay.h"

namespace Kestrel::Zik {

class ReplayLibrary {
public:
    static constexpr std::size_t KEEP_LAST = 20;
    static constexpr const char* EXTENSION = ".replay";

    explicit ReplayLibrary(std::filesystem::path directory) : dir_(std::move(directory)) {}

    // Keeps a finished battle among the last ones (the oldest beyond 20 go), and as the best of
    // its song and difficulty when it is a win that scores more than the best kept (a damaged
    // best counts as none). Returns where it went among the last ones; empty when it could not
    // be written.
    std::filesystem::path Keep(const Replay& replay) const;
    // The last battles, oldest first.
    std::vector<std::filesystem::path> Last() const;
    std::filesystem::path BestFile(const std::string& song, Database::Difficult diff) const;

    static std::string FileStem(const std::string& song, Database::Difficult diff);

private:
    std::filesystem::path dir_;
};

}  // namespace Kestrel::Zik
