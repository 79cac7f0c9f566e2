// Draws the catalogue's pictures: a background per stage and the two icons of every character
// (plus the player's boy and the stages' custom boys), all from code, deterministically.
// Usage: artgen ASSETS_DIR [OUT_DIR] [--only TEXT]
//   Reads ASSETS_DIR/catalogue.json and the skeletons under ASSETS_DIR/characters; writes every
//   picture the catalogue names under OUT_DIR (default ASSETS_DIR) at its catalogue path.
//   --only draws just the pictures whose path contains TEXT.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/BoundedJson.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "tools/artgen/Backdrop.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Icon.h"

namespace fs = std::filesystem;
using Engine::Color;
using Kestrel::Artgen::Backdrop;
using Kestrel::Artgen::Icon;

namespace {

constexpr int SONG_ICON = 160;
// Also the threshold below which the icon loop in main switches to a thicker rim.
constexpr int BATTLE_ICON = 128;

// One picture to draw. The path also selects the look, through Backdrop::LookForPath, while the
// hash of owner is handed to Backdrop::Draw with the variant.
struct BackgroundJob {
    std::string path, owner;  // owner: the stage (or character) whose song varies the picture
    int variant = 0;
};
// skeleton is the file stem under characters/, and character picks the disc colours. They are
// separate because a character may use a skeleton of another name.
struct IconJob {
    std::string path, skeleton, character;
    int size = 0;
};

// Each character's disc colour, from its own outfit's accent.
Icon::Style StyleFor(const std::string& character) {
    static const std::map<std::string, std::pair<uint32_t, uint32_t>> TONES = {
        {"girl", {0xFF9BCB, 0xC2407A}},       {"boy", {0x5FE0CC, 0x137A72}},
        {"boy_custom", {0xFFC860, 0xC0701C}}, {"dj_rook", {0xB592FF, 0x4A2A9A}},
        {"madame_vex", {0xFF7AA8, 0x8A1A5A}}, {"captain_brass", {0x6FB8FF, 0x24408A}},
        {"lil_spark", {0x9B6BFF, 0x3A2488}},  {"the_baron", {0xFF7A7F, 0x7A1A2A}},
        {"nova_k", {0xFFB4E0, 0x9A3A9A}},     {"grizzle", {0x7CE890, 0x1F7A4A}},
        {"echo_twins", {0xFFD84D, 0xC07A1C}},
    };
    // For characters without an entry in TONES. The name's hash picks the pair, so a character
    // keeps its colour from run to run; the modulus below must match the number of pairs here.
    static const std::pair<uint32_t, uint32_t> SPARE[] = {
        {0x4DD2FF, 0x1A4A8A}, {0xFFB020, 0x9A4A10}, {0x7CFF6B, 0x1F6A3A}};
    auto it = TONES.find(character);
    const auto tone =
        it != TONES.end() ? it->second : SPARE[Kestrel::Artgen::HashName(character.c_str()) % 3];
    return {Color::Hex(tone.first), Color::Hex(tone.second)};
}

// Judges the text of the path without touching the disk. Whole components are compared, so
// "a..b.png" passes while "icons/../x.png" is refused, even though it would end up inside the
// folder.
bool SafeRelative(const std::string& path) {
    const fs::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Draws one backdrop on the shared offscreen canvas and saves its top left WIDTH x HEIGHT part.
// The canvas must be at least that large, and the frame has to be ended before the pixels are read
// back.
bool SaveBackground(Engine::SdlRenderer& renderer, const BackgroundJob& job, const fs::path& file) {
    renderer.BeginFrame(Color::Hex(0x14102B));
    Engine::Painter painter(renderer);
    Backdrop::Draw(painter, Backdrop::LookForPath(job.path), job.variant,
                   Kestrel::Artgen::HashName(job.owner.c_str()));
    renderer.EndFrame();
    std::vector<uint32_t> pixels;
    if (!renderer.ReadPixels(pixels)) return false;
    Engine::PixelCanvas picture(Backdrop::WIDTH, Backdrop::HEIGHT);
    // The two buffers have different row lengths, CANVAS_WIDTH for the source and Backdrop::WIDTH
    // for the picture, so they can't be copied as one block. Alpha is the low byte of a pixel, and
    // OR-ing in 0xFF makes the background opaque whatever the blending left there.
    for (int y = 0; y < Backdrop::HEIGHT; ++y)
        for (int x = 0; x < Backdrop::WIDTH; ++x)
            picture.data()[y * Backdrop::WIDTH + x] =
                pixels[static_cast<size_t>(y) * Engine::CANVAS_WIDTH + x] | 0xFF;
    return picture.SavePng(file.string());
}

}  // namespace

// Works in two phases: first the catalogue becomes two job lists without duplicate paths, then the
// jobs are drawn one by one. A job that fails is counted and the rest go on. Exit codes are 2 for
// wrong usage, 1 for an unreadable catalogue, no renderer or a failed picture, and 0 otherwise.
int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.empty() || positional.size() > 2) {
        std::fprintf(stderr, "usage: artgen ASSETS_DIR [OUT_DIR] [--only TEXT]\n");
        return 2;
    }
    const fs::path assets = positional[0];
    const fs::path outDir = positional.size() > 1 ? fs::path(positional[1]) : assets;

    nlohmann::json catalogue;
    {
        std::ifstream in(assets / "catalogue.json");
        if (!in) {
            std::fprintf(stderr, "%s: cannot read the catalogue\n", (assets / "catalogue.json").c_str());
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = Engine::BoundedJson::Parse(text.str(), error);
        // Valid JSON of another kind, such as an array, leaves no parser message, so one is
        // supplied for the shared error output below.
        if (parsed && !parsed->is_object()) error = "not a JSON object";
        if (!parsed || !parsed->is_object()) {
            std::fprintf(stderr, "%s: %s\n", (assets / "catalogue.json").c_str(), error.c_str());
            return 1;
        }
        catalogue = std::move(*parsed);
    }
    // Missing keys, values that aren't strings and parents that aren't objects come back as an
    // empty string, which addBackground and addIcon take as "nothing to draw".
    auto text = [](const nlohmann::json& o, const char* key) {
        return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>()
                                                                      : std::string();
    };

    // A song's place in its category picks its palette.
    std::map<std::string, int> songIndex;
    for (const auto& cat : catalogue.value("categories", nlohmann::json::array()))
        if (cat.is_object() && cat.contains("songs") && cat["songs"].is_array()) {
            int i = 0;
            // Non-string entries don't use up a number: ["a", 5, "b"] gives a = 0 and b = 1. A
            // song listed in several categories keeps the index from the last one read.
            for (const auto& s : cat["songs"])
                if (s.is_string()) songIndex[s.get<std::string>()] = i++;
        }

    std::vector<BackgroundJob> backgrounds;
    std::vector<IconJob> icons;
    // The first job to claim a path keeps it. Several stages can share a background, so the order
    // of the calls below decides whose owner and variant shape it.
    auto addBackground = [&](const std::string& path, const std::string& owner, int variant) {
        if (path.empty()) return;
        for (const auto& b : backgrounds)
            if (b.path == path) return;
        backgrounds.push_back({path, owner, variant});
    };
    // Same first-come rule as for backgrounds. An icon without a skeleton is dropped silently,
    // since there is nothing to pose.
    auto addIcon = [&](const std::string& path, const std::string& skeleton, const std::string& character,
                       int size) {
        if (path.empty() || skeleton.empty()) return;
        for (const auto& i : icons)
            if (i.path == path) return;
        icons.push_back({path, skeleton, character, size});
    };

    const auto characters = catalogue.value("characters", nlohmann::json::object());
    const auto stages = catalogue.value("stages", nlohmann::json::object());
    if (stages.is_object())
        for (auto it = stages.begin(); it != stages.end(); ++it) {
            // Stages are keyed by song name, which is what links them to songIndex; a stage that
            // no category lists falls back to variant 0.
            const auto idx = songIndex.find(it.key());
            addBackground(text(*it, "backgroundImage"), it.key(), idx != songIndex.end() ? idx->second : 0);
            const std::string custom = text(*it, "boyCustomSkeleton");
            // The custom skeleton's name doubles as the character name, so "boy_custom" yields
            // icons/boy_custom_song.png and icons/boy_custom_battle.png in that character's
            // colours.
            if (!custom.empty()) {
                addIcon("icons/" + custom + "_song.png", custom, custom, SONG_ICON);
                addIcon("icons/" + custom + "_battle.png", custom, custom, BATTLE_ICON);
            }
            // A stage may name its own icons for its opponent.
            const std::string who = text(*it, "characterName");
            if (characters.is_object() && characters.contains(who)) {
                const std::string skeleton = text(characters[who], "characterSkeleton");
                addIcon(text(*it, "iconSong"), skeleton, who, SONG_ICON);
                addIcon(text(*it, "iconBattle"), skeleton, who, BATTLE_ICON);
            }
        }
    addBackground(text(catalogue.value("mashup", nlohmann::json::object()), "backgroundImage"), "mashup", 0);
    // Characters come after the stages, so where both name the same picture, the stage's job
    // stands.
    if (characters.is_object())
        for (auto it = characters.begin(); it != characters.end(); ++it) {
            const std::string skeleton = text(*it, "characterSkeleton");
            addIcon(text(*it, "iconSong"), skeleton, it.key(), SONG_ICON);
            addIcon(text(*it, "iconBattle"), skeleton, it.key(), BATTLE_ICON);
            addBackground(text(*it, "backgroundImage"), it.key(), 0);
        }
    // The player's boy too, for screens that show him.
    addIcon("icons/boy_song.png", "boy", "boy", SONG_ICON);
    addIcon("icons/boy_battle.png", "boy", "boy", BATTLE_ICON);

    auto renderer = Engine::SdlRenderer::CreateOffscreen();
    if (!renderer) return 1;
    int failures = 0, written = 0;
    // Turns a catalogue path into an output file and makes its folder. A refused path is reported
    // and counted here, so callers just skip the job. The error code keeps create_directories from
    // throwing; a folder that could not be made shows up later as a failed save.
    auto target = [&](const std::string& path) -> std::optional<fs::path> {
        if (!SafeRelative(path)) {
            std::fprintf(stderr, "%s: picture path must stay inside the assets folder\n", path.c_str());
            ++failures;
            return std::nullopt;
        }
        const fs::path file = outDir / path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        return file;
    };
    for (const auto& job : backgrounds) {
        // Filtered jobs count neither as written nor as failed, so a filter that matches nothing
        // still exits with 0.
        if (!only.empty() && job.path.find(only) == std::string::npos) continue;
        const auto file = target(job.path);
        if (!file) continue;
        if (!SaveBackground(*renderer, job, *file)) {
            std::fprintf(stderr, "%s: could not draw the background\n", file->c_str());
            ++failures;
            continue;
        }
        std::printf("%s (%s, %s)\n", file->c_str(), Backdrop::LookName(Backdrop::LookForPath(job.path)),
                    job.owner.c_str());
        ++written;
    }
    // Skeletons loaded so far, by file stem, so that the song and battle icons of a character
    // share one load.
    std::map<std::string, std::shared_ptr<const Engine::SkeletonData>> skeletons;
    for (const auto& job : icons) {
        if (!only.empty() && job.path.find(only) == std::string::npos) continue;
        const auto file = target(job.path);
        if (!file) continue;
        // This inserts an empty entry for a new stem. A failed load leaves it empty, so the next
        // icon with that skeleton tries again and adds its own failure.
        auto& data = skeletons[job.skeleton];
        if (!data) {
            auto loaded =
                Engine::SkeletonData::Load((assets / "characters" / (job.skeleton + ".json")).string());
            if (!loaded) {
                std::fprintf(stderr, "%s\n", loaded.error.c_str());
                ++failures;
                continue;
            }
            data = loaded.data;
        }
        Icon::Style style = StyleFor(job.character);
        // 0.06 of 128 pixels is about 7.7, against 7.2 for the default 0.045 of 160, so the
        // smaller icon has the slightly wider rim even in absolute pixels.
        if (job.size <= BATTLE_ICON) style.outline = 0.06f;  // thicker rim: it rides the busy battle bar
        Engine::PixelCanvas picture;
        // The short circuit matters: the picture is saved only once Make has filled it.
        if (!Icon::Make(*renderer, data, style, job.size, picture) || !picture.SavePng(file->string())) {
            std::fprintf(stderr, "%s: could not draw the icon\n", file->c_str());
            ++failures;
            continue;
        }
        std::printf("%s (%s, %d px)\n", file->c_str(), job.character.c_str(), job.size);
        ++written;
    }
    std::printf("%d picture(s) written, %d failure(s)\n", written, failures);
    return failures == 0 ? 0 : 1;
}
