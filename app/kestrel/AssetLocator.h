#pragma once
// Finds the content directory: the --assets flag, else next to the executable, else the
// source tree the build came from.
#include <filesystem>
#include <optional>
#include <string>

namespace Kestrel::App {

std::optional<std::filesystem::path> LocateAssets(const std::string& flagValue, const char* argv0);

// Whether `dir` holds a catalogue (a flag can name any folder).
bool HasCatalogue(const std::filesystem::path& dir);

}  // namespace Kestrel::App
