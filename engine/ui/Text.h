#pragma once
// A label drawn with SDL2_ttf through the renderer's font library: size, bold or regular, colour,
// alignment in its box, line spacing, wrapping at the box width (newlines always break) and an
// optional outline for numbers over the stage. There is no best fit: the size is what is set.
// The font and the measured size are kept until the text, size or style changes.
#include <string>

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    // Outline width in pixels (0: none) and its colour.
    void SetOutline(int width, Color outline = Color::Hex(0x0B0818));
    int outlineWidth() const { return outlineWidth_; }

    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { raycastTarget = false; }  // labels let touches through to their button

    void Draw(UIDrawContext& context) override;
    // Unwrapped width of the longest line and the height of the text wrapped at the current width.
    Vector2 PreferredSize() override;
    float preferredWidth() { return PreferredSize().x; }
    float preferredHeight() { return PreferredSize().y; }

private:
    Font* ResolveFont(FontLibrary* fonts);
    void Invalidate();

    std::string text_;
    int fontSize_ = 40;
    bool bold_ = false;
    float lineSpacing_ = 1;
    bool wrap_ = true;
    int outlineWidth_ = 0;
    Color outlineColor_ = Color::Hex(0x0B0818);

    FontLibrary* fontOwner_ = nullptr;
    Font* font_ = nullptr;
    bool measured_ = false;
    float measuredForWidth_ = -1;
    Vector2 measured_size_{};
};

}  // namespace Engine::UI
