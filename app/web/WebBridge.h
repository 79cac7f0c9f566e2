#pragma once
// What the page may ask the game in the browser build: where an object is on the canvas and how
// the current battle stands. The page's own scripts and the browser test read it; nothing here
// changes the game. Only compiled into the browser build.
namespace Engine {
class SdlRenderer;
}
namespace Kestrel::Scenes {
class GameSession;
}

namespace Kestrel::App {

class WebBridge {
public:
    // The running game the page's questions are about, and the renderer drawing it (null: none).
    static void Attach(Scenes::GameSession* session, const Engine::SdlRenderer* renderer);
};

}  // namespace Kestrel::App
