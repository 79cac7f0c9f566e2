/*
 * Builds a rounded panel with a label once, sizes it to each message and runs its fade from
 * elapsed time. ShowAt fills the label, measures it, places the box and restarts the clock; Update
 * then advances the clock, takes the opacity from AlphaAt and calls Hide at the end. The
 * CanvasGroup on the toast's own object carries the fade for panel and label together.
 */
#include "engine/ui/Toast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

namespace {
// A text 300 wide gives a box of 396; one of 100 would give 196 and is raised to 240; one of 1000
// is held at 960 and wraps.
constexpr float PAD_X = 48, PAD_Y = 26, MIN_WIDTH = 240, MAX_WIDTH = 960;
}

void Toast::Awake() {
    Build();
}

void Toast::Build() {
    // Both Awake and ShowAt call this, so a toast can be shown before its Awake; the group marks
    // that the parts exist.
    if (group_) return;
    GameObject* go = gameObject();
    group_ =
        go->GetComponent<CanvasGroup>() ? go->GetComponent<CanvasGroup>() : go->AddComponent<CanvasGroup>();
    group_->blocksRaycasts = false;
    group_->interactable = false;
    group_->alpha = 0;
    GameObject* bg = GameObject::CreateUI("ToastPanel", go->transform());
    bg->rectTransform()->Stretch();
    Image* img = bg->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRectangle;
    img->cornerRadius = 36;
    img->color = Color::Hex(0x241B4A, 0.94f);
    img->outlineWidth = 5;
    img->outlineColor = Color::Hex(0x0B0818);
    img->raycastTarget = false;
    panel_ = img;
    GameObject* txt = GameObject::CreateUI("ToastText", bg->transform());
    txt->rectTransform()->Stretch(PAD_X, PAD_Y, PAD_X, PAD_Y);
    Text* label = txt->AddComponent<Text>();
    label->SetBold(true);
    label->SetFontSize(fontSize);
    label->alignment = TextAnchor::MiddleCenter;
    label_ = label;
    bg->SetActive(false);
}

void Toast::Show(const std::string& text, float seconds, Color color, Position position) {
    switch (position) {
        case Position::Top:
            return ShowAt(text, seconds, color, {0, 260});
        case Position::Center:
            return ShowAt(text, seconds, color, {0, 960});
        case Position::Bottom:
            return ShowAt(text, seconds, color, {0, 1600});
    }
}

void Toast::ShowAt(const std::string& text, float seconds, Color color, Vector2 at) {
    Build();
    Text* label = label_.Get();
    Image* panel = panel_.Get();
    if (!label || !panel) return;
    label->SetFontSize(fontSize);
    label->SetText(text);
    label->color = color;
    // Sized to the message, wrapping only when it would not fit the screen.
    label->SetWrap(false);
    float textWidth = label->preferredWidth();
    float width = std::clamp(textWidth + 2 * PAD_X, MIN_WIDTH, MAX_WIDTH);
    label->SetWrap(true);
    RectTransform* rt = gameObject()->rectTransform();
    if (rt) {
        // The width is set first, with no height yet, because the label's preferred height is that
        // of the text wrapped at its current width.
        rt->Place({0.5f, 0}, {0.5f, 0.5f}, at, {width, 0});
        label->rectTransform()->Stretch(PAD_X, PAD_Y, PAD_X, PAD_Y);
        float textHeight = label->preferredHeight();
        rt->SetSizeDelta({width, textHeight + 2 * PAD_Y});
    }
    gameObject()->SetActive(true);
    panel->gameObject()->SetActive(true);
    elapsed_ = 0;
    // A negative time counts as 0: the alpha starts at 0 and the next Update hides the toast.
    duration_ = std::max(seconds, 0.0f);
    showing_ = true;
    group_->alpha = AlphaAt(0);
    // Siblings draw in hierarchy order, so the last one lies on top.
    gameObject()->transform()->SetAsLastSibling();
}

void Toast::Hide() {
    showing_ = false;
    elapsed_ = duration_ = 0;
    if (group_) group_->alpha = 0;
    if (Image* panel = panel_.Get()) panel->gameObject()->SetActive(false);
}

float Toast::AlphaAt(float t) const {
    if (t >= duration_) return 0;
    // Each fade gets at most half the duration, so they never overlap. With 2 seconds and the
    // default fades, t = 0.1 gives 0.5 and t = 1.85 gives 0.5 again; with 0.3 seconds both fades
    // shrink to 0.15.
    float in = std::min(fadeInSeconds, duration_ / 2), out = std::min(fadeOutSeconds, duration_ / 2);
    if (in > 0 && t < in) return t / in;
    if (out > 0 && t > duration_ - out) return (duration_ - t) / out;
    return 1;
}

float Toast::alpha() const {
    return group_ ? group_->alpha : 0;
}

const std::string& Toast::text() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string empty;
    return label_ ? label_->text() : empty;
}

void Toast::Update() {
    if (!showing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ >= duration_) {
        Hide();
        return;
    }
    group_->alpha = AlphaAt(elapsed_);
}

}  // namespace Engine::UI
