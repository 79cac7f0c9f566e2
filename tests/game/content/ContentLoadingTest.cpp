#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/DatabaseManager.h"

namespace fs = std::filesystem;
using namespace Kestrel;

namespace {
// A copy of the authored catalogue (data files only) in a scratch folder.
struct CatalogueCopy {
    fs::path root = fs::temp_directory_path() / ("kestrel-catalogue-" + std::to_string(::getpid()));
    CatalogueCopy() {
        fs::remove_all(root);
        const fs::path source = KESTREL_SOURCE_DIR "/assets";
        fs::create_directories(root);
        fs::copy_file(source / "catalogue.json", root / "catalogue.json");
        fs::copy(source / "songs", root / "songs", fs::copy_options::recursive);
        fs::copy(source / "characters", root / "characters", fs::copy_options::recursive);
    }
    ~CatalogueCopy() { fs::remove_all(root); }
};

TEST(ContentLoadingTest, ABrokenChartIsNamedAndOnlyItsSongIsLeftOut) {
    CatalogueCopy copy;
    const fs::path broken = copy.root / "songs" / "brasquet" / "hard.json";
    std::ofstream(broken) << "{ \"song\": { \"notes\": [ { \"sectionNotes\": oops";
    Engine::Application app;
    Engine::LogCapture log;
    Zik::DatabaseManager* db = nullptr;
    Database::ContentProblems problems;
    {
        Engine::BuildScope scope;  // content is authored before the database wakes, as in the scene
        db = Engine::GameObject::Create("Data")->AddComponent<Zik::DatabaseManager>();
        problems = db->LoadContent(copy.root);
    }
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(log.Contains(broken.string())) << log.Text();
    app.RunFrames(3);
    EXPECT_EQ(db->GetSongData("Brasquet"), nullptr);
    ASSERT_NE(db->GetSongData("Tolvane"), nullptr);
    EXPECT_GT(db->GetSongData("Tolvane")->GetMaxScore(Database::Difficult::HARD), 0);
    EXPECT_GE(db->GetSongsDictionary().size(), 15u);
}

TEST(ContentLoadingTest, TheAuthoredCatalogueLoadsWithStagesAndSkeletons) {
    Engine::Application app;
    Zik::DatabaseManager* db = nullptr;
    {
        Engine::BuildScope scope;
        db = Engine::GameObject::Create("Data")->AddComponent<Zik::DatabaseManager>();
        db->LoadContent(KESTREL_SOURCE_DIR "/assets");
    }
    app.RunFrames(3);
    ASSERT_GE(db->GetSongsDictionary().size(), 16u);
    ASSERT_GE(db->CategoriesInOrder().size(), 4u);
    for (const auto& [id, song] : db->GetSongsDictionary()) {
        const auto* character = db->GetCharacterInfo(id);
        ASSERT_NE(character, nullptr) << id;
        EXPECT_NE(character->characterSkeleton, nullptr) << id;
    }
    EXPECT_EQ(db->GetCharacterInfo("Tutorial")->characterName, "girl");
    EXPECT_GE(db->mashupCharacterDatabase.CharactersMashup().size(), 4u);
}
}  // namespace
