/*
 * Registers a callback for the platform event phase that pumps the window and passes its quit,
 * focus and minimise events on to the application. The callback captures this, so the destructor
 * removes it, and the application must outlive the pump.
 */
#include "app/kestrel/WindowEventPump.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace Kestrel::App {

WindowEventPump::WindowEventPump(Engine::Application& app, Engine::Input& input, Engine::Window& window)
    : app_(app), input_(input), window_(window) {
    participant_ = app_.AddParticipant(Engine::FramePhase::PlatformEvents, [this] { Pump(); });
}

WindowEventPump::~WindowEventPump() {
    app_.RemoveParticipant(participant_);
}

void WindowEventPump::Pump() {
    // Comes before the pump, so input delivered by the pump falls into the frame just begun.
    input_.BeginFrame();
    window_.PumpEvents();
    window_.events().Drain([this](const Engine::PlatformEvent& e) {
        switch (e.type) {
            case Engine::PlatformEventType::Quit:
                app_.Quit();
                break;
            case Engine::PlatformEventType::FocusLost:
                app_.SetFocus(false);
                break;
            case Engine::PlatformEventType::FocusGained:
                app_.SetFocus(true);
                break;
            case Engine::PlatformEventType::Minimized:
                // The flag pairs each beginning with one end: a second Minimized in a row does not
                // begin another interruption, and a Restored with no Minimized before it ends
                // none.
                if (!minimized_) app_.BeginInterruption();
                minimized_ = true;
                break;
            case Engine::PlatformEventType::Restored:
                // Coming back from minimised is a return to the application.
                if (minimized_) app_.EndInterruption();
                minimized_ = false;
                break;
            default:
                break;
        }
    });
}

}  // namespace Kestrel::App
