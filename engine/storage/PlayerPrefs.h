#pragma once
// The store the running game keeps the player's data in, reached from anywhere on the main
// thread. The game opens the SQLite store of its data directory at start-up; tests install an
// in-memory one.
#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace Engine {

class PlayerPrefs {
public:
    static void Install(std::shared_ptr<KeyValueStore> store) { Slot() = std::move(store); }
    static KeyValueStore& Store();
    static bool Installed() { return Slot() != nullptr; }

private:
    static std::shared_ptr<KeyValueStore>& Slot() {
        static std::shared_ptr<KeyValueStore> store;
        return store;
    }
};

}  // namespace Engine
