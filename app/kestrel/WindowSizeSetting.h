#pragma once
// The window's size as the player left it: window.json in the config directory, written when
// the game closes after the player resized its window, read when the next window opens (the
// window makes it fit the display it opens on). Without the file the window opens as large as
// fits the display. A broken file is named with the reason and the window opens as if it were
// not there.
#include <filesystem>
#include <optional>

#include "engine/render/WindowFit.h"

namespace Engine {
class Window;
}

namespace Kestrel::App {

class WindowSizeSetting {
public:
    static constexpr const char* FILE_NAME = "window.json";

    // The file in the config directory ($XDG_CONFIG_HOME/kestrel, else ~/.config/kestrel).
    static std::optional<std::filesystem::path> DefaultFile();

    // The size the file holds; nullopt when it is missing, or broken (a line on stderr says why).
    static std::optional<Engine::WindowSize> Load(const std::filesystem::path& file);
    // Writes the size (whole, or not at all); false with a line on stderr when it cannot.
    static bool Save(const std::filesystem::path& file, Engine::WindowSize size);

    // The size to open at: the one remembered in the default file, or 0 x 0 (as large as fits).
    static Engine::WindowSize Remembered();
    // Keeps the window's size in the default file when the player changed it.
    static void Remember(const Engine::Window& window);
};

}  // namespace Kestrel::App
