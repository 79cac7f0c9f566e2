#include "game/lobby/UIKeyBinding.h"

#include "engine/input/Input.h"
#include "engine/input/LaneKeyBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/services/AdFreeScreen.h"

namespace Kestrel::UI {

namespace {
const Engine::Color SLOT_IDLE = Engine::Color::Hex(0x3A2F72);
const Engine::Color SLOT_LISTENING = Engine::Color::Hex(0xFFC83D);

void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void UIKeyBinding::OnCreated() {
    for (int lane = 0; lane < LANES; ++lane)
        for (int slot = 0; slot < SLOTS; ++slot)
            if (auto* b = btnSlots[size_t(lane)][size_t(slot)])
                b->onClick.Subscribe([this, lane, slot] {
                    Click();
                    Listen(lane, slot);
                });
    if (btnDefaults)
        btnDefaults->onClick.Subscribe([this] {
            Click();
            RestoreDefaults();
        });
    if (btnClose) btnClose->onClick.Subscribe([this] { OnBackPressed(); });
}

void UIKeyBinding::OnEnable() {
    AdFreeScreen::Hold(true);  // it waits for the player's keys
    listenLane = listenSlot = -1;
    SetNotice(std::string(TEXT_HINT));
    Refresh();
    if (input && !keySubscription)
        keySubscription = input->OnKey.Subscribe([this](const Engine::KeyEvent& e) {
            if (e.down && !e.repeat) TakeKey(e.key);
        });
}

void UIKeyBinding::OnDisable() {
    AdFreeScreen::Hold(false);
    if (input && keySubscription) input->OnKey.Unsubscribe(keySubscription);
    keySubscription = 0;
    listenLane = listenSlot = -1;
}

Engine::LaneKeyBindings* UIKeyBinding::Bindings() const {
    return input ? &input->bindings() : nullptr;
}

void UIKeyBinding::Listen(int lane, int slot) {
    // The indices are used unchecked for LANE_NAMES afterwards. Tapping another slot during a wait
    // simply moves the wait there.
    if (lane < 0 || lane >= LANES || slot < 0 || slot >= SLOTS) return;
    listenLane = lane;
    listenSlot = slot;
    SetNotice("Press the key for " + std::string(LANE_NAMES[lane]));
    Refresh();
}

void UIKeyBinding::StopListening() {
    listenLane = listenSlot = -1;
    Refresh();
}

void UIKeyBinding::TakeKey(Engine::Key key) {
    if (!IsListening()) return;
    if (key == Engine::Key::Escape) {
        StopListening();
        return;
    }
    Engine::LaneKeyBindings* bindings = Bindings();
    const std::string name = Engine::KeyName(key);
    // F11 is the window's fullscreen key; a key without a name could not be written to the file.
    if (!bindings || key == Engine::Key::F11 || name.empty()) {
        // The wait goes on after a refused key, so the player can press another one without
        // tapping the slot again.
        SetNotice(std::string(TEXT_UNBINDABLE));
        return;
    }
    const int lane = listenLane;
    // Bind returns the lane that held the key before, negative if there was none. With from 0 and
    // lane 3 the notice reads "moved from Left to Right"; a key that was already on this lane gets
    // the plain message.
    const int from = bindings->Bind(lane, size_t(listenSlot), key);
    listenLane = listenSlot = -1;
    if (from >= 0 && from != lane)
        SetNotice(name + " moved from " + LANE_NAMES[from] + " to " + LANE_NAMES[lane]);
    else
        SetNotice(name + " presses " + LANE_NAMES[lane]);
    // Saving comes after the notice is set, so that a failed save replaces it.
    Save();
    Refresh();
}

void UIKeyBinding::RestoreDefaults() {
    Engine::LaneKeyBindings* bindings = Bindings();
    if (!bindings) return;
    *bindings = Engine::LaneKeyBindings();
    listenLane = listenSlot = -1;
    SetNotice(std::string(TEXT_DEFAULTS));
    Save();
    Refresh();
}

void UIKeyBinding::Save() {
    if (keysFile.empty() || !Bindings()) return;
    if (!Bindings()->Save(keysFile)) SetNotice(std::string(TEXT_NOT_SAVED));
}

void UIKeyBinding::Refresh() {
    const Engine::LaneKeyBindings* bindings = Bindings();
    for (int lane = 0; lane < LANES; ++lane) {
        for (int slot = 0; slot < SLOTS; ++slot) {
            const bool listening = lane == listenLane && slot == listenSlot;
            std::string caption(TEXT_NONE);
            if (listening) {
                caption = std::string(TEXT_LISTENING);
            } else if (bindings && size_t(slot) < bindings->KeysOf(lane).size()) {
                // A lane may hold fewer keys than SLOTS; with one key, slot 1 keeps the "-"
                // caption.
                caption = Engine::KeyName(bindings->KeysOf(lane)[size_t(slot)]);
            }
            if (auto* text = txtSlots[size_t(lane)][size_t(slot)]) text->SetText(caption);
            if (auto* image = imgSlots[size_t(lane)][size_t(slot)])
                image->color = listening ? SLOT_LISTENING : SLOT_IDLE;
        }
    }
}

void UIKeyBinding::SetNotice(std::string text) {
    notice = std::move(text);
    if (txtNotice) txtNotice->SetText(notice);
}

void UIKeyBinding::OnBackPressed() {
    UICanvas::OnBackPressed();
    Click();
}

}  // namespace Kestrel::UI
