#pragma once
// `--list-songs`: the catalogue as a table, then the player's own songs (`ownSongsDir`, none when
// empty) as the game finds them at start-up, plus the problems found loading either.
#include <filesystem>
#include <string>

namespace Kestrel::App {

// Returns the text to print; `problems` counts the content problems found.
std::string ListSongs(const std::filesystem::path& assetsDir, const std::filesystem::path& ownSongsDir,
                      int& problems);

}  // namespace Kestrel::App
