/*
 * Creates the one shared context on the first Current() call; every caller gets that same object.
 */
#include "game/core/SceneContext.h"

namespace Kestrel::Scenes {

SceneContext& SceneContext::Current() {
    static SceneContext context;
    return context;
}

}  // namespace Kestrel::Scenes
