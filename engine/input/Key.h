#pragma once
// A keyboard key by its place on the keyboard: values are SDL scancodes, so a binding keeps its
// place whatever the layout (the key in the place of the US "Q" is Key "Q" on a French keyboard
// too). Names are those of the keys on a US keyboard, as the key settings file writes them.
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class Key : int32_t {
    Unknown = SDL_SCANCODE_UNKNOWN,
    Left = SDL_SCANCODE_LEFT,
    Right = SDL_SCANCODE_RIGHT,
    Up = SDL_SCANCODE_UP,
    Down = SDL_SCANCODE_DOWN,
    Space = SDL_SCANCODE_SPACE,
    Enter = SDL_SCANCODE_RETURN,
    Escape = SDL_SCANCODE_ESCAPE,
    Tab = SDL_SCANCODE_TAB,
    Backspace = SDL_SCANCODE_BACKSPACE,
    F11 = SDL_SCANCODE_F11,
    A = SDL_SCANCODE_A,
    D = SDL_SCANCODE_D,
    E = SDL_SCANCODE_E,
    F = SDL_SCANCODE_F,
    J = SDL_SCANCODE_J,
    K = SDL_SCANCODE_K,
    L = SDL_SCANCODE_L,
    Q = SDL_SCANCODE_Q,
    R = SDL_SCANCODE_R,
    S = SDL_SCANCODE_S,
    W = SDL_SCANCODE_W,
};

constexpr Key KeyFromSdl(SDL_Scancode code) {
    return static_cast<Key>(code);
}
// "Left", "D", "F5", "Space", "Keypad 4", ";"...; empty for a key without a name.
std::string KeyName(Key key);
// Case-insensitive; nullopt for names we do not know.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace Engine
