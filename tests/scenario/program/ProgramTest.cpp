// The real program against bad flags, bad files and a second copy of itself: every problem is one
// line on standard error naming the file and the reason, with or without --log, the exit code
// says it failed, and nothing the player earned is lost or wrapped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/InstanceLock.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/game/content/import/HandWrittenSong.h"

#include <sys/stat.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

// Both roots come from compile-time macros, so the tests find the program and its content whatever
// directory they are started from.
const fs::path kBinary = fs::path(KESTREL_BINARY_DIR) / "kestrel";
const fs::path kAssets = fs::path(KESTREL_SOURCE_DIR) / "assets";

// What one run left behind. Says looks only in standard error and Json parses only standard
// output. Text that is not JSON gives a discarded value instead of an exception; calling value()
// on that does throw, which still fails the test.
struct Outcome {
    int code = -1;
    std::string out, err;
    bool Says(const std::string& text) const { return err.find(text) != std::string::npos; }
    nlohmann::json Json() const { return nlohmann::json::parse(out, nullptr, false); }
};

class Program : public ::testing::Test {
protected:
    // The process id and test name in the folder's name keep tests running side by side apart.
    // `data` is only named here, not created, so a test that writes into it or locks it before the
    // first run must create it itself.
    void SetUp() override {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "build the kestrel program first";
        root = fs::temp_directory_path() / ("kestrel-program-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        data = root / "data";
    }
    // The error_code overload keeps a failed removal from throwing. remove_all deletes symbolic
    // links without following them, so the real content behind an AssetsWith folder stays. After a
    // skipped SetUp `root` is empty and there is nothing to remove.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Runs that overlap need different numbers, or they would write over each other's file. Runs
    // one after another may share 0, since the shell truncates the file each time.
    fs::path ErrorFile(int run) const { return root / ("stderr-" + std::to_string(run)); }

    // Runs the program with `args` after the usual --assets and --data-dir (later flags win);
    // its standard error goes to ErrorFile(run).
    Outcome Run(const std::string& args, int run = 0) const { return RunIn(fs::current_path(), args, run); }
    // The same, started in the folder `cwd`.
    Outcome RunIn(const fs::path& cwd, const std::string& args, int run = 0) const {
        const fs::path err = ErrorFile(run);
        const std::string cmd = "cd '" + cwd.string() + "' && DISPLAY= timeout 120 '" + kBinary.string() +
                                "' --assets '" + kAssets.string() + "' --data-dir '" + data.string() + "' " +
                                args + " 2>'" + err.string() + "'";
        Outcome o;
        if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
            char buffer[4096];
            while (fgets(buffer, sizeof buffer, pipe)) o.out += buffer;
            const int status = ::pclose(pipe);
            o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::ifstream in(err);
        o.err.assign(std::istreambuf_iterator<char>(in), {});
        return o;
    }

    // A content folder of links to the real one, with `file` replaced by `text`.
    fs::path AssetsWith(const fs::path& file, const std::string& text) const {
        // The copy always has the same place, and creating a link that already exists throws, so a
        // test that calls this again removes root/assets first.
        const fs::path copy = root / "assets";
        std::function<void(const fs::path&, const fs::path&)> mirror = [&](const fs::path& from,
                                                                           const fs::path& to) {
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(from)) {
                const fs::path rel = fs::relative(entry.path(), kAssets);
                // Only the folders on the way to `file` become real ones. For
                // songs/tolvane/easy.json, `songs` and `songs/tolvane` are mirrored and everything
                // beside them is a single link. The added slash makes whole folder names match, so
                // a folder `song` would not count as a parent of `songs/...`.
                if (file.string().rfind(rel.string() + "/", 0) == 0) {
                    // The replaced file itself gets no link here. With one, the write below would
                    // go through it and change the real content.
                    mirror(entry.path(), to / entry.path().filename());
                } else if (rel != file) {
                    fs::create_symlink(entry.path(), to / entry.path().filename());
                }
            }
        };
        mirror(kAssets, copy);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the program is started.
        std::ofstream(copy / file) << text;
        return copy;
    }

    fs::path root, data;
};

const char* kBattle = "--headless --play Tutorial --difficulty EASY";

TEST_F(Program, BadFlagsAreRefusedWithOneClearLine) {
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--headless --seconds inf", "kestrel: --seconds needs a number of seconds from 0 to 86400"},
        {"--headless --seconds 1e309", "kestrel: --seconds needs a number of seconds from 0 to 86400"},
        {"--headless --seconds nan", "kestrel: --seconds needs a number of seconds"},
        {"--headless --screenshot a.png --at 1e400", "kestrel: --at needs a number of seconds"},
        {"--headless --seed 1e300", "kestrel: --seed needs a whole number"},
        {"--headless --seconds 1 --screenshot /nonexistent/x.png --at 0.5",
         "kestrel: --screenshot /nonexistent/x.png: cannot be written (No such file or directory)"},
        {"--headless --seconds 1 --audio-out /nonexistent/x.wav",
         "kestrel: --audio-out /nonexistent/x.wav: cannot be written (No such file or directory)"},
        {"--headless --seconds 1 --audio-out /",
         "kestrel: --audio-out /: cannot be written (Is a directory)"},
        // Opens, but nothing fits: found only when the sound is written.
        {"--headless --seconds 1 --audio-out /dev/full",
         "kestrel: /dev/full: the audio output cannot be written"},
        {"--headless --seconds 1 --assets /nonexistent",
         "kestrel: --assets /nonexistent: not a content directory (no catalogue.json in it)"},
        {"--until-lobby",
         "kestrel: --until-lobby times a headless start-up to the lobby; it needs --headless"},
        {"--headless --timings --play Tutorial", "kestrel: --timings times a headless start-up to the lobby"},
        {"--headless --until-lobby --seconds 2", "kestrel: --until-lobby: the lobby was not up after 2.00"},
        // Moments the run never reaches: no picture of another moment, no tap left out unsaid.
        {"--headless --seconds 1 --screenshot '" + (root / "late.png").string() + "' --at 5",
         "kestrel: --screenshot " + (root / "late.png").string() +
             " at 5.00 s: the run ended at 1.00 s, before it"},
        {"--headless --seconds 1 --click Lobby --at 1.5",
         "kestrel: --click Lobby at 1.50 s: the run ended at 1.00 s, before it"},
        // Practice flags alone would be dropped and a rewarded battle played instead.
        {"--headless --play Tutorial --rate 0.5",
         "kestrel: --rate sets up a practice run; it needs --practice"},
        {"--headless --play Tutorial --section 2",
         "kestrel: --section sets up a practice run; it needs --practice"},
        {"--headless --play Tutorial --misses-lose", "kestrel: --misses-lose sets up a practice run"},
        {"--headless --practice --rate 0.5", "kestrel: --practice needs the song to practise: --play SONG"},
        // A frame rate is the window's: a headless battle's fixed step would ignore it.
        {"--headless --play Tutorial --fps 30",
         "kestrel: --fps sets the frame rate of a battle in the window"},
        {"--fps 30", "kestrel: --fps sets the frame rate of a battle in the window"},
        {"--play Tutorial --fps 19",
         "kestrel: --fps must be a whole number of frames a second from 20 to 240"},
        {"--play Tutorial --fps 60.5", "kestrel: --fps must be a whole number of frames a second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = Run(c.args);
        EXPECT_NE(o.code, 0);
        EXPECT_TRUE(o.Says(c.says)) << o.err;
    }
    EXPECT_FALSE(fs::exists("a.png"));
}

// The object path the help gives as its --click example taps that object in the lobby.
TEST_F(Program, TheHelpsClickExampleTapsItsObject) {
    const Outcome help = Run("--help");
    const size_t flag = help.out.find("--click PATH");
    const size_t open = help.out.find('"', flag);
    const size_t close = help.out.find('"', open + 1);
    ASSERT_NE(close, std::string::npos) << help.out;
    const std::string path = help.out.substr(open + 1, close - open - 1);
    const Outcome o = Run("--headless --seconds 8 --click '" + path + "' --at 7.5");
    EXPECT_EQ(o.code, 0) << path << ": " << o.err;
    EXPECT_EQ(o.err, "");
}

TEST_F(Program, ProblemsReachStandardErrorWithoutTheLog) {
    // A damaged save is moved aside and said so; the run goes on with a fresh one.
    fs::create_directories(data);
    std::ofstream(data / "prefs.sqlite3") << std::string(8192, 'x');
    Outcome o = Run("--headless --seconds 0.5");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(o.Says("kestrel: " + (data / "prefs.sqlite3").string() + ": the save was damaged")) << o.err;

    // Settings that never end are cut off at their limit.
    o = Run("--headless --seconds 0.5 --settings /dev/zero");
    // The device never runs out of bytes, so finishing normally also shows that the reading
    // stopped.
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(o.Says("kestrel: /dev/zero: the settings file is larger than 1 MB; defaults used")) << o.err;

    // A broken chart: its file and reason, and the battle names them instead of a missing song.
    fs::path assets = AssetsWith("songs/tolvane/easy.json", "{ not json");
    o = Run("--headless --play Tolvane --difficulty EASY --assets '" + assets.string() + "'");
    EXPECT_EQ(o.code, 1);
    const std::string chart = (assets / "songs/tolvane/easy.json").string();
    EXPECT_TRUE(o.Says("kestrel: " + chart + ": not valid JSON")) << o.err;
    EXPECT_NE(o.Json().value("error", "").find("left out of the catalogue: " + chart), std::string::npos)
        << o.out;

    // A broken table.
    fs::remove_all(root / "assets");
    // This is valid JSON, so it gets past the parser and reaches the check for an object.
    assets = AssetsWith("tables/DataLuckyWheel.json", "[1, 2]");
    o = Run("--headless --seconds 0.5 --assets '" + assets.string() + "'");
    EXPECT_TRUE(
        o.Says("kestrel: " + (assets / "tables/DataLuckyWheel.json").string() + ": is not a JSON object"))
        << o.err;

    // Broken skeletons, of a singer the lobby shows and of an opponent: each named once, with its reason.
    struct BrokenSkeleton {
        const char* file;
        const char* text;
        const char* reason;
    };
    // One text fails to parse; the other parses but describes a skeleton without bones, so both
    // kinds of reason are seen.
    for (const BrokenSkeleton& c : {BrokenSkeleton{"characters/girl.json", "{ not json", ": not valid JSON"},
                                    BrokenSkeleton{"characters/dj_rook.json", R"({"bones": []})",
                                                   ": bones: a skeleton needs at least one bone"}}) {
        fs::remove_all(root / "assets");
        assets = AssetsWith(c.file, c.text);
        o = Run("--headless --seconds 0.5 --assets '" + assets.string() + "'");
        EXPECT_EQ(o.code, 0) << o.err;
        const std::string line = "kestrel: " + (assets / c.file).string() + c.reason;
        const size_t first = o.err.find(line);
        EXPECT_NE(first, std::string::npos) << o.err;
        // The search resumes one character after the first hit. If there was none, npos + 1 wraps
        // to 0 and the whole text is searched again in vain, so only the expectation above fails.
        EXPECT_EQ(o.err.find(line, first + 1), std::string::npos) << "named twice:\n" << o.err;
    }
}

// The start-up measurement's run ends at the frame the lobby takes taps, and says what it timed.
TEST_F(Program, UntilLobbyEndsOnceTheLobbyIsUpAndTimesTheStartUp) {
    const Outcome o = Run("--headless --until-lobby --timings");
    ASSERT_EQ(o.code, 0) << o.err;
    const size_t at = o.err.find("{\"timings\"");
    ASSERT_NE(at, std::string::npos) << o.err;
    // Takes just the one line out of standard error, from the opening brace to the line's end.
    // Without a newline the length is still huge, and substr stops at the end of the text.
    const nlohmann::json t = nlohmann::json::parse(o.err.substr(at, o.err.find('\n', at) - at))["timings"];
    // The loading screen's 5.2 s, held for the cold start's one-second advertisement.
    EXPECT_NEAR(t["simulatedSeconds"].get<double>(), 6.2, 0.05);
    EXPECT_EQ(t["decodeWaits"], 0);
    EXPECT_GE(t["lobbyAtUnixMs"].get<int64_t>(), t["startedAtUnixMs"].get<int64_t>());
    for (const char* phase : {"session", "sceneBuilds", "loadingScreen", "teardown"})
        EXPECT_TRUE(t["phases"].contains(phase)) << phase;
}

TEST_F(Program, ASaveThatCannotBeOpenedIsNeverReportedAsSaved) {
    fs::create_directories(data / "prefs.sqlite3");  // a folder where the save should be
    const Outcome o = Run(kBattle);
    EXPECT_EQ(o.code, 1);
    EXPECT_TRUE(o.Says("prefs.sqlite3: the save cannot be opened")) << o.err;
    EXPECT_TRUE(o.Says("will not be saved")) << o.err;
    const nlohmann::json result = o.Json();
    EXPECT_EQ(result.value("result", ""), "win") << o.out;
    EXPECT_EQ(result.value("saved", true), false) << o.out;
    // Nor dumped as an empty store.
    const Outcome dumped = Run("--dump-prefs");
    EXPECT_EQ(dumped.code, 1);
    EXPECT_EQ(dumped.out, "");
    EXPECT_TRUE(dumped.Says("kestrel: --dump-prefs: " + (data / "prefs.sqlite3").string() +
                            " cannot be read; nothing to show"))
        << dumped.err;
}

// A battle that cannot be played reports the gold the save holds, never a zero beside "saved".
TEST_F(Program, AnErrorResultShowsTheGoldTheSaveHolds) {
    fs::create_directories(data);
    Engine::SqliteKeyValueStore(Engine::SqliteKeyValueStore::InDirectory(data)).SetInt("GOLD", 1234);
    Outcome o = Run("--headless --play 'No Such Song'");
    EXPECT_EQ(o.code, 1);
    nlohmann::json result = o.Json();
    EXPECT_EQ(result.value("result", ""), "error") << o.out;
    EXPECT_EQ(result.value("goldBefore", 0), 1234) << o.out;
    EXPECT_EQ(result.value("goldAfter", 0), 1234) << o.out;
    EXPECT_EQ(result.value("saved", false), true) << o.out;
    // A replay that cannot be read ends before the save is opened: no gold to tell.
    o = Run("--headless --replay '" + (root / "absent.json").string() + "'");
    EXPECT_EQ(o.code, 1);
    result = o.Json();
    EXPECT_EQ(result.value("result", ""), "error") << o.out;
    EXPECT_FALSE(result.contains("goldAfter")) << o.out;
    EXPECT_EQ(result.value("saved", true), false) << o.out;
}

TEST_F(Program, CountersStopAtTheirLargestValue) {
    fs::create_directories(data);
    {
        // The inner block closes the store before the program opens the same save.
        Engine::SqliteKeyValueStore store(Engine::SqliteKeyValueStore::InDirectory(data));
        store.SetInt("GOLD", INT_MAX);
        // One more play would wrap 2147483647 to -2147483648, and the 50 gold of a win would turn
        // INT_MAX into -2147483599.
        store.SetString("Data_song_Tutorial",
                        R"({"IsOwned": true, "PlayedAmount": 2147483647, "SongID": "Tutorial"})");
    }
    const Outcome o = Run(kBattle);
    ASSERT_EQ(o.code, 0) << o.err;
    const nlohmann::json result = o.Json();
    EXPECT_EQ(result.value("result", ""), "win");
    EXPECT_EQ(result.value("goldAfter", 0), INT_MAX);
    EXPECT_EQ(result.value("saved", false), true);
    // Reads the save again from disk, so the stored numbers are checked and not just the reported
    // ones.
    Engine::SqliteKeyValueStore store(Engine::SqliteKeyValueStore::InDirectory(data));
    EXPECT_EQ(store.GetInt("GOLD"), INT_MAX);
    const auto record = nlohmann::json::parse(store.GetString("Data_song_Tutorial"), nullptr, false);
    EXPECT_EQ(record.value("PlayedAmount", 0), INT_MAX);
}

// Four battles on a save while another game holds it, after a first battle: each waits its turn,
// and all five plays and their gold are kept.
TEST_F(Program, GamesOnOneDataDirectoryTakeTurnsAndLoseNothing) {
    // Runs alone and to its end; its play is the first of the five counted below.
    ASSERT_EQ(Run(kBattle).code, 0);
    auto held = Engine::InstanceLock::TryAcquire(data);
    ASSERT_EQ(held.outcome, Engine::InstanceLock::Outcome::Acquired);
    std::vector<std::future<Outcome>> battles;
    // launch::async starts each battle at once. A deferred one would begin only at get(), and the
    // wait below, which looks for `ready`, would never end. `i` is captured by value, so each
    // battle keeps its own error file.
    for (int i = 1; i <= 4; ++i)
        battles.push_back(std::async(std::launch::async, [this, i] { return Run(kBattle, i); }));
    // All four are started and waiting before the holder lets go, however fast they start.
    const std::string waiting = data.string() + " is in use by another Kestrel (process " +
                                std::to_string(::getpid()) + "); waiting for it to finish";
    // Opens the file afresh on each call; one that does not exist yet reads as empty and counts as
    // not waiting.
    auto says = [&](int run) {
        std::ifstream in(ErrorFile(run));
        return std::string(std::istreambuf_iterator<char>(in), {}).find(waiting) != std::string::npos;
    };
    // A battle that ends early, say because it failed, also ends the wait for it, and its outcome
    // is judged below.
    for (int i = 1; i <= 4; ++i)
        while (!says(i) &&
               battles[size_t(i - 1)].wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        }
    // Releasing the lock any earlier could let a slow starter find the directory free; it would
    // never print the waiting line expected of all four.
    held.lock.reset();
    for (auto& b : battles) {
        const Outcome o = b.get();
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_TRUE(o.Says(waiting)) << o.err;
    }
    Engine::SqliteKeyValueStore store(Engine::SqliteKeyValueStore::InDirectory(data));
    const auto record = nlohmann::json::parse(store.GetString("Data_song_Tutorial"), nullptr, false);
    EXPECT_EQ(record.value("PlayedAmount", 0), 5);
    // Two battles that had read the same amount would each store the same sum, and the total would
    // fall short of 250.
    EXPECT_EQ(store.GetInt("GOLD"), 5 * 50);
}

TEST_F(Program, AWindowRefusesADataDirectoryInUse) {
    fs::create_directories(data);
    auto held = Engine::InstanceLock::TryAcquire(data);
    ASSERT_EQ(held.outcome, Engine::InstanceLock::Outcome::Acquired);
    // A second attempt is refused even within the process that holds the lock.
    EXPECT_EQ(Engine::InstanceLock::TryAcquire(data).outcome, Engine::InstanceLock::Outcome::Busy);
    // Without --headless the program gives up at once, where the headless battles above wait.
    const Outcome o = Run("--seconds 1");
    EXPECT_EQ(o.code, 1);
    EXPECT_TRUE(o.Says("kestrel: " + data.string() + " is in use by another Kestrel (process " +
                       std::to_string(::getpid()) + "); close it first"))
        << o.err;
    held.lock.reset();
    // Shows that the refused program left no hold on the directory.
    EXPECT_EQ(Engine::InstanceLock::TryAcquire(data).outcome, Engine::InstanceLock::Outcome::Acquired);
}

// --list-songs counts the notes the player plays, as the battle does (the opponent sings the rest).
TEST_F(Program, ListedNoteCountsAreThePlayersAsTheBattleCountsThem) {
    const Outcome listed = Run("--list-songs");
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_NE(listed.out.find("EASY player notes/speed"), std::string::npos) << listed.out;
    const size_t row = listed.out.find("Block Party        Tutorial ");
    ASSERT_NE(row, std::string::npos) << listed.out;
    const size_t easy = listed.out.find("s  ", row) + 3;
    const int notes = std::stoi(listed.out.substr(easy, listed.out.find(" / ", easy) - easy));
    const Outcome played = Run(kBattle);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.Json()["notes"]["chart"], notes) << listed.out;
}

// `--import` on hand-written song folders, and the imported song played by the perfect bot.
TEST_F(Program, AnImportedSongIsWonByThePerfectBotAndABrokenOneIsNamed) {
    Kestrel::Testing::WriteStepSong(root / "Downloads" / "moon", "Moonlit");
    const Outcome imported = Run("--import '" + (root / "Downloads" / "moon").string() + "'");
    ASSERT_EQ(imported.code, 0) << imported.err;
    // The new folder is `moonlit`, after the title; the source folder was called `moon`.
    EXPECT_NE(imported.out.find("imported \"Moonlit\" into " + (data / "songs" / "moonlit").string()),
              std::string::npos)
        << imported.out;
    EXPECT_NE(imported.out.find("HARD      12 notes"), std::string::npos) << imported.out;

    // A folder dropped into songs/ that cannot play is named at start-up; the game goes on.
    Kestrel::Testing::WriteText(data / "songs" / "broken" / "chart.sm",
                                "#TITLE:Broken;\n#MUSIC:gone.ogg;\n#BPMS:0=120;\n");
    // --list-songs shows the songs as start-up finds them: Moonlit under My Songs, the broken one named.
    const Outcome listed = Run("--list-songs");
    // One problem is enough for exit code 1, though the playable song is still listed.
    EXPECT_EQ(listed.code, 1);
    EXPECT_NE(listed.out.find("My Songs           Moonlit"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("problem: " + (data / "songs" / "broken" / "chart.sm").string() + ":2: "),
              std::string::npos)
        << listed.out;
    for (const char* diff : {"EASY", "HARD"}) {
        SCOPED_TRACE(diff);
        const Outcome played = Run(std::string("--headless --play Moonlit --difficulty ") + diff);
        ASSERT_EQ(played.code, 0) << played.err;
        const auto result = nlohmann::json::parse(played.out, nullptr, false);
        // Must stop the test here: indexing a const value that is not an object throws.
        ASSERT_TRUE(result.is_object()) << played.out;
        EXPECT_EQ(result["result"], "win");
        EXPECT_EQ(result["misses"], 0);
        EXPECT_EQ(result["notes"]["perfect"], result["notes"]["chart"]);
        EXPECT_EQ(result["notes"]["chart"], std::string(diff) == "HARD" ? 12 : 5);
        EXPECT_NE(played.err.find((data / "songs" / "broken" / "chart.sm").string() +
                                  ":2: the audio file 'gone.ogg' is not in the song folder"),
                  std::string::npos)
            << played.err;
    }
}

// A chart name, a file name or a song id holding escape sequences would retitle or clear the
// player's terminal: every name from outside reaches it with its control characters written out.
TEST_F(Program, NamesFromFilesReachTheTerminalWithTheirControlCharactersWrittenOut) {
    const std::string attack = "\x1b]0;owned\x07\x1b[2J";
    auto osu = [](const std::string& version, int keys) {
        std::string text =
            "osu file format v14\n[General]\nAudioFilename: m.wav\nMode: 3\n[Metadata]\n"
            "Title:Mania Song\nVersion:" +
            version + "\n[Difficulty]\nCircleSize:" + std::to_string(keys) +
            "\n[TimingPoints]\n0,500,4,1,0,100,1,0\n[HitObjects]\n";
        for (int i = 0; i < 8; ++i)
            text += std::to_string(64 + 128 * (i % 4)) + ",192," + std::to_string(200 + i * 400) + ",1,0\n";
        return text;
    };
    const fs::path source = root / "mania";
    Kestrel::Testing::WriteText(source / "hard.osu", osu(attack + "Hard", 4));
    Kestrel::Testing::WriteText(source / ("seven" + attack + ".osu"), osu("7K", 7));
    Kestrel::Testing::WriteSilentWav(source / "m.wav", 5.0);
    // A folder of the player's songs that cannot play, named by start-up and by --list-songs.
    Kestrel::Testing::WriteText(data / "songs" / ("broken" + attack) / "chart.sm", "#TITLE:Broken;\n");
    auto clean = [](const Outcome& o) {
        for (const std::string* text : {&o.out, &o.err})
            for (char c : *text)
                if ((unsigned char)c < 0x20 && c != '\n') return false;
        return o.out.find("\xc2\x9b") == std::string::npos;
    };
    const std::string written = "\\x1b]0;owned\\x07\\x1b[2J";

    const Outcome imported = Run("--import '" + source.string() + "'");
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_TRUE(clean(imported)) << imported.out << imported.err;
    EXPECT_NE(imported.out.find("from " + written + "Hard in hard.osu"), std::string::npos) << imported.out;
    EXPECT_TRUE(imported.Says("seven" + written + ".osu:")) << imported.err;

    const Outcome listed = Run("--list-songs");
    EXPECT_TRUE(clean(listed)) << listed.out << listed.err;
    EXPECT_NE(listed.out.find("problem: " + (data / "songs").string() + "/broken" + written),
              std::string::npos)
        << listed.out;

    // Start-up names the folder; a result names the song asked for, even one that is not UTF-8.
    const Outcome battle = Run("--headless --play \"$(printf '\\033[2J\\302\\233\\377')\"");
    EXPECT_EQ(battle.code, 1);
    EXPECT_TRUE(clean(battle)) << battle.out << battle.err;
    EXPECT_TRUE(battle.Says("/broken" + written)) << battle.err;
    const nlohmann::json result = battle.Json();
    ASSERT_TRUE(result.is_object()) << battle.out;
    EXPECT_EQ(result["song"], "\x1b[2J\xc2\x9b\xef\xbf\xbd");  // the stray byte replaced
}

TEST_F(Program, ABrokenFolderImportsNothingAndNamesFileAndLine) {
    const fs::path source = root / "bad";
    Kestrel::Testing::WriteText(source / "bad.sm",
                                "#TITLE:Bad;\n#MUSIC:bad.wav;\n#BPMS:0=120;\n#NOTES:dance-single::Easy:1::\n"
                                "1000\n00000\n;\n");
    Kestrel::Testing::WriteSilentWav(source / "bad.wav", 3.0);
    const Outcome o = Run("--import '" + source.string() + "'");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find((source / "bad.sm").string() + ":6: Easy 1: row '00000' has 5 panels"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("nothing was imported"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(data / "songs" / "bad"));
    EXPECT_EQ(Run("--import").code, 2);  // a flag without its folder prints the usage
}

// A zip of `files` (name in the archive -> the file it holds; a name ending in "->" is a link to the
// rest of the text).
void WriteZip(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& files) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : files) {
        const bool link = content.starts_with("->");
        std::string bytes = link ? content.substr(2) : content;
        if (!link) {
            std::ifstream in(content, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
        std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* source = zip_source_buffer(zip, copy, bytes.size(), 1);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << name << ": " << zip_strerror(zip);
        if (link)
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// Packs, archives, a folder given with a trailing slash or as ".", and two songs of one title: each
// imported, the failures named, and what came in won by the perfect bot.
TEST_F(Program, PacksAndArchivesImportEverySongAndNameEachThatFails) {
    using Kestrel::Testing::WriteStepSong;
    const fs::path pack = root / "Pack";
    WriteStepSong(pack / "Vol 1" / "amber", "Amber");
    WriteStepSong(pack / "Vol 1" / "birch", "Birch");
    Kestrel::Testing::WriteText(pack / "Vol 1" / "cedar" / "c.sm", "#TITLE:Cedar;\n#MUSIC:gone.wav;\n");
    Kestrel::Testing::WriteText(pack / "readme.txt", "three songs");
    const Outcome folder = Run("--import '" + pack.string() + "'");
    EXPECT_EQ(folder.code, 0) << folder.err;
    EXPECT_NE(folder.out.find("imported \"Amber\""), std::string::npos) << folder.out;
    EXPECT_NE(folder.out.find("imported \"Birch\""), std::string::npos) << folder.out;
    EXPECT_TRUE(folder.Says((pack / "Vol 1" / "cedar").string() + ": not imported: ")) << folder.err;
    EXPECT_NE(folder.out.find("2 of 3 songs imported from " + pack.string() + ", 1 not (named above)"),
              std::string::npos)
        << folder.out;

    // The same pack zipped, with names that would land outside the folder: each named, none written.
    const fs::path zip = root / "pack.zip";
    const fs::path amber = pack / "Vol 1" / "amber";
    WriteZip(zip, {{"Vol 1/amber/chart.sm", (amber / "chart.sm").string()},
                   {"Vol 1/amber/music.wav", (amber / "music.wav").string()},
                   {"../escaped.sm", (amber / "chart.sm").string()},
                   {"/tmp/absolute.sm", (amber / "chart.sm").string()},
                   {"Vol 1\\..\\..\\back.sm", (amber / "chart.sm").string()},
                   {"Vol 1/amber/link.wav", "->/etc/passwd"}});
    const Outcome zipped = Run("--import '" + zip.string() + "'");
    EXPECT_EQ(zipped.code, 0) << zipped.err;
    EXPECT_NE(zipped.out.find("the same song was imported before: replaced"), std::string::npos)
        << zipped.out;
    for (const char* name :
         {"'../escaped.sm' would be written outside", "'/tmp/absolute.sm' would be written outside",
          "'Vol 1\\..\\..\\back.sm' would be written outside", "'Vol 1/amber/link.wav' is a link"})
        EXPECT_TRUE(zipped.Says(zip.string() + ": " + name)) << name << "\n" << zipped.err;
    EXPECT_FALSE(fs::exists(root / "escaped.sm"));
    EXPECT_FALSE(fs::exists(data / "escaped.sm"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.sm"));
    EXPECT_FALSE(fs::exists(data / "songs" / "amber" / "link.wav"));
    for (const auto& entry : fs::directory_iterator(data / "songs"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".unpacking")) << entry.path();

    // One song's archive whose chart has no title: the archive's name stands in; a broken archive
    // says so and imports nothing.
    const fs::path untitled = root / "untitled";
    Kestrel::Testing::WriteText(untitled / "u.sm", Kestrel::Testing::StepChart("", "u.wav"));
    Kestrel::Testing::WriteSilentWav(untitled / "u.wav", 6.0);
    WriteZip(root / "Dusk Song.osz",
             {{"u.sm", (untitled / "u.sm").string()}, {"u.wav", (untitled / "u.wav").string()}});
    const Outcome osz = Run("--import '" + (root / "Dusk Song.osz").string() + "'");
    EXPECT_EQ(osz.code, 0) << osz.err;
    EXPECT_NE(osz.out.find("imported \"Dusk Song\""), std::string::npos) << osz.out;
    Kestrel::Testing::WriteText(root / "torn.zip", "PK\x03\x04 not really");
    const Outcome torn = Run("--import '" + (root / "torn.zip").string() + "'");
    EXPECT_EQ(torn.code, 1);
    EXPECT_TRUE(torn.Says((root / "torn.zip").string() + ": is not an archive that can be read")) << torn.err;

    // A song folder given with a trailing slash, and as "." from inside it.
    WriteStepSong(root / "Quiet Rain", "");
    EXPECT_EQ(Run("--import '" + (root / "Quiet Rain").string() + "/'").code, 0);
    WriteStepSong(root / "Low Tide", "");
    const Outcome dot = RunIn(root / "Low Tide", "--import .");
    EXPECT_NE(dot.out.find("imported \"Low Tide\""), std::string::npos) << dot.out << dot.err;
    // Another song called "Amber" (another artist) is kept beside the first.
    WriteStepSong(root / "other amber", "Amber");
    Kestrel::Testing::WriteSilentWav(root / "other amber" / "music.wav", 7.0);
    const Outcome twin = Run("--import '" + (root / "other amber").string() + "'");
    EXPECT_NE(twin.out.find("another song is called \"Amber\": this one is kept beside it"),
              std::string::npos)
        << twin.out;
    EXPECT_TRUE(Run("--import '" + (root / "nowhere").string() + "'").Says("nowhere: does not exist"));

    for (const char* title : {"Amber", "Amber 2", "Birch", "Dusk Song", "Quiet Rain", "Low Tide"}) {
        SCOPED_TRACE(title);
        const Outcome played =
            Run(std::string("--headless --play '") + title + "' --difficulty HARD --bot perfect");
        ASSERT_EQ(played.code, 0) << played.err;
        const auto result = played.Json();
        EXPECT_EQ(result["result"], "win");
        EXPECT_EQ(result["notes"]["perfect"], 12);
    }
}

// An own song's win pays one gold for every two notes hit, up to an authored win's 50: a one-note
// song won standing still pays nothing, however often.
TEST_F(Program, AnOwnSongPaysForTheNotesHitNotForTheWin) {
    auto song = [&](const std::string& title, int notes) {
        const fs::path folder = root / title;
        std::string chart =
            "#TITLE:" + title + ";\n#MUSIC:m.wav;\n#OFFSET:0;\n#BPMS:0=240;\n#NOTES:dance-single::Easy:1::\n";
        for (int i = 0; i < notes; ++i)
            chart += std::string(i ? ",\n" : "") +
                     std::string("1000\n0100\n0010\n0001\n").substr(5 * size_t(i % 4), 5) +
                     "0000\n0000\n0000\n";
        Kestrel::Testing::WriteText(folder / "c.sm", chart + ";\n");
        Kestrel::Testing::WriteSilentWav(folder / "m.wav", notes + 2.0);
        const Outcome imported = Run("--import '" + folder.string() + "'");
        ASSERT_EQ(imported.code, 0) << imported.err;
    };
    song("One Note", 1);
    song("Twelve", 12);
    song("Long Run", 130);
    struct Case {
        const char* title;
        const char* bot;
        int gold;
    };
    const Case cases[] = {
        {"One Note", "idle", 0},  {"One Note", "perfect", 0},  {"One Note", "idle", 0},
        {"Twelve", "perfect", 6}, {"Long Run", "perfect", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.bot);
        const Outcome played = Run(std::string("--headless --play '") + c.title + "' --bot " + c.bot);
        ASSERT_EQ(played.code, 0) << played.err;
        const auto result = played.Json();
        ASSERT_EQ(result["result"], "win") << played.out;
        EXPECT_EQ(int(result["goldAfter"]) - int(result["goldBefore"]), c.gold) << played.out;
    }
    // Nothing to multiply: the reward advertisement is not offered, the win collects nothing.
    const Outcome multiplied = Run("--headless --play 'One Note' --bot idle --bot-multiply");
    ASSERT_EQ(multiplied.code, 0) << multiplied.err;
    EXPECT_EQ(multiplied.Json()["goldAfter"], multiplied.Json()["goldBefore"]) << multiplied.out;
}

}  // namespace
