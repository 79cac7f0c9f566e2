/*
 * Finds a usable font file for a style and keeps one opened Font per style and pixel size. Get
 * looks in its cache, then asks Locate for a path, then opens the font; Locate tries the
 * configured path, the style's default list and finally the other style's list. SetFontPath
 * affects only the sizes opened after it, because cached fonts are returned before the path is
 * looked at.
 */
#include "engine/render/FontLibrary.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// The error_code overload reports a bad path as false instead of throwing. The file is also
// opened, since one that exists may still deny reading.
bool Readable(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}
// The same number picks the slot in configured_ and reported_ and forms the first half of the
// cache key.
int Index(FontStyle style) {
    return style == FontStyle::Bold ? 1 : 0;
}
}  // namespace

// The order is the priority: Locate returns the first readable entry. The lists are built once and
// returned by reference.
const std::vector<std::string>& FontLibrary::DefaultPaths(FontStyle style) {
    // Debian's fonts-dejavu-core first, then where other systems keep the same or a similar face.
    static const std::vector<std::string> regular = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        "/System/Library/Fonts/Supplemental/Arial.ttf",
        "C:/Windows/Fonts/arial.ttf",
    };
    static const std::vector<std::string> bold = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
        "/System/Library/Fonts/Supplemental/Arial Bold.ttf",
        "C:/Windows/Fonts/arialbd.ttf",
    };
    return style == FontStyle::Bold ? bold : regular;
}

std::optional<std::string> FontLibrary::Locate(FontStyle style, const std::string& configured,
                                               std::string* error) {
    if (!configured.empty()) {
        if (Readable(configured)) return configured;
        Log::Warningf("Text", "the configured font {} cannot be read; using the default", configured);
    }
    for (const std::string& path : DefaultPaths(style))
        if (Readable(path)) return path;
    // A bold face can stand in for a missing regular one and the other way round.
    for (const std::string& path :
         DefaultPaths(style == FontStyle::Bold ? FontStyle::Regular : FontStyle::Bold))
        if (Readable(path)) return path;
    if (error) {
        // Each entry adds ", " and the default lists are not empty, so there are always two
        // characters to cut off the end.
        std::string tried = configured.empty() ? "" : configured + ", ";
        for (const std::string& path : DefaultPaths(style)) tried += path + ", ";
        tried.resize(tried.size() - 2);
        *error = "no font found (install fonts-dejavu-core or set a font path); looked at: " + tried;
    }
    return std::nullopt;
}

void FontLibrary::SetFontPath(FontStyle style, std::string path) {
    configured_[Index(style)] = std::move(path);
    // A new path deserves its own message, so the missing-font error may be logged again.
    reported_[Index(style)] = false;
}

// The library owns the returned font; callers must not delete it. Failures are not cached, so a
// later call searches again and succeeds if a font has appeared.
Font* FontLibrary::Get(FontStyle style, int pixelSize) {
    auto key = std::make_pair(Index(style), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    std::string error;
    auto path = Locate(style, configured_[Index(style)], &error);
    if (!path) {
        // Text may ask for its font every frame, so the search failure is logged once per style
        // until the path is set again.
        if (!reported_[Index(style)]) Log::Errorf("Text", "{}", error);
        reported_[Index(style)] = true;
        return nullptr;
    }
    auto font = Font::Open(renderer_, *path, pixelSize);
    if (!font) return nullptr;
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace Engine
