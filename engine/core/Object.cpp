/*
 * Gives each object an id and a shared control block that tells handles whether it still exists,
 * and routes destruction either through the application's queue or straight to DestroyNow.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Application.h"

namespace Engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), control_(std::make_shared<ObjectControl>()) {
    control_->object = this;
}

Object::~Object() {
    control_->object = nullptr;
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    control_->object = nullptr;
}

void Object::Destroy(Object* object) {
    // destroyPending_ keeps a second request from queueing the object twice; until DestroyNow runs
    // it still counts as alive.
    if (!object || !object->IsAlive() || object->destroyPending_) return;
    object->destroyPending_ = true;
    if (Application* app = Application::Current()) {
        app->QueueDestroy(object);
    } else {
        object->DestroyNow();
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    object->DestroyNow();
}

}  // namespace Engine
