#pragma once
// Where the game keeps its files: the data directory (store, logs, event files) and the config
// directory (settings). Both follow the XDG base-directory rules and can be overridden by a flag.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class DataDirectory {
public:
    // The data directory: `overrideDir` when given (the `--data-dir` flag), else
    // $XDG_DATA_HOME/kestrel when that is an absolute path, else ~/.local/share/kestrel.
    // Creates it. nullopt (with a log line naming the path and the reason) when it cannot be made.
    static std::optional<std::filesystem::path> Data(const std::filesystem::path& overrideDir = {});

    // The config directory: `overrideDir`, else $XDG_CONFIG_HOME/kestrel, else ~/.config/kestrel.
    static std::optional<std::filesystem::path> Config(const std::filesystem::path& overrideDir = {});

    // The path the rules choose, without creating anything; nullopt when no home can be found.
    static std::optional<std::filesystem::path> ResolveData(const std::filesystem::path& overrideDir = {});
    static std::optional<std::filesystem::path> ResolveConfig(const std::filesystem::path& overrideDir = {});

    // Makes `dir` and each missing folder above it 0700 (the game's folders hold the player's save
    // and are his alone; a folder that already exists is left as it is). True when `dir` is a
    // folder afterwards; else false with the reason in `error`. Every writer in the data directory
    // makes its folder through this, so one that comes back after being removed comes back private.
    static bool CreatePrivate(const std::filesystem::path& dir, std::string* error = nullptr);

    static constexpr const char* APP_FOLDER = "kestrel";
};

}  // namespace Engine
