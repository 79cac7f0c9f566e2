/*
 * Keeps a level between 0 and 1 and shows it on the fill, knob, percentage text and buttons.
 * Presses, drags and the step buttons go through ChangeTo, which raises OnChanged only when the
 * clamped level differs, while SetValue alone redraws without telling listeners. The widgets may
 * be null, but a button must be wired before Awake, where its click is subscribed.
 */
#include "game/lobby/VolumeControl.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace Kestrel::UI::Lobby {

void VolumeControl::Awake() {
    // Steps land on whole tenths, so "+" from 0.97 reaches 1 and "-" from 0.03 reaches 0.
    if (btnDown) btnDown->onClick.Subscribe([this] { ChangeTo(std::ceil(value / STEP - 1.01f) * STEP); });
    // The extra 0.01 absorbs float error: a level a hair under 0.5 still steps to 0.6 instead of
    // landing on 0.5 again.
    if (btnUp) btnUp->onClick.Subscribe([this] { ChangeTo(std::floor(value / STEP + 1.01f) * STEP); });
}

void VolumeControl::SetValue(float level) {
    value = Engine::Mathf::Clamp01(level);
    if (fill) fill->fillAmount = value;
    if (knob) knob->SetAnchoredPosition({value * knobTravel, knob->anchoredPosition().y});
    if (valueText) valueText->SetText(fmt::format("{}%", int(std::lround(value * 100))));
    if (btnDown) btnDown->SetInteractable(value > 0);
    if (btnUp) btnUp->SetInteractable(value < 1);
}

void VolumeControl::ChangeTo(float level) {
    const float before = value;
    SetValue(level);
    if (value != before) OnChanged.Invoke(value);
}

void VolumeControl::SetFromPointer(float canvasX) {
    const Engine::Rect r = static_cast<Engine::RectTransform*>(transform())->WorldRect();
    if (r.width <= 0) return;
    // A finger past either end gives a result outside 0..1, which SetValue clamps.
    ChangeTo((canvasX - r.x) / r.width);
}

void VolumeControl::OnPointerDown(Engine::UI::PointerEventData& data) {
    SetFromPointer(data.position.x);
}

void VolumeControl::OnInitializePotentialDrag(Engine::UI::PointerEventData& data) {
    data.useDragThreshold = false;  // the level follows the finger from its first move
}

void VolumeControl::OnDrag(Engine::UI::PointerEventData& data) {
    SetFromPointer(data.position.x);
}

}  // namespace Kestrel::UI::Lobby
