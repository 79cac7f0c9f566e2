/*
 * Builds the objects the game starts from: template storage first, then player data and the
 * content database on one shared object, and the game manager last. The asset directory and the
 * database's extra delay come from the current scene context, which therefore has to be set up
 * before this scene is built.
 */
#include "game/scenes/MasterSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/content/DatabaseManager.h"
#include "game/core/GameManager.h"
#include "game/core/TemplateStorage.h"
#include "game/player/PlayerDataManager.h"
#include "game/scenes/SceneContext.h"

namespace Kestrel::Scenes {

void BuildMasterScene(Engine::Scene&) {
    const SceneContext& context = SceneContext::Current();
    auto* storage = Engine::GameObject::Create("TemplateStorage");
    storage->AddComponent<TemplateStorage>();

    auto* data = Engine::GameObject::Create("Data");
    auto* player = data->AddComponent<Zik::PlayerDataManager>();
    (void)player;
    auto* database = data->AddComponent<Zik::DatabaseManager>();
    database->LoadContent(context.assetsDir);
    database->extraStartupDelaySeconds = context.databaseExtraDelay;

    auto* entry = Engine::GameObject::Create("GameManager");
    auto* game = entry->AddComponent<Zik::GameManager>();
    // Copies the log's present state, so later changes to the log do not reach this field by
    // themselves.
    game->keepLogOn = Engine::Log::Enabled();
}

}  // namespace Kestrel::Scenes
