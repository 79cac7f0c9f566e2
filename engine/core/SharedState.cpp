/*
 * Destroys the parts from the back of the list and resolves Current to the application's state or
 * a process-wide fallback.
 */
#include "engine/core/SharedState.h"

#include "engine/core/Application.h"

namespace Engine {

SharedState::~SharedState() {
    while (!parts_.empty()) {
        const Part last = parts_.back();
        // Off the list before its destructor runs, so a Find made from there no longer returns it.
        parts_.pop_back();
        last.destroy(last.object);
    }
}

SharedState& SharedState::Current() {
    if (Application* app = Application::Current()) return app->Shared();
    static SharedState outsideAnyApplication;
    return outsideAnyApplication;
}

}  // namespace Engine
