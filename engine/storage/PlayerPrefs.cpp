#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace Engine {

KeyValueStore& PlayerPrefs::Store() {
    if (!Slot()) {
        // Nothing installed (a tool or a test that forgot): keep the game running on memory.
        Log::Warning("PlayerPrefs: no store installed; using an in-memory store");
        Slot() = std::make_shared<MemoryKeyValueStore>();
    }
    return *Slot();
}

}  // namespace Engine
