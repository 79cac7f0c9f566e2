#pragma once
// The "Keys" screen of the settings: the two keys of each lane. Tap one, then press the key it
// should be; a key that pressed another lane is moved here (with a notice), never bound twice.
// Every change is written to keys.json at once; Escape stops listening.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "game/core/ui/UICanvas.h"

namespace Engine {
class Input;
class LaneKeyBindings;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel::UI {

class UIKeyBinding final : public UICanvas {
public:
    static constexpr int LANES = 4;
    static constexpr int SLOTS = 2;
    static constexpr const char* LANE_NAMES[LANES] = {"Left", "Down", "Up", "Right"};
    static constexpr std::string_view TEXT_HINT = "Tap a key, then press its new key";
    static constexpr std::string_view TEXT_LISTENING = "Press\u2026";
    static constexpr std::string_view TEXT_NONE = "-";
    static constexpr std::string_view TEXT_UNBINDABLE = "That key cannot press a lane";
    static constexpr std::string_view TEXT_NOT_SAVED = "Could not save keys.json";
    static constexpr std::string_view TEXT_DEFAULTS = "Default keys back";

    // Authored.
    std::array<std::array<Engine::UI::Button*, SLOTS>, LANES> btnSlots{};
    std::array<std::array<Engine::UI::Text*, SLOTS>, LANES> txtSlots{};
    std::array<std::array<Engine::UI::Image*, SLOTS>, LANES> imgSlots{};
    Engine::UI::Text* txtNotice = nullptr;
    Engine::UI::Button* btnDefaults = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    Engine::Input* input = nullptr;
    std::filesystem::path keysFile;  // empty: changes last until the game ends

    // The next key pressed goes to `slot` of `lane`.
    void Listen(int lane, int slot);
    void StopListening();
    bool IsListening() const { return listenLane >= 0; }
    // A key pressed while the screen is up.
    void TakeKey(Engine::Key key);
    void RestoreDefaults();
    void Refresh();
    const std::string& Notice() const { return notice; }
    void OnBackPressed() override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::LaneKeyBindings* Bindings() const;
    void Save();
    void SetNotice(std::string text);

    int listenLane = -1, listenSlot = -1;
    int keySubscription = 0;
    std::string notice;
};

}  // namespace Kestrel::UI
