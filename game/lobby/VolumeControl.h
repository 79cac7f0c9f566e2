#pragma once
// One level slider of the settings popup: a track a finger sets by touching or dragging along it,
// "-" and "+" buttons that step a tenth, and the level shown as a percentage. It sits on the
// track's object, which takes the pointer.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
class RectTransform;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel::UI::Lobby {

class VolumeControl final : public Engine::UI::PointerHandler {
public:
    static constexpr float STEP = 0.1f;

    // Authored.
    Engine::UI::Image* fill = nullptr;  // filled horizontally with the level
    Engine::RectTransform* knob = nullptr;
    Engine::UI::Text* valueText = nullptr;
    Engine::UI::Button* btnDown = nullptr;
    Engine::UI::Button* btnUp = nullptr;
    float knobTravel = 0;  // track width the knob moves over

    // Raised with the new level whenever the player changes it (not by SetValue).
    Engine::Event<float> OnChanged;

    float Value() const { return value; }
    void SetValue(float level);

    unsigned HandledPointerEvents() const override { return Down | InitializePotentialDrag | Drag; }
    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& data) override;
    void OnDrag(Engine::UI::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void ChangeTo(float level);
    void SetFromPointer(float canvasX);
    float value = 1.0f;
};

}  // namespace Kestrel::UI::Lobby
