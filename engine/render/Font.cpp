/*
 * Turns UTF-8 text into textured quads and draws them. Layout splits a string into lines,
 * BuildQuads places the glyphs of those lines, and Draw batches the quads into meshes, one per
 * atlas page and pass. Glyphs come from GetGlyph, which renders a missing one with SDL_ttf, trims
 * it and has Pack find it a place in a page. Lines, quads and vertices live in member buffers that
 * the next call overwrites. Measuring uses the same Layout and glyph cache, so even a measurement
 * can render glyphs and restart the atlas.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace Engine {

namespace {

// The smallest page side in pixels; Pack makes a larger page for a glyph that would not fit.
constexpr int GLYPH_PAGE_SIZE = 1024;
constexpr const char* LOG = "Text";

// TTF_Init counts its calls, so testing TTF_WasInit first keeps a second font from raising the
// count.
bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Errorf(LOG, "the font library did not start: {}", TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

// The caller must pass i < s.size(), as the first byte is read unchecked. At least one byte is
// consumed on each call, so loops over a string end even on broken input.
char32_t Font::NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // Counts the continuation bytes the lead byte announces; -1 means a stray continuation byte or
    // a lead of 0xF8 and above.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For E2 82 AC, cp starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Skips the lead byte alone, so a valid letter that follows a cut-off sequence is
            // still decoded.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool Font::NeedsGlyph(char32_t cp) {
    return cp > U' ' && !(cp >= 0x7F && cp < 0xA0);
}

std::unique_ptr<Font> Font::Open(Renderer& renderer, const std::string& path, int pixelSize,
                                 std::vector<std::string> fallbacks) {
    if (!EnsureTtf()) return nullptr;
    if (pixelSize <= 0) {
        Log::Errorf(LOG, "cannot open {} at size {}", path, pixelSize);
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::Errorf(LOG, "cannot open font {}: {}", path, TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->renderer_ = &renderer;
    // The main face is marked as tried, so OpenFace returns it at once. Its shift is 0 because its
    // ascent is the reference for the others.
    font->faces_.push_back({path, f, true, 0, {}});
    // A fallback that names the main file again could add no letters, so it is left out.
    for (std::string& fallback : fallbacks)
        if (fallback != path) font->faces_.push_back({std::move(fallback), nullptr, false, 0, {}});
    font->path_ = path;
    font->size_ = pixelSize;
    font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(f));
    font->ascent_ = static_cast<float>(TTF_FontAscent(f));
    font->glyphs_.reserve(256);
    font->lines_.reserve(16);
    font->quads_.reserve(256);
    // Room for 256 quads: four vertices and six indices each.
    font->vertices_.reserve(1024);
    font->indices_.reserve(1536);
    return font;
}

Font::~Font() {
    // Once SDL_ttf has shut down, its fonts must not be closed any more.
    if (TTF_WasInit() <= 0) return;
    for (Face& face : faces_) {
        for (auto& [width, f] : face.outlines) TTF_CloseFont(f);
        if (face.font) TTF_CloseFont(face.font);
    }
}

TTF_Font* Font::OpenFace(int index) {
    Face& face = faces_[index];
    if (face.tried) return face.font;
    // Set before opening, so a fallback that fails is neither opened nor logged again.
    face.tried = true;
    face.font = TTF_OpenFont(face.path.c_str(), size_);
    if (!face.font) {
        Log::Warningf(LOG, "cannot open the fallback font {}: {}", face.path, TTF_GetError());
        return nullptr;
    }
    // SDL_ttf puts the baseline one ascent below the top of the glyph's surface. With a main
    // ascent of 40 and a fallback ascent of 44 the shift is -4, which lifts the fallback's glyphs
    // by 4 pixels.
    face.baselineShift = ascent_ - static_cast<float>(TTF_FontAscent(face.font));
    return face.font;
}

// Chain order is priority. Fallbacks are opened as the search reaches them, so a letter found in
// the main face opens none, while one that no face has tries them all.
int Font::FaceFor(char32_t cp) {
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        TTF_Font* f = OpenFace(i);
        if (f && TTF_GlyphIsProvided32(f, cp)) return i;
    }
    return -1;
}

// Stops at the first letter no face has. It may open fallback faces but renders nothing into the
// atlas.
bool Font::CanDraw(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp = NextCodepoint(s, i);
        if (NeedsGlyph(cp) && FaceFor(cp) < 0) return false;
    }
    return true;
}

// The outline is a setting of the TTF_Font itself, so each width gets its own handle and the plain
// one keeps its metrics. The face keeps the handles until the destructor closes them.
TTF_Font* Font::OutlineFont(Face& face, int outline) {
    for (auto& [width, f] : face.outlines)
        if (width == outline) return f;
    TTF_Font* f = TTF_OpenFont(face.path.c_str(), size_);
    if (!f) return nullptr;
    TTF_SetFontOutline(f, outline);
    face.outlines.emplace_back(outline, f);
    return f;
}

void Font::ResetAtlas() {
    // Every glyph is drawn again from its face when next asked for. The pages stay (a frame may
    // still draw from them) and are cleared, so no old ink bleeds into the new glyphs' padding.
    glyphs_.clear();
    // Pages can differ in size, so one zeroed buffer as big as the largest serves them all.
    size_t largest = 0;
    for (const Page& p : pages_) largest = std::max(largest, static_cast<size_t>(p.width) * p.height);
    std::vector<uint32_t> clear(largest, 0);
    for (Page& p : pages_) {
        renderer_->UpdateTexture(*p.texture, 0, 0, p.width, p.height, clear.data());
        p.shelfX = p.shelfY = p.shelfHeight = 0;
    }
    fillPage_ = 0;
    // GetGlyph and Draw compare this count before and after their work to learn that positions
    // they hold are stale.
    ++atlasResets_;
}

// Packs in shelves: glyphs go left to right, and a full row starts a new one below its tallest
// glyph. `pixels` holds w * h values without row gaps. On false, `page` and `source` are left
// untouched.
bool Font::Pack(const uint32_t* pixels, int w, int h, int& page, Rect& source) {
    constexpr int PAD = 1;  // keeps linear filtering from reaching a neighbour
    // Also moves the page on to a new shelf when the row is full, even if the answer is then no.
    // On a 1024-wide page with shelfX at 1000, a glyph 30 wide needs 1031, so it goes to x 0 on
    // the next shelf.
    auto fits = [&](Page& p) {
        if (p.shelfX + w + PAD > p.width) {
            p.shelfY += p.shelfHeight + PAD;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        return p.shelfY + h + PAD <= p.height && w + PAD <= p.width;
    };
    int index = -1;
    // fillPage_ moves only forward here, so earlier pages are not searched again until a reset. On
    // the last page the loop must break, or it would never end.
    while (index < 0 && fillPage_ < static_cast<int>(pages_.size())) {
        if (fits(pages_[fillPage_]))
            index = fillPage_;
        else if (fillPage_ + 1 < static_cast<int>(pages_.size()))
            ++fillPage_;
        else
            break;
    }
    // At the page limit the atlas is emptied and packing begins again on page 0. This drops the
    // cached glyphs, so positions the callers already hold become invalid.
    if (index < 0 && static_cast<int>(pages_.size()) >= kMaxPages) {
        ResetAtlas();
        if (fits(pages_[0])) index = 0;
    }
    if (index < 0) {
        Page p;
        // A glyph 1100 wide gets a page 1101 wide, the extra pixel being its padding.
        p.width = std::max(GLYPH_PAGE_SIZE, w + PAD);
        p.height = std::max(GLYPH_PAGE_SIZE, h + PAD);
        // Starts transparent, so filtering into the padding picks up no stray pixels.
        std::vector<uint32_t> clear(static_cast<size_t>(p.width) * p.height, 0);
        p.texture = renderer_->CreateTexture(p.width, p.height, clear.data());
        if (!p.texture) return false;
        pages_.push_back(std::move(p));
        index = fillPage_ = static_cast<int>(pages_.size()) - 1;
    }
    Page& p = pages_[index];
    if (!renderer_->UpdateTexture(*p.texture, p.shelfX, p.shelfY, w, h, pixels)) return false;
    source = {static_cast<float>(p.shelfX), static_cast<float>(p.shelfY), static_cast<float>(w),
              static_cast<float>(h)};
    page = index;
    // The shelf advances only after the upload succeeded, so the place of a failed one is used
    // again.
    p.shelfX += w + PAD;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
}

// Returns a copy, because a later call may clear the map through ResetAtlas.
Font::Glyph Font::GetGlyph(char32_t cp, int outline) {
    // The outline width fills the upper 32 bits and the letter the lower: 'A' with outline 2 is
    // 0x200000041.
    uint64_t key = (static_cast<uint64_t>(outline) << 32) | cp;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    // An outline sits on its letter: the letter first, so packing the outline cannot lose it.
    Glyph fill;
    if (outline > 0) fill = GetGlyph(cp, 0);
    Glyph g;
    int faceIndex = FaceFor(cp);
    char32_t shown = cp;
    // A letter no face has shows as the main face's question mark, cached under its own code so
    // the chain is not searched again.
    if (faceIndex < 0) faceIndex = 0, shown = U'?';
    Face& face = faces_[faceIndex];
    g.face = faceIndex;
    TTF_Font* f = outline > 0 ? OutlineFont(face, outline) : face.font;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Measured on the plain face even for an outline, whose handle has other metrics.
    TTF_GlyphMetrics32(face.font, shown, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = static_cast<float>(advance);
    // Rendered in white, so one cached glyph serves every text colour; the colour comes with the
    // vertices.
    SDL_Surface* rendered = f ? TTF_RenderGlyph32_Blended(f, shown, SDL_Color{255, 255, 255, 255}) : nullptr;
    // In this format alpha is the low byte of each 32-bit pixel, which is what the 0xFF mask below
    // tests.
    SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (s) {
        // Keep only the inked part of the glyph's box.
        SDL_LockSurface(s);
        // The bounds start inside out, so x1 stays -1 when no pixel has ink. Such a glyph keeps
        // page -1 and only its advance.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if (row[x] & 0xFF)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        if (x1 >= x0) {
            int w = x1 - x0 + 1, h = y1 - y0 + 1;
            // The surface's rows may be padded to its pitch, so they are copied one by one into a
            // gapless buffer for Pack.
            staging_.resize(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                std::memcpy(&staging_[static_cast<size_t>(y) * w],
                            static_cast<const uint8_t*>(s->pixels) + (y0 + y) * s->pitch + x0 * 4,
                            static_cast<size_t>(w) * 4);
            // Pack may restart the atlas, which also discards the letter fetched above.
            const int resets = atlasResets_;
            if (Pack(staging_.data(), w, h, g.page, g.source)) {
                // The glyph box starts at the pen, or left of it for glyphs that overhang.
                g.offset = {static_cast<float>(std::min(0, minx) + x0),
                            static_cast<float>(y0) + face.baselineShift};
                // Replaces the offset just computed. A letter 20 wide at offset 2 with an outline
                // 24 wide gives 2 + (20 - 24) / 2 = 0, so 2 pixels show on each side.
                if (outline > 0) {
                    // The atlas started again for this outline: its letter is drawn again too.
                    if (resets != atlasResets_) fill = GetGlyph(cp, 0);
                    // The outline is the glyph grown on every side: centre it on the glyph.
                    g.offset = {fill.offset.x + std::round((fill.source.width - w) * 0.5f),
                                fill.offset.y + std::round((fill.source.height - h) * 0.5f)};
                    g.advance = fill.advance;
                }
            } else {
                // The failure is cached too, so the glyph is left out, without another try or
                // warning, until a reset empties the cache.
                g.page = -1;
                Log::Warningf(LOG, "no room for a glyph of {} x {} in {}", w, h, face.path);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    // Stored only now, since a reset inside Pack would have wiped an earlier entry.
    return glyphs_.emplace(key, g).first->second;
}

float Font::Kerning(char32_t previous, char32_t cp) {
    // Zero stands for the start of a line, where there is no pair.
    if (!previous) return 0.0f;
    // Pairs are kerned only within one face.
    const int face = GetGlyph(cp, 0).face;
    if (GetGlyph(previous, 0).face != face || !faces_[face].font) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(faces_[face].font, previous, cp));
}

float Font::Advance(char32_t previous, char32_t cp) {
    return Kerning(previous, cp) + GetGlyph(cp, 0).advance;
}

// Breaks greedily and leaves byte ranges of `s` in lines_. At least one line results, even for
// empty text, and the height sums rely on that when they subtract one from the count.
void Font::Layout(std::string_view s, float maxWidth, bool wrap) {
    lines_.clear();
    size_t lineStart = 0, i = 0;
    size_t breakAt = std::string_view::npos;  // the last space on this line
    float width = 0, widthAtBreak = 0;
    char32_t previous = 0;
    while (i < s.size()) {
        size_t at = i;
        char32_t cp = NextCodepoint(s, i);
        if (cp == U'\n') {
            lines_.push_back({lineStart, at, width});
            lineStart = i, width = 0, previous = 0, breakAt = std::string_view::npos;
            continue;
        }
        // Adds no width and leaves `previous` alone, so "\r\n" breaks once, like "\n".
        if (cp == U'\r') continue;
        float advance = Advance(previous, cp);
        // A space never forces a break, and `at > lineStart` leaves at least one letter on each
        // line, so even a box narrower than a letter makes progress. With maxWidth 100, letters 20
        // and spaces 10 wide, "aaa bbb" reaches 90 after the first b; the second would make 110,
        // so the line ends at the space with width 60 and the next restarts at 20.
        if (wrap && maxWidth > 0 && cp != U' ' && width + advance > maxWidth && at > lineStart) {
            if (breakAt != std::string_view::npos) {
                lines_.push_back({lineStart, breakAt, widthAtBreak});
                lineStart = breakAt + 1;
                // Re-measure what follows the break on the new line.
                width = 0, previous = 0;
                for (size_t k = lineStart; k < at;) {
                    char32_t c = NextCodepoint(s, k);
                    width += Advance(previous, c);
                    previous = c;
                }
            } else {
                lines_.push_back({lineStart, at, width});  // one long word: break inside it
                lineStart = at, width = 0, previous = 0;
            }
            breakAt = std::string_view::npos;
            // `previous` has changed, so the kerning in the advance must be taken anew.
            advance = Advance(previous, cp);
        }
        // Saved before the space is added, so a line cut here does not count it.
        if (cp == U' ') breakAt = at, widthAtBreak = width;
        width += advance;
        previous = cp;
    }
    // Closes the last line; text ending in a newline thus gets an empty one.
    lines_.push_back({lineStart, s.size(), width});
    // Trailing spaces do not count towards alignment.
    for (Line& line : lines_) {
        // A break already drops its own space; this removes others before it, and those before a
        // newline or the end.
        while (line.end > line.begin && s[line.end - 1] == ' ') {
            line.width -= GetGlyph(U' ', 0).advance;
            --line.end;
        }
    }
}

Vector2 Font::Measure(std::string_view utf8) {
    // A maxWidth of 0 switches wrapping off.
    return MeasureWrapped(utf8, 0, 1.0f);
}

Vector2 Font::MeasureWrapped(std::string_view utf8, float maxWidth, float lineSpacing) {
    Layout(utf8, maxWidth, maxWidth > 0);
    float w = 0;
    for (const Line& line : lines_) w = std::max(w, line.width);
    // Spacing scales only the steps between lines: three lines of height 50 at 1.2 give 50 * (1 +
    // 2 * 1.2) = 170.
    float h = lineHeight_ * (1 + (lines_.size() - 1) * lineSpacing);
    return {w, h};
}

int Font::LineCount(std::string_view utf8, float maxWidth) {
    Layout(utf8, maxWidth, maxWidth > 0);
    return static_cast<int>(lines_.size());
}

void Font::DrawAt(Painter& painter, std::string_view utf8, Vector2 topLeft, Color color) {
    TextStyle style;
    style.color = color;
    style.wrap = false;
    // The box needs no size: left and top alignment use only its corner.
    Draw(painter, utf8, {topLeft.x, topLeft.y, 0, 0}, style);
}

void Font::BuildQuads(std::string_view s, const Rect& box, const TextStyle& style) {
    Layout(s, box.width, style.wrap && box.width > 0);
    float step = lineHeight_ * style.lineSpacing;
    // The same height as MeasureWrapped reports, so a measured box fits. Text taller than its box
    // gives a negative remainder below and sticks out at both ends when centred.
    float total = lineHeight_ + step * static_cast<float>(lines_.size() - 1);
    float y = box.y;
    if (style.verticalAlign == TextVerticalAlign::Middle) y = box.y + (box.height - total) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) y = box.y + box.height - total;
    int outline = std::max(0, style.outlineWidth);
    quads_.clear();
    for (const Line& line : lines_) {
        float x = box.x;
        if (style.align == TextAlign::Center) x = box.x + (box.width - line.width) * 0.5f;
        if (style.align == TextAlign::Right) x = box.x + box.width - line.width;
        // Whole pixels keep glyphs crisp.
        float penX = std::round(x), top = std::round(y);
        char32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            char32_t cp = NextCodepoint(s, i);
            // Kerning goes before the glyph and the advance after it, the same terms Layout added
            // up for the line's width.
            penX += Kerning(previous, cp);
            const Glyph g = GetGlyph(cp, 0);
            // This fetch can restart the atlas and make `g` stale; Draw notices by the reset count
            // and builds the quads again.
            if (outline > 0) {
                const Glyph o = GetGlyph(cp, outline);
                if (o.page >= 0)
                    quads_.push_back({o.page,
                                      {penX + o.offset.x, top + o.offset.y, o.source.width, o.source.height},
                                      o.source,
                                      true});
            }
            if (g.page >= 0)
                quads_.push_back({g.page,
                                  {penX + g.offset.x, top + g.offset.y, g.source.width, g.source.height},
                                  g.source,
                                  false});
            penX += g.advance;
            previous = cp;
        }
        // y itself stays unrounded, so rounding errors do not add up over many lines.
        y += step;
    }
}

void Font::Draw(Painter& painter, std::string_view s, const Rect& box, const TextStyle& style) {
    if (!painter.active() || s.empty()) return;
    const int resets = atlasResets_;
    BuildQuads(s, box, style);
    // The atlas filled up and started again on the way: the quads laid before point at glyphs
    // that are gone, so lay the text once more into the fresh atlas.
    if (resets != atlasResets_) BuildQuads(s, box, style);
    int outline = std::max(0, style.outlineWidth);
    // Outlines under every letter first, then the letters; one draw per atlas page.
    for (int pass = 0; pass < 2; ++pass) {
        bool outlinePass = pass == 0;
        if (outlinePass && outline == 0) continue;
        Color color = outlinePass ? style.outlineColor : style.color;
        for (int page = 0; page < static_cast<int>(pages_.size()); ++page) {
            // Clearing keeps the capacity, so the buffers are reused from page to page.
            vertices_.clear();
            indices_.clear();
            const float pw = static_cast<float>(pages_[page].width),
                        ph = static_cast<float>(pages_[page].height);
            for (const Quad& q : quads_) {
                if (q.page != page || q.outline != outlinePass) continue;
                // Indices count from the start of this mesh: the second quad has base 4 and uses
                // 4, 5, 6 and 4, 6, 7.
                int base = static_cast<int>(vertices_.size());
                // Texture coordinates are fractions of the page: x 256 on a page 1024 wide is
                // 0.25.
                float u0 = q.src.x / pw, v0 = q.src.y / ph, u1 = (q.src.x + q.src.width) / pw,
                      v1 = (q.src.y + q.src.height) / ph;
                vertices_.push_back({{q.dst.x, q.dst.y}, color, {u0, v0}});
                vertices_.push_back({{q.dst.x + q.dst.width, q.dst.y}, color, {u1, v0}});
                vertices_.push_back({{q.dst.x + q.dst.width, q.dst.y + q.dst.height}, color, {u1, v1}});
                vertices_.push_back({{q.dst.x, q.dst.y + q.dst.height}, color, {u0, v1}});
                indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            // A page without quads in this pass costs no draw call.
            if (!indices_.empty())
                painter.DrawMesh(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                                 static_cast<int>(indices_.size()), pages_[page].texture.get());
        }
    }
}

}  // namespace Engine
