// The on-disk store: durability when the process dies, the file it leaves, recovery from files
// that are not a store.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/TempDir.h"

using Engine::SqliteKeyValueStore;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged for exact comparison; a file that cannot be opened reads
// as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Rows of `sql` run on the raw file, cells joined by '|'.
std::vector<std::string> Query(const fs::path& file, const std::string& sql) {
    // Uses its own connection rather than the store's, so it sees what another program would see.
    // A failed open can still leave a handle to release, and sqlite3_close accepts null, so the
    // close below runs on both paths.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        // The captureless lambda converts to the C callback SQLite expects, and rows travels
        // through the void pointer. The result code is dropped: a failing statement shows up as
        // missing rows.
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int n, char** cells, char**) {
                std::string row;
                // An SQL NULL arrives as a null pointer, which std::string must not be given.
                // Three cells a, NULL and 5 become "a|NULL|5".
                for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(cells[i] ? cells[i] : "NULL");
                static_cast<std::vector<std::string>*>(out)->push_back(row);
                // Any other value would make sqlite3_exec stop after this row.
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

// Collects the files a recovery set aside, recognised by ".damaged-" in the name.
std::vector<fs::path> Aside(const TempDir& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
    return found;
}

// Deferred syncs (a battle's) keep the same promise against a crash of the program, and so do
// batched writes once their batch is committed (the game's end of a frame).
TEST(SqliteKeyValueStore, EveryWriteSurvivesTheProcessBeingKilled) {
    enum class Mode { Synced, Deferred, Batched };
    for (const Mode mode : {Mode::Synced, Mode::Deferred, Mode::Batched}) {
        const bool deferred = mode == Mode::Deferred;
        SCOPED_TRACE(mode == Mode::Synced ? "every write synced" : deferred ? "syncs deferred" : "batched");
        TempDir dir;
        const fs::path file = SqliteKeyValueStore::InDirectory(dir.path());
        int acks[2];
        ASSERT_EQ(0, pipe(acks));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            SqliteKeyValueStore store(file);
            store.SetSyncDeferred(deferred);
            store.SetBatching(mode == Mode::Batched);
            store.SetString("Data_song_Tutorial", "{\"IsOwned\":true}");
            store.SetFloat("revenueAdbanner", 0.3f);
            // Acknowledge each write only once its setter (batched: its commit) has returned; the
            // parent kills us mid-stream.
            for (int i = 1;; ++i) {
                if (!store.SetInt("GOLD", i) || !store.CommitWrites() ||
                    write(acks[1], &i, sizeof i) != sizeof i)
                    _exit(2);
            }
        }
        close(acks[1]);
        int last = 0;
        for (int got; last < 40 && read(acks[0], &got, sizeof got) == sizeof got;) last = got;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(acks[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own: " << status;
        ASSERT_EQ(40, last);

        SqliteKeyValueStore reopened(file);
        EXPECT_FALSE(reopened.MovedAside());
        EXPECT_GE(reopened.GetInt("GOLD"), last);  // the write in flight may or may not have landed
        EXPECT_EQ("{\"IsOwned\":true}", reopened.GetString("Data_song_Tutorial"));
        EXPECT_EQ(0.3f, reopened.GetFloat("revenueAdbanner"));
    }
}

TEST(SqliteKeyValueStore, EndingADeferralSyncsAndLaterWritesSyncAgain) {
    TempDir dir;
    const fs::path file = SqliteKeyValueStore::InDirectory(dir.path());
    SqliteKeyValueStore store(file);
    store.SetSyncDeferred(true);
    EXPECT_TRUE(store.SyncDeferred());
    for (int i = 0; i < 20; ++i) store.SetInt("GOLD", i);
    const fs::path wal = file.string() + "-wal";
    // Shows that the writes went through a journal, which gives the checkpoint below something to
    // copy.
    ASSERT_TRUE(fs::exists(wal));
    store.SetSyncDeferred(false);
    EXPECT_FALSE(store.SyncDeferred());
    // The checkpoint copied the journal into the file: another reader sees the last value there.
    EXPECT_EQ((std::vector<std::string>{"19"}), Query(file, "SELECT value FROM prefs WHERE key='GOLD'"));
    // A sync with no write since the last one still reports success.
    EXPECT_TRUE(store.Sync());
    EXPECT_TRUE(store.SetInt("GOLD", 20));
    EXPECT_EQ(20, store.GetInt("GOLD"));
}

// The writes of one moment share one transaction: the store reads them back at once, the file
// holds none of them until the commit, and then all of them. A deferral ended while batching
// leaves its sync to that commit.
TEST(SqliteKeyValueStore, BatchedWritesReachTheFileTogetherAtTheCommit) {
    TempDir dir;
    const fs::path file = SqliteKeyValueStore::InDirectory(dir.path());
    SqliteKeyValueStore store(file);
    store.SetBatching(true);
    store.SetSyncDeferred(true);
    EXPECT_TRUE(store.SetInt("GOLD", 50));
    store.SetSyncDeferred(false);  // the battle is over: commits what it wrote, at its own level
    EXPECT_EQ((std::vector<std::string>{"50"}), Query(file, "SELECT value FROM prefs WHERE key='GOLD'"));
    EXPECT_TRUE(store.SetInt("GOLD", 100));
    EXPECT_TRUE(store.SetString("Data_song_Tutorial", "{\"IsOwned\":true}"));
    EXPECT_TRUE(store.DeleteKey("revenueAdbanner"));
    EXPECT_EQ(100, store.GetInt("GOLD"));
    EXPECT_TRUE(store.HasKey("Data_song_Tutorial"));
    EXPECT_EQ((std::vector<std::string>{"50"}), Query(file, "SELECT value FROM prefs"));
    EXPECT_TRUE(store.CommitWrites());
    EXPECT_EQ((std::vector<std::string>{"GOLD|100", "Data_song_Tutorial|{\"IsOwned\":true}"}),
              Query(file, "SELECT key, value FROM prefs ORDER BY kind, key"));
    EXPECT_TRUE(store.CommitWrites());  // nothing pending: nothing to do

    // Ending the batching commits, and writes go one by one again.
    EXPECT_TRUE(store.SetInt("GOLD", 150));
    store.SetBatching(false);
    EXPECT_EQ((std::vector<std::string>{"150"}), Query(file, "SELECT value FROM prefs WHERE key='GOLD'"));
    EXPECT_TRUE(store.SetInt("GOLD", 200));
    EXPECT_EQ((std::vector<std::string>{"200"}), Query(file, "SELECT value FROM prefs WHERE key='GOLD'"));
    EXPECT_FALSE(store.SaveFailed());
}

// The save's folder deleted while the game runs: the connection would go on writing into a file
// no later run can open, and report it saved. It notices at the next commit, reports the save
// failed, makes the folder again as private as the first time and carries everything over to a
// new file there, where later writes land.
TEST(SqliteKeyValueStore, ARemovedFolderIsNoticedMadeAgainPrivateAndTheSaveCarriedOver) {
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "every write on its own");
        TempDir dir;
        const fs::path folder = dir.path() / "kestrel";
        const fs::path file = SqliteKeyValueStore::InDirectory(folder);
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        SqliteKeyValueStore store(file);
        store.SetBatching(batched);
        store.SetString("Data_song_Tutorial", "{\"IsOwned\":true}");
        store.SetInt("GOLD", 50);
        store.CommitWrites();
        fs::remove_all(folder);

        store.SetInt("GOLD", 100);  // into the removed file
        store.CommitWrites();
        EXPECT_TRUE(store.SaveFailed());
        ASSERT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ((std::vector<std::string>{"GOLD|100", "Data_song_Tutorial|{\"IsOwned\":true}"}),
                  Query(file, "SELECT key, value FROM prefs ORDER BY kind, key"));

        store.SetInt("GOLD", 150);
        store.CommitWrites();
        EXPECT_EQ((std::vector<std::string>{"150"}), Query(file, "SELECT value FROM prefs WHERE key='GOLD'"));
        EXPECT_EQ(150, store.GetInt("GOLD"));
    }
}

TEST(SqliteKeyValueStore, KeepsItsValuesInOneTableInAWalFile) {
    TempDir dir;
    const fs::path file = SqliteKeyValueStore::InDirectory(dir.path());
    {
        // The inner scope closes the store, so the queries below read a file nobody else holds
        // open.
        SqliteKeyValueStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("GOLD", 250);
        store.SetFloat("revenueAdbanner", 0.1f);
        store.SetString("Next_Day_Login", "1/1/1 12:00:00 AM");
    }
    EXPECT_EQ(file.filename(), "prefs.sqlite3");
    EXPECT_EQ((std::vector<std::string>{"prefs"}),
              Query(file, "SELECT name FROM sqlite_schema WHERE type='table'"));
    // WAL mode is recorded in the database file itself, so a fresh connection reports it too.
    EXPECT_EQ((std::vector<std::string>{"wal"}), Query(file, "PRAGMA journal_mode"));
    // The columns are key, kind, SQLite's storage class and value. 0.1f is held as a double, and
    // SQLite prints 15 significant digits of it: 0.100000001490116.
    EXPECT_EQ(
        (std::vector<std::string>{"GOLD|int|integer|250", "Next_Day_Login|string|text|1/1/1 12:00:00 AM",
                                  "revenueAdbanner|float|real|0.100000001490116"}),
        Query(file, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"));

    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(250, reopened.GetInt("GOLD"));
    // Narrowing that double back to float gives exactly 0.1f again.
    EXPECT_EQ(0.1f, reopened.GetFloat("revenueAdbanner"));
}

// One way to spoil a store file. make receives a path in a new directory where no file exists yet,
// and name becomes part of the test's name.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
};

// Writes 400 values of 200 characters, about 80,000 bytes, so the database spans many pages and
// cutting it in half really loses some. The store is closed on return.
void FillStore(const fs::path& file) {
    SqliteKeyValueStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("Data_song_" + std::to_string(i), std::string(200, 'x'));
}

const Damage kDamages[] = {
    {"garbage bytes",
     [](const fs::path& f) {
         // The file is long enough to hold a database header but does not start with SQLite's
         // signature.
         WriteFile(f, std::string("this is not a database\n") + std::string(5000, '\x7f'));
     }},
    {"truncated database",
     [](const fs::path& f) {
         FillStore(f);
         // Fold the journal in first so the main file holds the pages being cut off.
         Query(f, "PRAGMA wal_checkpoint(TRUNCATE)");
         // The header survives and describes more pages than the file still has.
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"truncated header",
     [](const fs::path& f) {
         FillStore(f);
         Query(f, "PRAGMA wal_checkpoint(TRUNCATE)");
         // An SQLite header takes 100 bytes, so 60 leave not even that whole.
         fs::resize_file(f, 60);
     }},
    {"database of another program",
     [](const fs::path& f) { Query(f, "CREATE TABLE scores(player TEXT, points INT)"); }},
    {"prefs table of another shape",
     [](const fs::path& f) { Query(f, "CREATE TABLE prefs(key TEXT, value TEXT)"); }},
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the struct's
// raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class SqliteRecovery : public ::testing::TestWithParam<Damage> {};

TEST_P(SqliteRecovery, MovesTheFileAsideAndStartsFresh) {
    TempDir dir;
    const fs::path file = SqliteKeyValueStore::InDirectory(dir.path());
    GetParam().make(file);
    // Leaves the main file alone in the directory, so no leftover journal can repair or alter it
    // when the store opens. Removing a file that is not there is no error.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    const std::string damagedBytes = ReadFile(file);

    // Must exist before the store is built, because the message is logged while the constructor
    // runs.
    Engine::LogCapture log;
    {
        SqliteKeyValueStore store(file);
        // Asserted rather than expected, since the log check below dereferences the result.
        ASSERT_TRUE(store.MovedAside());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Contains(store.MovedAside()->string())) << log.Text();
        EXPECT_TRUE(store.Entries().empty());
        ASSERT_TRUE(store.SetInt("GOLD", 10));
    }
    std::vector<fs::path> aside = Aside(dir);
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ(damagedBytes, ReadFile(aside[0]));  // kept as it was, for whoever wants to look

    SqliteKeyValueStore reopened(file);
    // MovedAside speaks for this one opening, so a second run on the fresh file reports nothing.
    EXPECT_FALSE(reopened.MovedAside());
    EXPECT_EQ(10, reopened.GetInt("GOLD"));
}

INSTANTIATE_TEST_SUITE_P(Damages, SqliteRecovery, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.name;
    // Test names may hold just letters, digits and underscores: "garbage bytes" becomes
    // "garbage_bytes". The cast is needed because isalnum is undefined for negative char values.
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The save and its journal files are the player's alone, whatever the umask, and a store an older
// run left readable to others is narrowed.
TEST(SqliteKeyValueStore, TheFileAndItsJournalAreOnlyTheOwners) {
    auto mode = [](const fs::path& p) { return int(fs::status(p).permissions() & fs::perms::mask); };
    TempDir dir;
    // Under this mask a file created with 0666 would come out as 0644, readable to others, so the
    // 0600 below has to be the store's doing and not the environment's.
    const mode_t oldMask = ::umask(022);
    {
        SqliteKeyValueStore store(SqliteKeyValueStore::InDirectory(dir.path()));
        ASSERT_TRUE(store.SetInt("Gold", 5));
        // Checked while the store is open, because SQLite normally deletes the -wal and -shm files
        // when the last connection closes.
        for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
            ASSERT_TRUE(fs::exists(dir / name)) << name;
            EXPECT_EQ(0600, mode(dir / name)) << name;
        }
    }
    // Plays the older store: closed, holding its value, and readable to group and others.
    fs::permissions(dir / "prefs.sqlite3", fs::perms(0644));
    SqliteKeyValueStore reopened(SqliteKeyValueStore::InDirectory(dir.path()));
    ::umask(oldMask);
    EXPECT_EQ(0600, mode(dir / "prefs.sqlite3"));
    EXPECT_EQ(5, reopened.GetInt("Gold"));
}

TEST(SqliteKeyValueStore, AnEmptyFileIsAFreshStoreNotDamage) {
    TempDir dir;
    const fs::path file = SqliteKeyValueStore::InDirectory(dir.path());
    // SQLite itself takes a zero-length file for a new database, so there is nothing to preserve.
    WriteFile(file, "");
    SqliteKeyValueStore store(file);
    EXPECT_FALSE(store.MovedAside());
    EXPECT_TRUE(store.SetInt("GOLD", 1));
    EXPECT_EQ(1, store.GetInt("GOLD"));
}

TEST(SqliteKeyValueStore, WithoutAWritablePlaceItKeepsValuesInMemoryAndSaysSo) {
    TempDir dir;
    Engine::LogCapture log;
    // SQLite creates a missing file but not a missing folder, so this open fails.
    SqliteKeyValueStore store(dir / "missing-folder" / "prefs.sqlite3");
    EXPECT_FALSE(store.IsPersistent());
    // No file was there to set aside, so falling back to memory is reported apart from recovery.
    EXPECT_FALSE(store.MovedAside());
    EXPECT_TRUE(log.Contains("in memory")) << log.Text();
    EXPECT_TRUE(store.SetInt("GOLD", 3));
    EXPECT_EQ(3, store.GetInt("GOLD"));
}

}  // namespace
