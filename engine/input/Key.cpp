#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

struct Named {
    const char* name;
    SDL_Keycode code;
};

constexpr Named NAMED[] = {
    {"Left", SDLK_LEFT}, {"Right", SDLK_RIGHT}, {"Up", SDLK_UP}, {"Down", SDLK_DOWN},
    {"Space", SDLK_SPACE}, {"Enter", SDLK_RETURN}, {"Return", SDLK_RETURN}, {"Escape", SDLK_ESCAPE},
    {"Tab", SDLK_TAB}, {"Backspace", SDLK_BACKSPACE}, {"Insert", SDLK_INSERT}, {"Delete", SDLK_DELETE},
    {"Home", SDLK_HOME}, {"End", SDLK_END}, {"Page Up", SDLK_PAGEUP}, {"Page Down", SDLK_PAGEDOWN},
    {"Left Shift", SDLK_LSHIFT}, {"Right Shift", SDLK_RSHIFT}, {"Left Ctrl", SDLK_LCTRL},
    {"Right Ctrl", SDLK_RCTRL}, {"Left Alt", SDLK_LALT}, {"Right Alt", SDLK_RALT},
    {"F1", SDLK_F1}, {"F2", SDLK_F2}, {"F3", SDLK_F3}, {"F4", SDLK_F4}, {"F5", SDLK_F5}, {"F6", SDLK_F6},
    {"F7", SDLK_F7}, {"F8", SDLK_F8}, {"F9", SDLK_F9}, {"F10", SDLK_F10}, {"F11", SDLK_F11}, {"F12", SDLK_F12},
    {"Keypad 0", SDLK_KP_0}, {"Keypad 1", SDLK_KP_1}, {"Keypad 2", SDLK_KP_2}, {"Keypad 3", SDLK_KP_3},
    {"Keypad 4", SDLK_KP_4}, {"Keypad 5", SDLK_KP_5}, {"Keypad 6", SDLK_KP_6}, {"Keypad 7", SDLK_KP_7},
    {"Keypad 8", SDLK_KP_8}, {"Keypad 9", SDLK_KP_9}, {"Keypad Enter", SDLK_KP_ENTER},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string KeyName(Key key) {
    auto code = static_cast<SDL_Keycode>(key);
    for (const Named& n : NAMED)
        if (n.code == code) return n.name;
    // Printable keys are their own character (letters upper-case, as printed on the key).
    if (code > 32 && code < 127) return std::string(1, static_cast<char>(std::toupper(code)));
    return {};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (const Named& n : NAMED)
        if (SameIgnoringCase(n.name, name)) return static_cast<Key>(n.code);
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (c > 32 && c < 127) return static_cast<Key>(std::tolower(c));
    }
    return std::nullopt;
}

}  // namespace Engine
