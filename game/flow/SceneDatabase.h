#pragma once
// The content database the scene builders read (the skins, the wheel's table, the textures): the
// master scene's. Its Instance is set only once that scene's build is over, so a builder that runs
// during it finds the object instead. Null when no master scene is loaded.
namespace Kestrel::Zik {
class DatabaseManager;
}

namespace Kestrel::Scenes {

Zik::DatabaseManager* SceneDatabase();

}  // namespace Kestrel::Scenes
