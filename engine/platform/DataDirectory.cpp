#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {
namespace fs = std::filesystem;

// An environment value only counts when it is an absolute path (XDG: relative values are invalid).
std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

std::optional<fs::path> Home() {
    if (auto home = AbsoluteEnv("HOME")) return home;
    // No usable $HOME (services, stripped environments): ask the user database.
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        fs::path p(pw->pw_dir);
        if (p.is_absolute()) return p;
    }
    return std::nullopt;
}

std::optional<fs::path> Resolve(const fs::path& overrideDir, const char* xdgVariable,
                                const fs::path& homeRelative) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        fs::path absolute = fs::absolute(overrideDir, ec);
        return (ec ? overrideDir : absolute).lexically_normal();
    }
    if (auto xdg = AbsoluteEnv(xdgVariable)) return (*xdg / DataDirectory::APP_FOLDER).lexically_normal();
    if (auto home = Home()) return (*home / homeRelative / DataDirectory::APP_FOLDER).lexically_normal();
    return std::nullopt;
}

// The game's folders hold the player's save and settings: they are his alone (0700). A folder the
// game makes is made so; its own folder under the XDG base is narrowed to it when an older run
// left it open, while a folder named by a flag that already existed is left as its owner set it.
void MakePrivate(const fs::path& dir, bool created, bool ownFolder) {
    if (!created && !ownFolder) return;
    std::error_code ec;
    const fs::perms perms = fs::status(dir, ec).permissions();
    if (ec || (perms & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none) return;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) Log::Warningf("DataDirectory", "cannot make {} private: {}", dir.string(), ec.message());
}

std::optional<fs::path> Create(const std::optional<fs::path>& dir, const char* what, bool overridden) {
    if (!dir) {
        Log::Errorf("DataDirectory", "no {} directory: neither an override, an absolute XDG path nor a home",
                    what);
        return std::nullopt;
    }
    std::error_code ec;
    const bool created = !fs::exists(*dir, ec);
    std::string error;
    if (!DataDirectory::CreatePrivate(*dir, &error)) {
        Log::Errorf("DataDirectory", "cannot create the {} directory {}: {}", what, dir->string(), error);
        return std::nullopt;
    }
    MakePrivate(*dir, created, !overridden);
    return dir;
}
}  // namespace

bool DataDirectory::CreatePrivate(const fs::path& dir, std::string* error) {
    fs::path made;
    for (const fs::path& part : dir) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            // A folder that is there already is fine whatever mkdir said (the browser's file
            // system answers EINVAL for its root).
            std::error_code there;
            if (fs::is_directory(made, there)) continue;
            if (error) *error = fmt::format("{}: {}", made.string(), std::strerror(errno));
            return false;
        }
    }
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (error) *error = ec ? ec.message() : "not a directory";
    return false;
}

std::optional<fs::path> DataDirectory::ResolveData(const fs::path& overrideDir) {
    return Resolve(overrideDir, "XDG_DATA_HOME", fs::path(".local") / "share");
}

std::optional<fs::path> DataDirectory::ResolveConfig(const fs::path& overrideDir) {
    return Resolve(overrideDir, "XDG_CONFIG_HOME", ".config");
}

std::optional<fs::path> DataDirectory::Data(const fs::path& overrideDir) {
    return Create(ResolveData(overrideDir), "data", !overrideDir.empty());
}

std::optional<fs::path> DataDirectory::Config(const fs::path& overrideDir) {
    return Create(ResolveConfig(overrideDir), "config", !overrideDir.empty());
}

}  // namespace Engine
