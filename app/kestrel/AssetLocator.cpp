/*
 * Resolves the content directory: a non-empty flag value is returned unchecked, otherwise the
 * first candidate folder holding catalogue.json, or nullopt when none does.
 */
#include "app/kestrel/AssetLocator.h"

#include <unistd.h>

#include <system_error>

namespace Kestrel::App {
bool HasCatalogue(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "catalogue.json", ec);
}

namespace {
std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // For /opt/k/bin/kestrel this gives /opt/k/bin, so LocateAssets tries /opt/k/bin/assets, then
    // /opt/k/assets. If the link cannot be read, argv0 is resolved against the working directory.
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0 ? argv0 : ".", ec).parent_path();
}
}  // namespace

std::optional<std::filesystem::path> LocateAssets(const std::string& flagValue, const char* argv0) {
    if (!flagValue.empty()) return std::filesystem::path(flagValue);
    const std::filesystem::path exeDir = ExecutableDir(argv0);
    for (const auto& candidate : {exeDir / "assets", exeDir.parent_path() / "assets",
                                  std::filesystem::path(KESTREL_SOURCE_DIR) / "assets"}) {
        if (HasCatalogue(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace Kestrel::App
