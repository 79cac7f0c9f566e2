// The sound table names clips inside the assets directory only, and says which entries it refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SoundData.h"

namespace Kestrel::Testing {
namespace {

namespace fs = std::filesystem;

// Writes the given text as a sound table in a temporary assets directory and removes the whole
// tree when it goes out of scope. The process id in the name keeps test processes running side by
// side apart. The root is declared first because the file path is built from it.
struct SoundTable {
    fs::path root = fs::temp_directory_path() / ("kestrel-sounds-" + std::to_string(::getpid()));
    fs::path file = root / "sounds" / "sounds.json";
    explicit SoundTable(const std::string& text) {
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file) << text;
    }
    ~SoundTable() { fs::remove_all(root); }
};

TEST(SoundDataTest, PathsLeavingTheAssetsDirectoryAreRefusedAndNamed) {
    SoundTable table(R"({"AudioClickButton": "/etc/passwd", "AudioReward": "../../../etc/hostname",
                         "AudioGo": "generated/sounds/go.ogg", "AudioSpinWheel": 7,
                         "AudioMiss": ["generated/sounds/miss_1.ogg", "sounds/../../x.ogg", "a//b.ogg"]})");
    Engine::Application app;
    Engine::LogCapture log;
    Engine::BuildScope scope;
    auto* data = Engine::GameObject::Create("Sounds")->AddComponent<SoundData>();
    // Refused entries do not fail the load; only their own clips stay unset.
    EXPECT_TRUE(data->Load(table.file, table.root));
    EXPECT_EQ(data->AudioClickButton, nullptr);
    EXPECT_EQ(data->AudioReward, nullptr);
    EXPECT_EQ(data->AudioSpinWheel, nullptr);
    ASSERT_NE(data->AudioGo, nullptr);
    // No ogg file exists under the root, so the clip is created from its path alone.
    EXPECT_EQ(fs::path(data->AudioGo->path()), table.root / "generated/sounds/go.ogg");
    // Refused list entries are dropped rather than kept as null: one of three remains. The
    // messages count entries from 0, so the bad ones are 1 and 2.
    ASSERT_EQ(data->AudioMiss.size(), 1u);
    for (const char* refused :
         {"\"AudioClickButton\" must be a file path inside the assets directory", "\"AudioReward\" must be",
          "\"AudioSpinWheel\" must be", "\"AudioMiss\" entry 1 must be", "\"AudioMiss\" entry 2 must be"})
        EXPECT_EQ(log.Count(table.file.string() + ": " + refused), 1) << refused << "\n" << log.Text();
}

TEST(SoundDataTest, ATableNestedTooDeeplyIsNamedAndLeavesTheSoundsSilent) {
    // The brackets balance, so depth alone makes the table unreadable, and here the load as a
    // whole fails.
    SoundTable table(R"({"AudioMiss": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    Engine::Application app;
    Engine::LogCapture log;
    Engine::BuildScope scope;
    auto* data = Engine::GameObject::Create("Sounds")->AddComponent<SoundData>();
    EXPECT_FALSE(data->Load(table.file, table.root));
    EXPECT_TRUE(log.Contains(table.file.string() + ": cannot read the clip table: nested deeper than"))
        << log.Text();
}

}  // namespace
}  // namespace Kestrel::Testing
