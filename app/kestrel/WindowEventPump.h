#pragma once
// What the window tells a running session, the same for the free game and a battle run: pumps
// the window's events at the start of every frame and turns them into the application's own
// (quit, focus, minimise as going to the background, restore as coming back).
namespace Engine {
class Application;
class Input;
class Window;
}  // namespace Engine

namespace Kestrel::App {

class WindowEventPump {
public:
    WindowEventPump(Engine::Application& app, Engine::Input& input, Engine::Window& window);
    ~WindowEventPump();
    WindowEventPump(const WindowEventPump&) = delete;
    WindowEventPump& operator=(const WindowEventPump&) = delete;

private:
    void Pump();

    Engine::Application& app_;
    Engine::Input& input_;
    Engine::Window& window_;
    int participant_ = -1;
    bool minimized_ = false;
};

}  // namespace Kestrel::App
