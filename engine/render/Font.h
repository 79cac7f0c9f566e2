#pragma once
// Text in one typeface at one pixel size (SDL2_ttf). Glyphs are rendered once into atlas textures
// and drawn as textured quads, so drawing text that has been drawn before allocates nothing.
// Sizes are canvas units (the canvas is drawn one pixel per unit).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class Painter;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;          // break lines at spaces to fit the box's width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    int outlineWidth = 0;      // pixels; counting numbers use a light outline over the stage
    Color outlineColor = Color::Hex(0x0B0818);
};

class Font {
public:
    // Null with a log line naming the file when it cannot be opened.
    static std::unique_ptr<Font> Open(Renderer& renderer, const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int size() const { return size_; }
    const std::string& path() const { return path_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }

    // Width of the widest line and height of all lines; only newlines break.
    Vector2 Measure(std::string_view utf8);
    // The same with lines also broken to fit `maxWidth`.
    Vector2 MeasureWrapped(std::string_view utf8, float maxWidth, float lineSpacing = 1.0f);
    int LineCount(std::string_view utf8, float maxWidth);

    // Lays the text out in `box` (canvas units under the painter's transform) and draws it.
    void Draw(Painter& painter, std::string_view utf8, const Rect& box, const TextStyle& style);
    // One line from `topLeft`, no wrapping.
    void DrawAt(Painter& painter, std::string_view utf8, Vector2 topLeft, Color color);

    // Number of atlas pages in use (tests, diagnostics).
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Glyph {
        int page = -1;   // -1: nothing to draw (spaces)
        Rect source;     // pixels in the page
        Vector2 offset;  // from the pen position and the line top
        float advance = 0;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    struct Line {
        size_t begin, end;  // bytes
        float width;
    };
    struct Quad {
        int page;
        Rect dst, src;
        bool outline;
    };

    Font() = default;
    const Glyph& GetGlyph(char32_t codepoint, int outline);
    bool Pack(const uint32_t* pixels, int w, int h, int& page, Rect& source);
    float Advance(char32_t previous, char32_t codepoint);
    void Layout(std::string_view utf8, float maxWidth, bool wrap);
    TTF_Font* OutlineFont(int outline);

    Renderer* renderer_ = nullptr;
    TTF_Font* font_ = nullptr;
    std::vector<std::pair<int, TTF_Font*>> outlineFonts_;
    std::string path_;
    int size_ = 0;
    float lineHeight_ = 0, ascent_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<Page> pages_;
    std::vector<Line> lines_;
    std::vector<Quad> quads_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> staging_;
};

}  // namespace Engine
