#pragma once
// Text in one typeface at one pixel size (SDL2_ttf), with fallback faces for the letters it lacks
// (a CJK face behind a Latin one): each glyph comes from the first face of the chain that has it,
// on the main face's baseline. Glyphs are rendered once into atlas textures and drawn as textured
// quads, so drawing text that has been drawn before allocates nothing. The atlas is bounded: when
// its pages are full it starts again empty and re-renders what is drawn next.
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
    // Null with a log line naming the file when it cannot be opened. `fallbacks` are opened the
    // first time a letter the main face lacks is drawn; one that does not open is skipped.
    static std::unique_ptr<Font> Open(Renderer& renderer, const std::string& path, int pixelSize,
                                      std::vector<std::string> fallbacks = {});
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

    // Whether every letter of the text is in some face of the chain (spaces and controls need none).
    bool CanDraw(std::string_view utf8);
    // Decodes one UTF-8 sequence at `i` and moves past it; broken bytes read as U+FFFD.
    static char32_t NextCodepoint(std::string_view utf8, size_t& i);
    // Whether a letter draws ink (not a space or a control).
    static bool NeedsGlyph(char32_t codepoint);

    // Atlas pages in use, and how often the atlas was full and started again (tests, diagnostics).
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int atlasResets() const { return atlasResets_; }
    static constexpr int kMaxPages = 2;

private:
    struct Glyph {
        int page = -1;   // -1: nothing to draw (spaces)
        int face = 0;    // index into the chain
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

    // One font file of the chain at this size.
    struct Face {
        std::string path;
        TTF_Font* font = nullptr;  // null until opened, or when it did not open
        bool tried = false;
        float baselineShift = 0;  // moves its glyphs onto the main face's baseline
        std::vector<std::pair<int, TTF_Font*>> outlines;
    };

    Font() = default;
    Glyph GetGlyph(char32_t codepoint, int outline);
    // The first face that has the letter; -1 when none has it.
    int FaceFor(char32_t codepoint);
    TTF_Font* OpenFace(int index);
    bool Pack(const uint32_t* pixels, int w, int h, int& page, Rect& source);
    void ResetAtlas();
    float Kerning(char32_t previous, char32_t codepoint);
    float Advance(char32_t previous, char32_t codepoint);
    void Layout(std::string_view utf8, float maxWidth, bool wrap);
    void BuildQuads(std::string_view utf8, const Rect& box, const TextStyle& style);
    TTF_Font* OutlineFont(Face& face, int outline);

    Renderer* renderer_ = nullptr;
    std::vector<Face> faces_;  // [0] is the main face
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
    int fillPage_ = 0;  // the page new glyphs go to
    int atlasResets_ = 0;
};

}  // namespace Engine
