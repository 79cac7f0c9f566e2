#include "game/core/TemplateStorage.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Kestrel {

TemplateStorage* TemplateStorage::Instance() {
    if (instance) return instance;
    Engine::Application* app = Engine::Application::Current();
    if (!app) return nullptr;
    auto all = app->FindObjectsOfType<TemplateStorage>();
    for (size_t i = 1; i < all.size(); ++i) {
        Engine::Log::Warning("TemplateStorage: there should not be more than one object pool parking object");
        Engine::Object::Destroy(all[i]->gameObject());
    }
    if (!all.empty()) instance = all.front();
    return instance;
}

void TemplateStorage::Awake() {
    if (!instance) instance = this;
}

void TemplateStorage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace Kestrel
