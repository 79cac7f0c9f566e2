#pragma once
// The program around a game session: resolves the data and content directories, handles the
// one-shot commands (--dump-prefs, --list-songs) and drives the session headless or in a window.
#include <filesystem>
#include <memory>

#include "app/kestrel/CommandLine.h"
#include "engine/platform/InstanceLock.h"

namespace Kestrel::Scenes {
class GameSession;
}

namespace Kestrel::App {

class GameRunner {
public:
    GameRunner(Options options, const char* argv0);
    int Run();

private:
    int RunHeadless();
    int RunBattle();
    int RunWindow();
    bool ApplyNow();
    // keys.json in the config directory, read at start and written by the Keys screen.
    static std::filesystem::path KeysFile();
    bool LockDataDirectory();
    Options options_;
    const char* argv0_;
    std::filesystem::path dataDir_;
    std::filesystem::path assetsDir_;
    std::unique_ptr<Engine::InstanceLock> lock_;  // held while the game runs on dataDir_
};

}  // namespace Kestrel::App
