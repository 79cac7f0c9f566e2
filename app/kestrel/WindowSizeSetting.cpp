/*
 * Keeps the window's size in a small JSON file between runs. Remembered reads it through Load
 * before a window opens, and Remember writes it through Save when the game closes. Trouble with
 * the file never stops the game: reading falls back to an empty size, and a failed write is only
 * reported. In a browser build Remembered and Remember do nothing with the file.
 */
#include "app/kestrel/WindowSizeSetting.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/json/BoundedJson.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileText.h"
#include "engine/render/Window.h"

namespace Kestrel::App {

std::optional<std::filesystem::path> WindowSizeSetting::DefaultFile() {
    auto dir = Engine::DataDirectory::ResolveConfig();
    if (!dir) return std::nullopt;
    return *dir / FILE_NAME;
}

std::optional<Engine::WindowSize> WindowSizeSetting::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code exists() does not throw; a path that cannot be checked counts as missing,
    // without a message.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string error;
    auto text = Engine::FileText::Read(file, error, 4096);
    std::optional<nlohmann::json> json;
    // Reading and parsing share error, so whichever failed gives the reason printed below.
    if (text) json = Engine::BoundedJson::Parse(*text, error);
    if (json) {
        // JSON that is not an object gets end() for both, and the test below refuses it just like
        // a missing key.
        const auto width = json->is_object() ? json->find("width") : json->end();
        const auto height = json->is_object() ? json->find("height") : json->end();
        // Checked as 64-bit numbers before they are narrowed to int. 1280 passes, while 1280.0
        // (not an integer), 0 and 100001 are refused.
        if (width != json->end() && height != json->end() && width->is_number_integer() &&
            height->is_number_integer() && width->get<int64_t>() > 0 && height->get<int64_t>() > 0 &&
            width->get<int64_t>() <= 100000 && height->get<int64_t>() <= 100000)
            return Engine::WindowSize{int(width->get<int64_t>()), int(height->get<int64_t>())};
        error = "needs a positive whole \"width\" and \"height\"";
    }
    std::fprintf(stderr, "kestrel: %s: %s; the window opens at the display's size\n", file.c_str(),
                 error.c_str());
    return std::nullopt;
}

bool WindowSizeSetting::Save(const std::filesystem::path& file, Engine::WindowSize size) {
    std::error_code ec;
    std::filesystem::path temp = file;
    // Written beside the real file, as window.json.tmp, so the rename stays on one file system and
    // the old size survives a failed write.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << "\n";
        // Pushes the text out now, so that a full disk shows in the stream's state before the
        // test. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            std::fprintf(stderr, "kestrel: cannot write %s; the window's size is not kept\n", temp.c_str());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::fprintf(stderr, "kestrel: cannot write %s (%s); the window's size is not kept\n", file.c_str(),
                     ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// A page sizes its canvas itself: nothing to keep there.
Engine::WindowSize WindowSizeSetting::Remembered() {
#if defined(__EMSCRIPTEN__)
    return {};
#else
    auto file = DefaultFile();
    // With no config directory to look in, the size stays 0 x 0.
    if (!file) return {};
    return Load(*file).value_or(Engine::WindowSize{});
#endif
}

void WindowSizeSetting::Remember(const Engine::Window& window) {
#if defined(__EMSCRIPTEN__)
    (void)window;
#else
    // A window the player left alone keeps the earlier file as it is.
    if (!window.resizedByPlayer()) return;
    // Made here (and private to the player) when it is not there yet.
    if (!Engine::DataDirectory::Config()) return;
    // The result is not needed: Save has already printed why it failed.
    if (auto file = DefaultFile()) Save(*file, window.normalSize());
#endif
}

}  // namespace Kestrel::App
