// Start-up with a library of the player's own songs: the content database's read (the authored
// catalogue and every own song), with 10 and 10,000 songs in songs/. "indexed" is every start
// after the first (songs/index.tsv knows the folders; charts are read when played); "unindexed"
// is the first start after the index was deleted, which reads every folder whole and writes it.
// The library is made once in a temporary folder: one imported song, copied with its own title.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/content/DatabaseManager.h"
#include "game/content/import/OwnSongIndex.h"
#include "game/content/import/SongImporter.h"
#include "tests/game/content/import/HandWrittenSong.h"

namespace {

namespace fs = std::filesystem;
const fs::path ASSETS = fs::path(KESTREL_SOURCE_DIR) / "assets";

// songs/ with `count` songs in our own form, made on first use and kept for the run.
fs::path Library(int count) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(count); it != made.end()) return it->second;
    const fs::path root =
        fs::temp_directory_path() / fmt::format("kestrel-library-bench-{}-{}", count, std::random_device()());
    const fs::path songs = root / "songs";
    Kestrel::Testing::WriteStepSong(root / "source", "Template");
    const Kestrel::Import::SongImporter importer(songs, {}, Kestrel::Import::SpeedTable());
    const fs::path first = importer.Import(root / "source").folder;
    std::string manifest;
    {
        std::ifstream in(first / "song.json");
        manifest.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (int i = 0; i < count; ++i) {
        const fs::path folder = songs / fmt::format("song_{:05}", i);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(first)) {
            if (entry.path().filename() == "song.json") continue;
            fs::create_hard_link(entry.path(), folder / entry.path().filename());
        }
        std::string own = manifest;
        own.replace(own.find("\"Template\""), 10, fmt::format("\"Song {:05}\"", i));
        std::ofstream(folder / "song.json") << own;
    }
    fs::remove_all(first);
    fs::remove(songs / Kestrel::Import::OwnSongIndex::FILE_NAME);
    made[count] = songs;
    return songs;
}

void LoadContent(benchmark::State& state, bool indexed) {
    const fs::path songs = Library(int(state.range(0)));
    Engine::Application app;
    size_t loaded = 0;
    auto once = [&] {
        Engine::GameObject* data = nullptr;
        {
            Engine::BuildScope scope;
            data = Engine::GameObject::Create("Data");
            auto* database = data->AddComponent<Kestrel::Zik::DatabaseManager>();
            database->LoadContent(ASSETS, songs);
            loaded = database->ownSongsCategory.songs.size();
        }
        return data;
    };
    Engine::Object::DestroyImmediate(once());  // the index is whole before the first measure
    for (auto _ : state) {
        if (!indexed) {
            state.PauseTiming();
            fs::remove(songs / Kestrel::Import::OwnSongIndex::FILE_NAME);
            state.ResumeTiming();
        }
        Engine::GameObject* data = once();
        state.PauseTiming();
        Engine::Object::DestroyImmediate(data);
        state.ResumeTiming();
    }
    state.counters["own_songs"] = double(loaded);
}

void BM_StartUpIndexed(benchmark::State& state) {
    LoadContent(state, true);
}
void BM_StartUpUnindexed(benchmark::State& state) {
    LoadContent(state, false);
}
BENCHMARK(BM_StartUpIndexed)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpUnindexed)
    ->Arg(10)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
