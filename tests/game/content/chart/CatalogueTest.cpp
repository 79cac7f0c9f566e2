/*
 * Builds a small catalogue in a scratch folder, loads it, and checks which songs, stages and
 * categories come out and which problems are named. The fixture keeps the catalogue as JSON in
 * memory and its charts and descriptions as files; a test edits either and then calls Load, which
 * writes the JSON out and reads everything back. The pattern throughout is that a broken entry
 * costs at most its own song and the rest still loads. The last test applies content rules to the
 * shipped assets instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "game/content/chart/Catalogue.h"

using namespace Kestrel::Database;
using nlohmann::json;

namespace {

// A small catalogue on disk: two categories, three songs, one chart file shared by all.
class CatalogueFixture : public ::testing::Test {
public:
    // Scratch folder that plays the part of the assets directory; paths in the catalogue are
    // relative to it.
    std::filesystem::path root;
    // Edits here reach the disk only when Load writes them, so they must be made before that call.
    json catalogue;

    void SetUp() override {
        // The process id and test name together give each test its own folder, even when several
        // run in parallel.
        root = std::filesystem::temp_directory_path() /
               ("kestrel_catalogue_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run, and of the previous case when a test calls SetUp
        // again.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "songs");
        // The last note ends at 2000 + 400 = 2400 ms, well inside the 10 s the descriptions
        // declare, so the shared chart is valid for all three songs.
        Write("songs/chart.json",
              R"({"song": {"song": "c", "speed": 2, "notes": [
                   {"lengthInSteps": 16, "playerSection": false, "noteRows": [[1000, 0, 0], [1500, 5, 0]]},
                   {"lengthInSteps": 16, "playerSection": true, "noteRows": [[2000, 1, 400]]}]}})");
        // Assigned whole, which discards any edits made since the last SetUp. AddSong then fills
        // the categories, songs and stages, so it has to run after this.
        catalogue = {{"categories", json::array()},
                     {"songs", json::object()},
                     {"stages", json::object()},
                     {"characters",
                      {{"girl", {{"characterSkeleton", "girl"}}},
                       {"dj_rook",
                        {{"characterSkeleton", "dj_rook"},
                         {"iconSong", "icons/r.png"},
                         {"scaleCharacter", {1.5, 1.5, 1}}}}}},
                     {"mashup", {{"characters", {"dj_rook", "girl"}}}}};
        // Alpha and Beta go to Cat0 and Gamma to Cat1, which also fixes the load order the tests
        // expect.
        AddSong("Alpha", 0), AddSong("Beta", 0), AddSong("Gamma", 1);
        // Replaces the stage AddSong has just written for Beta, so it must come after it. Beta
        // therefore has no background image of its own.
        catalogue["stages"]["Beta"] = {{"characterName", "girl"},
                                       {"haveCustomBoy", true},
                                       {"boyCustomSkeleton", "boy_custom"},
                                       {"offsetBoy", {1, 2, 3}}};
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        // Overwrites an existing file, and the temporary stream closes at once, so the text can be
        // read back on the next line.
        std::ofstream(root / relative) << text;
    }
    // Registers a song everywhere a valid one needs to appear: its category, a description file,
    // the songs table and a stage. Removing or altering one of these is how the tests break it.
    void AddSong(const std::string& id, size_t category) {
        // Adds categories until the index exists. For Gamma with category 1, one category is
        // present, so Cat1 is appended and the loop ends.
        while (catalogue["categories"].size() <= category) {
            catalogue["categories"].push_back(
                {{"category", "Cat" + std::to_string(category)}, {"songs", json::array()}});
        }
        catalogue["categories"][category]["songs"].push_back(id);
        const std::string desc = "songs/" + id + ".json";
        // The plan has to fit the length: with four beats to a bar, 4 bars at 120 beats a minute
        // take 8 s of the 10 s.
        Write(desc, json({{"id", id},
                          {"tempo", 120},
                          {"key", "A minor"},
                          {"length", 10},
                          {"style", "rock"},
                          {"seed", 1},
                          {"plan", {{{"part", "verse"}, {"bars", 4}, {"phrase", 1}}}}})
                        .dump());
        // The two clips are never created on disk, and the catalogue still loads without problems:
        // their absence is not an error at this level.
        catalogue["songs"][id] = {{"description", desc},
                                  {"dataEasy", "songs/chart.json"},
                                  {"dataNormal", "songs/chart.json"},
                                  {"dataHard", "songs/chart.json"},
                                  {"clipSong", "generated/a.ogg"},
                                  {"clipVoice", "generated/b.ogg"}};
        // Holds only the opponent and background; the icon and scale come from the dj_rook entry
        // in the character table.
        catalogue["stages"][id] = {{"characterName", "dj_rook"}, {"backgroundImage", "bg/x.png"}};
    }
    Catalogue Load() {
        Write("catalogue.json", catalogue.dump(2));
        return Catalogue::Load(root);
    }
    // Matches the end of the file, since problems may carry a full path, and any part of the
    // reason. It says nothing about other problems that may be present, and is false for an empty
    // list.
    static bool Mentions(const Catalogue& cat, const std::string& file, const std::string& text) {
        for (const auto& p : cat.problems) {
            if (p.file.ends_with(file) && p.reason.find(text) != std::string::npos) return true;
        }
        return false;
    }
    static std::vector<std::string> Ids(const Catalogue& cat) {
        std::vector<std::string> ids;
        for (const auto& s : cat.songs) ids.push_back(s.song);
        return ids;
    }
};

}  // namespace

TEST_F(CatalogueFixture, LoadsCategoriesSongsStagesAndMashupInOrder) {
    const Catalogue cat = Load();
    // The message is evaluated only when the assertion fails, so problems[0] is not touched on an
    // empty list.
    ASSERT_TRUE(cat.problems.empty()) << cat.problems[0].ToString();
    EXPECT_EQ(Ids(cat), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    ASSERT_EQ(cat.categoriesInOrder.size(), 2u);
    EXPECT_EQ(cat.categoriesInOrder[1].songs, (std::vector<std::string>{"Gamma"}));
    const auto* alpha = cat.FindSong("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->dataHard.playerNotes, 2);  // the pos 5 note in the opponent's section is the player's
    EXPECT_EQ(alpha->MusicLength(), 10.0);
    EXPECT_EQ(alpha->clipSong, "generated/a.ogg");
    const auto* stage = cat.FindStage("Alpha");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->characters.characterName, "dj_rook");
    EXPECT_EQ(stage->characters.iconSong, "icons/r.png");      // from the character table
    EXPECT_EQ(stage->characters.backgroundImage, "bg/x.png");  // from the stage
    // The scale also comes from the character table, since Alpha's stage does not set one.
    EXPECT_EQ(stage->characters.scaleCharacter, (CatalogueVector3{1.5f, 1.5f, 1}));
    const auto& beta = cat.FindStage("Beta")->characters;
    EXPECT_EQ(beta.characterName, "girl");
    EXPECT_TRUE(beta.haveCustomBoy);
    EXPECT_EQ(beta.boyCustomSkeleton, "boy_custom");
    EXPECT_EQ(beta.offsetBoy, (CatalogueVector3{1, 2, 3}));
    ASSERT_EQ(cat.charactersMashup.size(), 2u);
    EXPECT_EQ(cat.charactersMashup[0].characterName, "dj_rook");
    EXPECT_EQ(cat.FindCategory("Cat1")->songs.size(), 1u);
    // Category lookup is case-sensitive, and an unknown name gives null.
    EXPECT_EQ(cat.FindCategory("cat1"), nullptr);
}

TEST_F(CatalogueFixture, DuplicateSongIdKeepsTheFirstAndNamesTheCatalogue) {
    // Cat1 now lists Gamma and then Alpha, which Cat0 already holds.
    catalogue["categories"][1]["songs"].push_back("Alpha");
    const Catalogue cat = Load();
    EXPECT_TRUE(Mentions(cat, "catalogue.json", "song \"Alpha\" is already listed"));
    EXPECT_EQ(Ids(cat), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // The later listing must not move the song to Cat1.
    EXPECT_EQ(cat.FindSong("Alpha")->category, "Cat0");
}

TEST_F(CatalogueFixture, SongWithoutStageIsLeftOutAndTheRestLoads) {
    // The song, its files and its category entry all stay valid, so the missing stage is the sole
    // cause.
    catalogue["stages"].erase("Beta");
    const Catalogue cat = Load();
    EXPECT_TRUE(Mentions(cat, "catalogue.json", "song \"Beta\": has no valid stage"));
    EXPECT_EQ(Ids(cat), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(cat.FindSong("Beta"), nullptr);
    EXPECT_EQ(cat.FindStage("Beta"), nullptr);
}

TEST_F(CatalogueFixture, NoteOutsideTheMusicNamesTheChart) {
    // The note starts inside the music but ends at 9900 + 200 = 10100 ms, past the 10000 ms limit,
    // so its end must be checked and not just its start.
    Write("songs/long.json", R"({"song": {"speed": 2, "notes": [
          {"playerSection": true, "noteRows": [[9900, 1, 200]]}]}})");
    catalogue["songs"]["Gamma"]["dataNormal"] = "songs/long.json";
    const Catalogue cat = Load();
    EXPECT_TRUE(Mentions(cat, "songs/long.json", "ends after the music (10000 ms)"));
    // Only Gamma's normal chart is bad, yet the whole song goes; Alpha and Beta keep using the
    // good one.
    EXPECT_EQ(Ids(cat), (std::vector<std::string>{"Alpha", "Beta"}));
}

// Each case breaks one thing in a fresh catalogue of three songs. Two songs remain when the fault
// belongs to one of them; all three remain when it lies in an unknown song id, the mashup list or
// a repeated category.
TEST_F(CatalogueFixture, BrokenEntriesAreReportedOneByOne) {
    struct Case {
        // Receives the fixture so that a case can edit the JSON or write files. This works because
        // the fixture's members are public: protected ones could not be reached through a base
        // reference from the test's derived class.
        std::function<void(CatalogueFixture&)> edit;
        std::string file, reason;
        size_t songsLeft;
    };
    const std::vector<Case> cases = {
        {[](auto& f) { f.catalogue["songs"]["Alpha"]["dataEasy"] = "../outside.json"; }, "catalogue.json",
         "dataEasy must be a file path inside the assets directory", 2},
        {[](auto& f) { f.catalogue["songs"]["Alpha"]["dataEasy"] = "songs/none.json"; }, "songs/none.json",
         "file is missing", 2},
        {[](auto& f) { f.Write("songs/Beta.json", "{ nope"); }, "songs/Beta.json", "not valid JSON", 2},
        {[](auto& f) { f.catalogue["stages"]["Gamma"]["characterName"] = "nobody"; }, "catalogue.json",
         "character \"nobody\" is not in the character table", 2},
        {[](auto& f) { f.catalogue["stages"]["Gamma"]["haveCustomBoy"] = true; }, "catalogue.json",
         "boyCustomSkeleton is missing", 2},
        {[](auto& f) { f.catalogue["categories"][0]["songs"].push_back("Delta"); }, "catalogue.json",
         "song \"Delta\" has no entry in songs", 3},
        {[](auto& f) { f.catalogue["mashup"]["characters"].push_back("ghost"); }, "catalogue.json",
         "character \"ghost\" is not in the character table", 3},
        {[](auto& f) {
             // The repeated Cat0 is empty, so rejecting it costs no song.
             f.catalogue["categories"].push_back({{"category", "Cat0"}, {"songs", json::array()}});
         },
         "catalogue.json", "category id is used twice", 3},
        // Infinity as a float: it used to be reported against the charts instead.
        {[](auto& f) { f.catalogue["songs"]["Alpha"]["timeDataOffset"] = 1e300; }, "catalogue.json",
         "song \"Alpha\": timeDataOffset 1e+300 ms is outside -60000..60000 ms", 2},
        {[](auto& f) { f.Write("songs/Beta.json", std::string(100000, '[')); }, "songs/Beta.json",
         "nested deeper than 64 levels", 2},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Rebuilds the folder and the JSON, so the damage of one case does not carry into the
        // next.
        SetUp();
        cases[i].edit(*this);
        const Catalogue cat = Load();
        // The case number is printed because the loop goes on after a failure, and several cases
        // may fail in one run.
        EXPECT_TRUE(Mentions(cat, cases[i].file, cases[i].reason))
            << "case " << i << ": " << (cat.problems.empty() ? "no problem" : cat.problems[0].ToString());
        EXPECT_EQ(cat.songs.size(), cases[i].songsLeft) << "case " << i;
    }
    // With the folder gone, loading must give a single problem naming the catalogue file instead
    // of throwing. TearDown can still run, as removing a path that does not exist is not an error.
    std::filesystem::remove_all(root);
    const Catalogue none = Catalogue::Load(root);
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_TRUE(none.problems[0].file.ends_with("catalogue.json"));
}

// The shipped catalogue meets what the lobby and the first start-up rely on.
TEST(ShippedCatalogue, LoadsCleanAndMeetsTheContentRules) {
    const Catalogue cat = Catalogue::Load(std::filesystem::path(KESTREL_SOURCE_DIR) / "assets");
    // Reports every problem as its own failure, so one run lists them all.
    for (const auto& p : cat.problems) ADD_FAILURE() << p.ToString();
    EXPECT_GE(cat.songs.size(), 16u);
    ASSERT_GE(cat.categoriesInOrder.size(), 4u);
    for (const char* id : {"Tutorial", "Tolvane", "Brasquet"}) {
        // Asserted before the next line dereferences the result.
        ASSERT_NE(cat.FindSong(id), nullptr) << id;
        EXPECT_EQ(cat.FindSong(id)->category, cat.categoriesInOrder[0].category) << id;
    }
    EXPECT_EQ(cat.FindStage("Tutorial")->characters.characterName, "girl");
    std::set<std::string> opponents;
    int customBoys = 0;
    for (const auto& song : cat.songs) {
        EXPECT_GE(song.MusicLength(), 60.0) << song.song;
        EXPECT_LE(song.MusicLength(), 150.0) << song.song;
        // Dereferenced without a check: a song without a valid stage is left out at load, so the
        // listed ones have one.
        const auto& c = cat.FindStage(song.song)->characters;
        // A set, so an opponent shared by several songs counts once; the total below is of
        // distinct characters other than girl.
        if (c.characterName != "girl") opponents.insert(c.characterName);
        // The flag adds 0 or 1, giving the number of songs with a custom boy.
        customBoys += c.haveCustomBoy;
    }
    EXPECT_GE(opponents.size(), 6u);
    EXPECT_GE(customBoys, 1);
    EXPECT_GE(cat.charactersMashup.size(), 4u);
}
