#pragma once
// A song folder, pack or archive dropped on the window: imported as `--import` does, on a worker
// thread so the window keeps drawing, then (on the main thread, once no battle is being played)
// added to My Songs, owned, and shown there with a line on the lobby's message strip. What the
// import says goes to standard error as `--import` prints it.
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/kestrel/LibraryImport.h"

namespace Kestrel::App {

class SongDrop {
public:
    SongDrop(std::filesystem::path assetsDir, std::filesystem::path dataDir)
        : assetsDir_(std::move(assetsDir)), dataDir_(std::move(dataDir)) {}
    ~SongDrop();

    void Drop(const std::filesystem::path& path);
    // Every frame: hands a finished import to the game.
    void Poll();
    // Whether an import is still running or waiting for its turn.
    bool Busy() const { return running_.valid() || !waiting_.empty(); }

    static constexpr const char* TEXT_IMPORTED = "{} imported into My Songs";
    static constexpr const char* TEXT_NOTHING = "Nothing could be imported";

private:
    void StartNext();
    std::filesystem::path assetsDir_, dataDir_;
    std::vector<std::filesystem::path> waiting_;
    std::filesystem::path current_;
    std::future<LibraryImportReport> running_;
    std::optional<LibraryImportReport> done_;
};

}  // namespace Kestrel::App
