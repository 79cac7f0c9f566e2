#pragma once
// Which keys press which of the four lane buttons (0 left, 1 down, 2 up, 3 right). Defaults are
// the arrow keys and D F J K; players rebind them in keys.json in the config directory:
//   { "left": ["Left", "D"], "down": ["Down", "F"], "up": ["Up", "J"], "right": ["Right", "K"] }
// A lane the file leaves out keeps its default keys (minus any the file gives to another lane);
// a lane given more than two keys, or left out and without any, makes a bad file. A lane given
// no key ([], as Settings saves a lane whose only key moved away) is kept and named on stderr.
// Keys are places on the keyboard (see Key), named as on a US keyboard.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace Engine {

class LaneKeyBindings {
public:
    static constexpr int LANE_COUNT = 4;
    static constexpr const char* LANE_NAMES[LANE_COUNT] = {"left", "down", "up", "right"};
    static constexpr const char* FILE_NAME = "keys.json";
    // A lane has one or two keys (Settings shows two places for each).
    static constexpr size_t MOST_KEYS_PER_LANE = 2;

    LaneKeyBindings();  // the defaults

    int LaneOf(Key key) const;  // -1 when the key presses no lane
    const std::vector<Key>& KeysOf(int lane) const;
    // Gives `keys` to `lane`, taking them away from any other lane.
    void SetKeys(int lane, std::vector<Key> keys);
    // Puts `key` in place `slot` of `lane` (past the end: after its keys), replacing the key that
    // was there. A key bound to another lane is taken from it, never bound twice; one in another
    // place of the same lane swaps places. Returns the lane the key came from, -1 when it was free.
    int Bind(int lane, size_t slot, Key key);

    enum class LoadResult { Loaded, Missing, Invalid };
    // A missing file leaves the defaults quietly; a bad one leaves them and logs the file and why
    // (also given in `error`).
    LoadResult Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Written whole or not at all.
    bool Save(const std::filesystem::path& file) const;
    // keys.json in the config directory ($XDG_CONFIG_HOME/kestrel, else ~/.config/kestrel).
    static std::optional<std::filesystem::path> DefaultFile();

    static std::optional<LaneKeyBindings> Parse(std::string_view json, std::string* error);
    std::string ToJson() const;

private:
    std::array<std::vector<Key>, LANE_COUNT> keys_;
};

}  // namespace Engine
