#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    // Falls back to a Graphic found through GetComponent, which may be null too, so callers check
    // the result.
    return GetComponent<Graphic>();
}

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // With the count at 0, the release of a press still held is ignored in OnPointerUp, even if
    // the button is interactable again by then.
    if (!interactable) pressCount_ = 0;
    ApplyTint(false);
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::Resolve(gameObject()).interactable;
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::SetPressGuard(double seconds) {
    guardNs_ = Time::ToNanoseconds(seconds);
}

void Button::NoteWhenOnScreen() {
    if (onScreenNs_ == NOT_YET && Time::frameCount() > shownFrame_)
        onScreenNs_ = Time::frameStampNanoseconds();
}

bool Button::TakesPressAt(int64_t stampNs) {
    NoteWhenOnScreen();
    // In the frame that shows it, a press can only come after it (a program's press); from the
    // next frame on, one that went down before that frame began was made while it was not yet
    // on screen.
    const int64_t seen = onScreenNs_ == NOT_YET ? shownNs_ : onScreenNs_;
    return stampNs >= seen && stampNs >= shownNs_ + guardNs_;
}

bool Button::TakesPressNow() {
    return TakesPressAt(Time::frameStampNanoseconds());
}

void Button::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable() || !TakesPressAt(data.pressTimeNs)) return;
    ++pressCount_;
    ApplyTint(false);
    onPointerDown.Invoke(data);
}

void Button::OnPointerUp(PointerEventData& data) {
    if (pressCount_ == 0) return;  // pressed while not interactable, or already released
    --pressCount_;
    ApplyTint(false);
    if (IsInteractable()) onPointerUp.Invoke(data);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (TakesPressAt(data.pressTimeNs)) Click();
}

void Button::OnPointerEnter(PointerEventData& data) {
    // Counted even while not interactable, so the highlight is right if the button becomes
    // interactable under a resting pointer.
    ++hoverCount_;
    ApplyTint(false);
    if (IsInteractable()) onPointerEnter.Invoke(data);
}

void Button::OnPointerExit(PointerEventData& data) {
    // OnDisable may have zeroed the count before this exit arrives; going to -1 would cancel out
    // the next enter.
    if (hoverCount_ > 0) --hoverCount_;
    ApplyTint(false);
    if (IsInteractable()) onPointerExit.Invoke(data);
}

void Button::OnEnable() {
    shownFrame_ = Time::frameCount();
    shownNs_ = Time::frameStampNanoseconds();
    onScreenNs_ = NOT_YET;
    ApplyTint(true);
}

void Button::OnDisable() {
    // A button hidden while held must not stay pressed when it comes back.
    pressCount_ = 0;
    hoverCount_ = 0;
    if (Graphic* g = targetGraphic()) g->SetTint(colors.normalColor);
}

// The order sets the priority: disabled wins over pressed, and pressed over highlighted.
Color Button::StateColor() const {
    if (!IsInteractable()) return colors.disabledColor;
    if (pressCount_ > 0) return colors.pressedColor;
    if (hoverCount_ > 0) return colors.highlightedColor;
    return colors.normalColor;
}

void Button::ApplyTint(bool instant) {
    Graphic* g = targetGraphic();
    Color target = StateColor();
    if (!g) return;
    if (instant || colors.fadeDuration <= 0) {
        g->SetTint(target);
        fadeLength_ = 0;
        to_ = target;
        return;
    }
    // A fade already heading to this colour keeps running; restarting it on each event would delay
    // its end.
    if (target == to_ && fadeLength_ > 0) return;
    // Starts from the tint now showing, so a fade interrupted halfway doesn't jump.
    from_ = g->tint();
    to_ = target;
    fadeElapsed_ = 0;
    fadeLength_ = colors.fadeDuration;
}

void Button::Update() {
    NoteWhenOnScreen();
    Graphic* g = targetGraphic();
    if (!g) return;
    // A CanvasGroup above may have changed interactability since the last frame.
    if (StateColor() != to_) ApplyTint(false);
    if (fadeLength_ <= 0) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = fadeElapsed_ / fadeLength_;
    g->SetTint(Color::Lerp(from_, to_, Mathf::Clamp01(t)));
    if (t >= 1) fadeLength_ = 0;
}

}  // namespace Engine::UI
