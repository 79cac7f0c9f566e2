#pragma once
// Makes files just written durable where the platform needs a step for it. On the desktop a write
// is on disk when it returns (the store syncs it); in the browser the data folder lives in memory
// mirrored to the page's persistent storage, and each flush starts copying it there.
namespace Engine {

class PersistentFiles {
public:
    // After an acknowledged write; cheap, never waits. Safe from any thread.
    static void Flush();
};

}  // namespace Engine
