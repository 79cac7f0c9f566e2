#include "engine/platform/PersistentFiles.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>
#endif

namespace Engine {

void PersistentFiles::Flush() {
#if defined(__EMSCRIPTEN__)
    // The page's kestrelPersist (web/shell.html) copies the data folder to IndexedDB, one copy at a
    // time, with one more queued when writes arrive while a copy runs.
    // clang-format off
    MAIN_THREAD_ASYNC_EM_ASM({
        if (typeof Module.kestrelPersist === 'function') Module.kestrelPersist();
    });
    // clang-format on
#endif
}

}  // namespace Engine
