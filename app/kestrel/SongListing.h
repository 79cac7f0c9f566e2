#pragma once
// `--list-songs`: the catalogue as a table, plus the problems found loading it.
#include <filesystem>
#include <string>

namespace Kestrel::App {

// Returns the text to print; `problems` counts the content problems found.
std::string ListSongs(const std::filesystem::path& assetsDir, int& problems);

}  // namespace Kestrel::App
