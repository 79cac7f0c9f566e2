#pragma once
// The fonts of one renderer, opened on first use by style and size and kept. The font files come
// from a setting (a path per style); without one, or when it cannot be opened, DejaVu Sans (and
// Bold) of the usual system font folders is used. Behind it every font falls back to the CJK faces
// found among the usual ones (WenQuanYi Micro Hei, Droid Sans Fallback, Noto CJK), so titles in any script
// the system has a face for draw.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Font.h"

namespace Engine {

enum class FontStyle { Regular, Bold };

class FontLibrary {
public:
    explicit FontLibrary(Renderer& renderer) : renderer_(renderer) {}

    // The setting: empty means the defaults. Fonts already opened keep their file.
    void SetFontPath(FontStyle style, std::string path);
    // Null with an error naming every place looked at when no font can be found.
    Font* Get(FontStyle style, int pixelSize);

    // Where a font of this style is: the configured path when it is a readable file, else the first
    // default that is. nullopt (and `error` set) when there is none.
    static std::optional<std::string> Locate(FontStyle style, const std::string& configured,
                                             std::string* error);
    static const std::vector<std::string>& DefaultPaths(FontStyle style);
    // The fallback faces to try, in order, whether installed or not.
    static const std::vector<std::string>& FallbackPaths(FontStyle style);
    // The fallback faces that are there to be read.
    static std::vector<std::string> InstalledFallbacks(FontStyle style);

    // Whether the default font chain has a glyph for every letter of `utf8`: a title that cannot
    // be drawn (only boxes) gives way to its transliteration. Needs no renderer; any thread.
    static bool CanDraw(std::string_view utf8);

private:
    Renderer& renderer_;
    std::string configured_[2];
    std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;
    bool reported_[2] = {false, false};
};

}  // namespace Engine
