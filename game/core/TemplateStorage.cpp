/*
 * Finds and registers the single live parking object, and clears that registration when an object
 * of this type is destroyed.
 */
#include "game/core/TemplateStorage.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Kestrel {

TemplateStorage* TemplateStorage::FindOrMake() {
    Engine::Application* app = Engine::Application::Current();
    if (!app) return nullptr;
    auto all = app->FindObjectsOfType<TemplateStorage>();
    // Index 0 is the one kept; with three found, 1 and 2 are destroyed.
    for (size_t i = 1; i < all.size(); ++i) {
        Engine::Log::Warning("TemplateStorage: there should not be more than one object pool parking object");
        Engine::Object::Destroy(all[i]->gameObject());
    }
    // Nothing is created here, so a scene without a parking object gives null.
    if (all.empty()) return nullptr;
    all.front()->RegisterInstance();
    return all.front();
}

void TemplateStorage::Awake() {
    if (!Instantiated()) RegisterInstance();  // the first one stays the parking object
}

void TemplateStorage::OnDestroy() {
    ClearInstance();
}

}  // namespace Kestrel
