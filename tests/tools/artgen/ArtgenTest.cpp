// The pictures the catalogue names are committed, decode, and have the sizes the screens expect;
// artgen draws the same bytes every run.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "engine/render/PixelCanvas.h"
#include "game/content/chart/Catalogue.h"

namespace {

namespace fs = std::filesystem;
using Engine::PixelCanvas;

const fs::path ASSETS = fs::path(KESTREL_SOURCE_DIR) / "assets";

// Width and height are exact pixel counts; what only labels a failure with the picture's first
// user.
struct Picture {
    std::string path, what;
    int width, height;
    bool round;  // an icon: transparent corners, opaque middle
};

// Gathers the pictures in a map keyed by path, so one that several entries name is tested once and
// the list comes out sorted by path. Characters go in before stages.
std::vector<Picture> NamedPictures() {
    const auto catalogue = Kestrel::Database::Catalogue::Load(ASSETS);
    std::map<std::string, Picture> all;
    auto add = [&](const std::string& path, const std::string& what, int w, int h, bool round) {
        // An empty path means no picture is named, so it is skipped. emplace keeps the first entry
        // for a path, so a shared picture is held to the size and shape of its first use.
        if (!path.empty()) all.emplace(path, Picture{path, what, w, h, round});
    };
    auto character = [&](const Kestrel::Database::CatalogueCharacter& c, const std::string& who) {
        add(c.iconSong, "song icon of " + who, 160, 160, true);
        add(c.iconBattle, "battle icon of " + who, 128, 128, true);
        add(c.backgroundImage, "background of " + who, 1080, 910, false);
    };
    for (const auto& [id, c] : catalogue.characters) character(c, id);
    for (const auto& [id, stage] : catalogue.stages) character(stage.characters, id);
    std::vector<Picture> out;
    for (auto& [path, picture] : all) out.push_back(picture);
    return out;
}

// A file that cannot be opened gives an empty string, since the failed stream's iterator equals
// the end iterator at once.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ArtgenPictures, EveryNamedPictureDecodesWithItsSizeAndShape) {
    const auto pictures = NamedPictures();
    ASSERT_GE(pictures.size(), 24u);  // every stage's background and two icons per character
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path + " (" + p.what + ")");
        const fs::path file = ASSETS / p.path;
        ASSERT_TRUE(fs::exists(file));
        EXPECT_LT(fs::file_size(file), 600u * 1024) << "keep the pictures small";
        PixelCanvas image;
        ASSERT_TRUE(image.LoadPng(file.string()));
        EXPECT_EQ(image.width(), p.width);
        EXPECT_EQ(image.height(), p.height);
        if (p.round) {
            // A disc that fills the square leaves its corners bare: in a 160 px icon, (1, 1) lies
            // about 112 px from the centre, well outside the radius of 80.
            EXPECT_LT(image.ColorAt(1, 1).a, 0.05f);
            EXPECT_LT(image.ColorAt(p.width - 2, p.height - 2).a, 0.05f);
            EXPECT_GT(image.ColorAt(p.width / 2, p.height / 2).a, 0.99f);
            // The dark outline sits on the disc's rim.
            const auto rim = image.ColorAt(p.width / 2, 3);
            EXPECT_LT(rim.r + rim.g + rim.b, 0.5f);
        } else {
            // Nine samples, the corners, edge middles and centre; for 1080 by 910 these are x 0,
            // 540, 1079 and y 0, 455, 909.
            for (int y : {0, p.height / 2, p.height - 1})
                for (int x : {0, p.width / 2, p.width - 1}) EXPECT_GT(image.ColorAt(x, y).a, 0.99f);
        }
    }
}

// Compares file contents rather than paths, so a copy under another name also counts as shared.
// The set starts afresh for each category, so two categories may use the same picture.
TEST(ArtgenPictures, EachStageOfACategoryHasItsOwnBackground) {
    const auto catalogue = Kestrel::Database::Catalogue::Load(ASSETS);
    for (const auto& category : catalogue.categoriesInOrder) {
        std::set<std::string> seen;
        for (const auto& song : category.songs) {
            const auto* stage = catalogue.FindStage(song);
            ASSERT_NE(stage, nullptr) << song;
            const std::string& path = stage->characters.backgroundImage;
            EXPECT_TRUE(seen.insert(Bytes(ASSETS / path)).second) << song << " shares its picture: " << path;
        }
    }
}

// Runs the tool twice per picture and compares the second result with the first. The output folder
// is wiped before each run, so the second run cannot pass on a file left by the first.
TEST(Artgen, DrawsTheSameBytesEveryRun) {
    const fs::path tool = fs::path(KESTREL_BINARY_DIR) / "tools" / "artgen";
    if (!fs::exists(tool)) GTEST_SKIP() << "artgen is not built (cmake --build <dir> --target artgen)";
    const fs::path out = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()));
    const std::string picks[] = {"backgrounds/arena_thunder_lane.png", "icons/girl_battle.png"};
    std::string first[2];
    for (int run = 0; run < 2; ++run) {
        fs::remove_all(out);
        for (int i = 0; i < 2; ++i) {
            std::string cmd;  // appended piece by piece: GCC 12 warns falsely on a long chain of +
            // Each path goes in single quotes so that spaces in it survive the shell.
            for (const std::string& part : {tool.string(), ASSETS.string(), out.string()})
                cmd.append("'").append(part).append("' ");
            cmd.append("--only ").append(picks[i]).append(" > /dev/null");
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
            const std::string bytes = Bytes(out / picks[i]);
            // Without this, two runs that wrote nothing would compare as equal.
            ASSERT_FALSE(bytes.empty());
            if (run == 0)
                first[i] = bytes;
            else
                EXPECT_EQ(bytes, first[i]) << picks[i];
        }
    }
    fs::remove_all(out);
}

}  // namespace
