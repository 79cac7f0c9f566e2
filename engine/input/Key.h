#pragma once
// A keyboard key. Values are SDL keycodes (layout-aware: the key labelled D is Key::D), so any key
// SDL reports fits; the names below are the ones the game and the key settings file use.
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class Key : int32_t {
    Unknown = 0,
    Left = SDLK_LEFT,
    Right = SDLK_RIGHT,
    Up = SDLK_UP,
    Down = SDLK_DOWN,
    Space = SDLK_SPACE,
    Enter = SDLK_RETURN,
    Escape = SDLK_ESCAPE,
    Tab = SDLK_TAB,
    Backspace = SDLK_BACKSPACE,
    F11 = SDLK_F11,
    A = SDLK_a, D = SDLK_d, F = SDLK_f, J = SDLK_j, K = SDLK_k, S = SDLK_s, L = SDLK_l,
};

constexpr Key KeyFromSdl(SDL_Keycode code) { return static_cast<Key>(code); }
// "Left", "D", "F5", "Space", "Keypad 4"...; empty for a key without a name of ours.
std::string KeyName(Key key);
// Case-insensitive; nullopt for names we do not know.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace Engine
