/*
 * Imports dropped paths one at a time. Drop queues a path, StartNext hands the oldest to a worker,
 * and Poll collects the report, holds it while a battle is on, adds its songs and then starts the
 * next path. The worker shares no member with the main thread: it gets copies and answers through
 * the future.
 */
#include "app/kestrel/SongDrop.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/kestrel/ImportCommand.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "game/content/DatabaseManager.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/gameplay/GameplayManager.h"
#include "game/lobby/LobbyToast.h"
#include "game/lobby/UISongsManager.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel::App {

namespace fs = std::filesystem;

SongDrop::~SongDrop() {
    if (running_.valid()) running_.wait();  // the files it writes are the player's
}

void SongDrop::Drop(const fs::path& path) {
    waiting_.push_back(path);
    // A report still held back by a battle blocks the next start too, because current_ and done_
    // describe one import at a time. The path stays queued until Poll calls StartNext.
    if (!running_.valid() && !done_) StartNext();
}

void SongDrop::StartNext() {
    if (waiting_.empty()) return;
    current_ = waiting_.front();
    waiting_.erase(waiting_.begin());
    const fs::path songsDir = dataDir_ / Import::OwnSongLibrary::FOLDER;
    // The paths are captured by value, so the worker reads nothing that a later Drop could change.
    running_ = std::async(std::launch::async, [source = current_, assets = assetsDir_, songsDir] {
        const Import::SongImporter importer = LibraryImport::ImporterFor(assets, songsDir);
        return LibraryImport(importer, songsDir).Import(source);
    });
}

void SongDrop::Poll() {
    if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() leaves the future invalid, so a report is taken and printed once, then waits in
        // done_ for as many frames as the battle lasts.
        done_ = running_.get();
        PrintImportReport(*done_, current_);
    }
    if (!done_) return;
    // A song joins the library between battles, never under one being played.
    if (const Zik::GameplayManager* battle = Zik::GameplayManager::Instance(); battle && battle->InBattle())
        return;
    Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    int added = 0;
    for (Import::ImportOutcome& outcome : done_->songs) {
        if (!outcome.imported || !database) continue;
        // Copied before the move below, since the ownership check still needs the title
        // afterwards.
        const std::string id = outcome.song.title;
        database->AddOwnSong(std::move(outcome.song));
        if (player && !player->GetSongData(id).IsOwned) player->UnlockSongData(id);
        ++added;
    }
    // Without this the next Poll would add the same songs again.
    done_.reset();
    Engine::Application* app = Engine::Application::Current();
    auto* browser = app ? app->FindObjectOfType<UI::Lobby::UISongsManager>() : nullptr;
    if (browser && added > 0) browser->ShowOwnSongs();
    if (browser && browser->toast)
        if (Engine::UI::Toast* toast = browser->toast->toast.Get())
            toast->Show(added > 0
                            ? fmt::format(fmt::runtime(TEXT_IMPORTED),
                                          added == 1 ? std::string("1 song") : fmt::format("{} songs", added))
                            : std::string(TEXT_NOTHING),
                        UI::Lobby::LobbyToast::SECONDS);
    StartNext();
}

}  // namespace Kestrel::App
