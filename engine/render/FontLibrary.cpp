/*
 * Finds font files on disk and hands out opened fonts, one per style and pixel size. Get looks in
 * its cache first; on a miss, Locate picks the main file and InstalledFallbacks the faces behind
 * it, and Font::Open receives both. The configured paths, the cache and the reported flags belong
 * to each library object and are used without a lock. CanDraw stands apart: it keeps its own
 * process-wide set of faces behind a mutex and ignores configured paths.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace Engine {

namespace {
bool Readable(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a filesystem error into false instead of an exception. The
    // regular-file test is needed because opening a directory as a stream can succeed on some
    // systems.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}
// Slot in configured_ and reported_, and the first half of the cache key, so the result must stay
// below 2.
int Index(FontStyle style) {
    return style == FontStyle::Bold ? 1 : 0;
}
}  // namespace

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

const std::vector<std::string>& FontLibrary::FallbackPaths(FontStyle style) {
    // Debian's fonts-wqy-microhei (5 MB: Chinese, Japanese kana and all of Hangul), then the
    // faces other systems may have instead (Droid Sans Fallback lacks most Hangul).
    static const std::vector<std::string> regular = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/google-droid-sans-fonts/DroidSansFallbackFull.ttf",
    };
    // Built once from `regular`, which therefore has to be declared first. The bold face leads and
    // the six regular ones follow, so a system without it still gets its glyphs, in regular
    // weight.
    static const std::vector<std::string> bold = [] {
        std::vector<std::string> paths = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
        paths.insert(paths.end(), regular.begin(), regular.end());
        return paths;
    }();
    return style == FontStyle::Bold ? bold : regular;
}

std::vector<std::string> FontLibrary::InstalledFallbacks(FontStyle style) {
    std::vector<std::string> found;
    for (const std::string& path : FallbackPaths(style))
        if (Readable(path)) found.push_back(path);
    return found;
}

bool FontLibrary::CanDraw(std::string_view utf8) {
    // The chain opened once at a small size: whether a face has a glyph does not depend on size.
    struct Chain {
        std::mutex mutex;
        std::vector<TTF_Font*> faces;
        Chain() {
            // On failure the list stays empty, and any text that needs a glyph then counts as not
            // drawable.
            if (TTF_WasInit() <= 0 && TTF_Init() != 0) return;
            std::vector<std::string> paths;
            // The empty path goes straight to the defaults, and the null error skips building the
            // message.
            if (auto main = Locate(FontStyle::Regular, "", nullptr)) paths.push_back(*main);
            for (std::string& path : InstalledFallbacks(FontStyle::Regular)) paths.push_back(std::move(path));
            for (const std::string& path : paths)
                if (TTF_Font* f = TTF_OpenFont(path.c_str(), 16)) faces.push_back(f);
        }
        // Closed at exit so the faces are not left unreachable once the list is gone.
        ~Chain() {
            // After TTF_Quit the FreeType library behind the faces is gone, so closing them then
            // would touch freed state.
            if (TTF_WasInit() <= 0) return;
            for (TTF_Font* f : faces) TTF_CloseFont(f);
        }
    };
    // Opened on the first call and kept until exit; a font installed later is not noticed.
    static Chain chain;
    std::lock_guard lock(chain.mutex);
    // The loop has no step of its own: NextCodepoint must move `i` forward, also on malformed
    // bytes.
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = Font::NextCodepoint(utf8, i);
        if (!Font::NeedsGlyph(cp)) continue;
        bool found = false;
        // One face with the glyph is enough, so a single string may be covered by several faces
        // together.
        for (TTF_Font* f : chain.faces)
            if (TTF_GlyphIsProvided32(f, cp)) {
                found = true;
                break;
            }
        if (!found) return false;
    }
    // Also reached for empty text and for text where no code point needs a glyph.
    return true;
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
        std::string tried = configured.empty() ? "" : configured + ", ";
        for (const std::string& path : DefaultPaths(style)) tried += path + ", ";
        // Cuts the last ", ". The default list is never empty, so there are always two characters
        // to remove.
        tried.resize(tried.size() - 2);
        *error = "no font found (install fonts-dejavu-core or set a font path); looked at: " + tried;
    }
    return std::nullopt;
}

void FontLibrary::SetFontPath(FontStyle style, std::string path) {
    configured_[Index(style)] = std::move(path);
    // A new path earns a new error line if the search fails again.
    reported_[Index(style)] = false;
}

Font* FontLibrary::Get(FontStyle style, int pixelSize) {
    auto key = std::make_pair(Index(style), pixelSize);
    auto it = fonts_.find(key);
    // A hit returns before any path is looked at, so disk is touched only on a miss.
    if (it != fonts_.end()) return it->second.get();
    std::string error;
    auto path = Locate(style, configured_[Index(style)], &error);
    if (!path) {
        // Failures are not cached: each later call searches again, and the flag keeps a per-frame
        // caller from flooding the log.
        if (!reported_[Index(style)]) Log::Errorf("Text", "{}", error);
        reported_[Index(style)] = true;
        return nullptr;
    }
    auto font = Font::Open(renderer_, *path, pixelSize, InstalledFallbacks(style));
    if (!font) return nullptr;
    // The map owns the font and callers borrow the pointer. Map nodes do not move, so adding other
    // sizes leaves it valid.
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace Engine
