/*
 * Loads song content through the database component in a running application, and checks which
 * songs survive and what is logged. Two tests damage a scratch copy of the authored data, one in a
 * chart and one in the audio tracks, while the last loads the real assets directory. They share
 * one order: add the component inside a build scope, load while it is still open, let it close,
 * run a few frames, then query. Loading after the scope closes would have the database wake
 * without its content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/DatabaseManager.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace fs = std::filesystem;
using namespace Kestrel;

namespace {
// A copy of the authored catalogue (data files only) in a scratch folder.
struct CatalogueCopy {
    // The process id keeps parallel test processes apart. Tests within one process reuse the path,
    // which is why the constructor clears it first.
    fs::path root = fs::temp_directory_path() / ("kestrel-catalogue-" + std::to_string(::getpid()));
    CatalogueCopy() {
        fs::remove_all(root);
        const fs::path source = KESTREL_SOURCE_DIR "/assets";
        fs::create_directories(root);
        fs::copy_file(source / "catalogue.json", root / "catalogue.json");
        // Recursive because the charts lie in one subfolder per song. The generated audio is not
        // copied, so songs here start without tracks.
        fs::copy(source / "songs", root / "songs", fs::copy_options::recursive);
        fs::copy(source / "characters", root / "characters", fs::copy_options::recursive);
    }
    ~CatalogueCopy() { fs::remove_all(root); }
};

TEST(ContentLoadingTest, ABrokenChartIsNamedAndOnlyItsSongIsLeftOut) {
    CatalogueCopy copy;
    const fs::path broken = copy.root / "songs" / "brasquet" / "hard.json";
    // The temporary stream closes at the end of this statement, so the malformed text is on disk
    // before the load reads it.
    std::ofstream(broken) << "{ \"song\": { \"notes\": [ { \"sectionNotes\": oops";
    Engine::Application app;
    // Must exist before LoadContent, or the messages logged there would be missed.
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
    // One unreadable difficulty drops the whole song, not just its hard chart.
    EXPECT_EQ(db->GetSongData("Brasquet"), nullptr);
    ASSERT_NE(db->GetSongData("Tolvane"), nullptr);
    EXPECT_GT(db->GetSongData("Tolvane")->GetMaxScore(Database::Difficult::HARD), 0);
    // One fewer than the 16 songs expected of the full catalogue.
    EXPECT_GE(db->GetSongsDictionary().size(), 15u);
}

TEST(ContentLoadingTest, ASongWhoseTrackIsMuchShorterThanItIsNamedAndLeftOut) {
    // Tolvane lasts 104.2 s. Its instrumental cut to its first 30 KB has no last page (its
    // length cannot be told); its vocals as a complete file of 2 s are plainly too short.
    CatalogueCopy copy;
    // Tracks are looked up under the catalogue's root, so files placed here stand for Tolvane's
    // own.
    const fs::path tracks = copy.root / "generated" / "songs" / "tolvane";
    fs::create_directories(tracks);
    const std::string shipped = std::string(KESTREL_SOURCE_DIR) + "/assets/generated/songs/tolvane/song.ogg";
    {
        std::ifstream in(shipped, std::ios::binary);
        ASSERT_TRUE(in) << shipped;
        // A fixed 30000 bytes keeps the start of the Ogg stream but loses its last page, from
        // which the length is read.
        std::string head(30000, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        std::ofstream(tracks / "song.ogg", std::ios::binary) << head;
    }
    // 2 * 44100 at 44100 Hz gives the 2.0 s named in the expected message. The file is complete,
    // so it fails on its length and not for lacking an end.
    ASSERT_TRUE(AudioTest::WriteSoundFile(tracks / "voice.ogg", AudioTest::Constant(2 * 44100, 0.1f), 2,
                                          44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    Engine::Application app;
    Engine::LogCapture log;
    Zik::DatabaseManager* db = nullptr;
    {
        Engine::BuildScope scope;
        db = Engine::GameObject::Create("Data")->AddComponent<Zik::DatabaseManager>();
        db->LoadContent(copy.root);
    }
    app.RunFrames(3);
    EXPECT_EQ(db->GetSongData("Tolvane"), nullptr);
    // Counting exactly one also catches a message logged twice. The voice track is reported as
    // well, so checking does not stop at the first bad track.
    EXPECT_EQ(log.Count((tracks / "song.ogg").string() +
                        ": the track has no end (the file is cut short); song \"Tolvane\" is left out"),
              1)
        << log.Text();
    EXPECT_EQ(
        log.Count((tracks / "voice.ogg").string() + ": the track lasts 2.0 s but the song is 104.2 s long"),
        1)
        << log.Text();
    // Songs whose tracks are not there at all stay: a battle names the file and plays the chart.
    EXPECT_NE(db->GetSongData("Brasquet"), nullptr);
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
    // Asserted before the loop, which would pass without checking anything if the dictionary were
    // empty.
    ASSERT_GE(db->GetSongsDictionary().size(), 16u);
    ASSERT_GE(db->CategoriesInOrder().size(), 4u);
    for (const auto& [id, song] : db->GetSongsDictionary()) {
        // Characters are looked up by song id, so a song without its own character entry fails
        // here.
        const auto* character = db->GetCharacterInfo(id);
        ASSERT_NE(character, nullptr) << id;
        EXPECT_NE(character->characterSkeleton, nullptr) << id;
    }
    EXPECT_EQ(db->GetCharacterInfo("Tutorial")->characterName, "girl");
    EXPECT_GE(db->mashupCharacterDatabase.CharactersMashup().size(), 4u);
}
}  // namespace
