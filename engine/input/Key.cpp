#include "engine/input/Key.h"

#include <SDL_keyboard.h>

#include <cctype>

namespace Engine {

namespace {

struct Named {
    const char* name;
    SDL_Scancode code;
};

// Our names for keys SDL names differently or we accept twice; the first name of a key is the one
// written. Every other key goes by SDL's US-layout name ("Q", ";", "Keypad +").
constexpr Named NAMED[] = {
    {"Enter", SDL_SCANCODE_RETURN},
    {"Return", SDL_SCANCODE_RETURN},
    {"Page Up", SDL_SCANCODE_PAGEUP},
    {"Page Down", SDL_SCANCODE_PAGEDOWN},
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
    auto code = static_cast<SDL_Scancode>(key);
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return {};
    for (const Named& n : NAMED)
        if (n.code == code) return n.name;
    return SDL_GetScancodeName(code);  // "" for codes SDL has no name for
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const Named& n : NAMED)
        if (SameIgnoringCase(n.name, name)) return static_cast<Key>(n.code);
    // SDL's own lookup is case-insensitive too.
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return static_cast<Key>(code);
}

}  // namespace Engine
