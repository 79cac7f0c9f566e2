#pragma once
// A pressable control. Click listeners run when a pointer goes down and up on it (see
// EventSystem); pointer down/up/enter/exit are raised too for behaviours that need the raw press
// (lane buttons sing while held). Nothing is raised while it is not interactable, either by its
// own switch or by a CanvasGroup above it. Its target graphic (by default the Graphic on the same
// object) is tinted for the normal, highlighted, pressed and disabled states.
//
// A press that went down before the button was on screen is not for it (a tap meant for what was
// there before, landing as a screen or an overlay appears), nor one within its press guard after
// it appeared: such a press neither presses nor clicks it. It is on screen once the frame that
// showed it has been drawn, that is from the next frame's stamp on.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

class Button : public PointerHandler {
public:
    Event<> onClick;
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerEnter;
    Event<const PointerEventData&> onPointerExit;

    ColorBlock colors;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    Graphic* targetGraphic() const;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own switch, and every CanvasGroup above it allowing interaction.
    bool IsInteractable() const;
    // Held by at least one pointer.
    bool isPressed() const { return pressCount_ > 0; }
    bool isHovered() const { return hoverCount_ > 0; }

    // Runs the click listeners as a tap would (scenario tests, keyboard shortcuts); nothing when
    // not interactable or not active.
    void Click();

    // Presses that go down within `seconds` of the button coming on screen are ignored too (a
    // result screen that opens under a player's hammering fingers).
    void SetPressGuard(double seconds);
    // Whether a press going down at `stampNs` (the frame stamps' timeline) would be taken.
    bool TakesPressAt(int64_t stampNs);
    // Whether a press going down now would be taken.
    bool TakesPressNow();

    unsigned HandledPointerEvents() const override {
        return PointerHandler::Down | PointerHandler::Up | PointerHandler::Click | PointerHandler::Enter |
               PointerHandler::Exit;
    }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Color StateColor() const;
    void ApplyTint(bool instant);
    void NoteWhenOnScreen();

    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    int pressCount_ = 0;
    int hoverCount_ = 0;
    Color from_ = Color::White(), to_ = Color::White();
    float fadeElapsed_ = 0, fadeLength_ = 0;
    static constexpr int64_t NOT_YET = INT64_MAX;
    int64_t shownFrame_ = -1;       // the frame that showed it
    int64_t shownNs_ = 0;           // that frame's stamp
    int64_t onScreenNs_ = NOT_YET;  // the next frame's stamp (NOT_YET until that frame)
    int64_t guardNs_ = 0;
};

}  // namespace Engine::UI
