/*
 * Keeps a label's font and measured size cached and draws its text in the object's rectangle. The
 * setters that affect size do nothing for an unchanged value; otherwise they drop the measurement
 * and tell the layout. PreferredSize and Draw both get their font through ResolveFont, so
 * measuring and drawing use the same cached font.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIRenderer.h"

namespace Engine::UI {

void Text::Invalidate() {
    measured_ = false;
    if (GameObject* go = gameObject())
        go->InvalidateLayout(GameObject::LayoutChange::Size);  // its preferred size
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    // The cached font was made for the old size; clearing it makes ResolveFont ask the library
    // again.
    font_ = nullptr;
    Invalidate();
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    font_ = nullptr;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    Invalidate();
}

// No Invalidate here: the measured size does not include the outline.
void Text::SetOutline(int width, Color outline) {
    outlineWidth_ = width < 0 ? 0 : width;
    outlineColor_ = outline;
}

Font* Text::ResolveFont(FontLibrary* fonts) {
    if (!fonts || fontSize_ <= 0) return nullptr;
    // A null font is not kept as an answer, so a failed lookup is tried again on the next call.
    if (font_ && fontOwner_ == fonts) return font_;
    fontOwner_ = fonts;
    font_ = fonts->Get(bold_ ? FontStyle::Bold : FontStyle::Regular, fontSize_);
    measured_ = false;
    return font_;
}

Vector2 Text::PreferredSize() {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    // The wrapped height depends on the box width, so a changed width forces a new measurement.
    if (measured_ && width == measuredForWidth_) return measured_size_;
    UIRenderer* ui = UIRenderer::Current();
    Font* font = ResolveFont(ui ? &ui->fonts() : fontOwner_);
    // Five bytes at size 40 give 110 by 48. The guess is not cached.
    if (!font) {
        // No renderer (logic-only runs): a fair guess so layouts still have sizes.
        return {0.55f * fontSize_ * static_cast<float>(text_.size()), 1.2f * fontSize_};
    }
    float w = font->Measure(text_).x;
    float h = font->MeasureWrapped(text_, wrap_ ? width : 0, lineSpacing_).y;
    measured_size_ = {std::ceil(w), std::ceil(h)};
    measuredForWidth_ = width;
    measured_ = true;
    return measured_size_;
}

void Text::Draw(UIDrawContext& ctx) {
    if (text_.empty()) return;
    RectTransform* rt = rectTransform();
    Font* font = ResolveFont(ctx.fonts);
    if (!rt || !font) return;
    TextStyle style;
    style.color = drawColor();
    if (style.color.a <= 0) return;  // nothing shows, the outline included
    float ax = AnchorX(alignment), ay = AnchorY(alignment);
    // The anchors are exactly 0, 0.5 or 1, so == works. LowerCenter is 7: 7 % 3 gives 0.5, Center;
    // 7 / 3 gives 1, Bottom.
    style.align = ax == 0 ? TextAlign::Left : (ax == 1 ? TextAlign::Right : TextAlign::Center);
    style.verticalAlign =
        ay == 0 ? TextVerticalAlign::Top : (ay == 1 ? TextVerticalAlign::Bottom : TextVerticalAlign::Middle);
    style.wrap = wrap_;
    style.lineSpacing = lineSpacing_;
    style.outlineWidth = outlineWidth_;
    // The outline fades with the label: a faded word must not leave its silhouette behind.
    style.outlineColor = outlineColor_ * tint();
    style.outlineColor.a *= color.a;
    font->Draw(ctx.painter, text_, rt->rect(), style);
}

}  // namespace Engine::UI
