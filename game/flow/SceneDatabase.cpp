/*
 * Returns the registered database at once; failing that, it searches the current application's
 * objects, and gives null when there is no application.
 */
#include "game/flow/SceneDatabase.h"

#include "engine/core/Application.h"
#include "game/content/DatabaseManager.h"

namespace Kestrel::Scenes {

Zik::DatabaseManager* SceneDatabase() {
    if (Zik::DatabaseManager::Instance()) return Zik::DatabaseManager::Instance();
    Engine::Application* app = Engine::Application::Current();
    return app ? app->FindObjectOfType<Zik::DatabaseManager>(true) : nullptr;
}

}  // namespace Kestrel::Scenes
