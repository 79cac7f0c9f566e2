/*
 * Keeps typed values in one SQLite table, reached through six prepared statements that stay open
 * as long as the connection. Opening validates the file first; a damaged one is renamed and
 * replaced, and one that cannot be opened gives way to an in-memory database. Setters and deletes
 * go through Write and Run, which either commit on their own or join a transaction that
 * CommitLocked ends. After a commit the file's identity is compared with the one remembered at
 * opening, so a file deleted underneath is noticed and rebuilt. The public methods take the mutex;
 * Run, Write and the methods ending in Locked expect it to be held already.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PersistentFiles.h"
#include "engine/storage/FloatText.h"

namespace Engine {
namespace {
namespace fs = std::filesystem;
constexpr const char* kLog = "Store";

// `value` has no declared type, so SQLite applies no conversion and an integer, a real or a text
// comes back in the class it was bound with. The getters test that class. TryOpen compares the
// table with these three columns, so a change here without one there makes it judge existing saves
// Damaged and the constructor move them aside.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

// Resets a reused statement however the caller leaves.
class Use {
public:
    explicit Use(sqlite3_stmt* s) : s_(s) {}
    // The reset ends the statement's read or write, which would otherwise stay active and hold a
    // lock. Clearing the bindings drops pointers to the caller's text before that text can go
    // away.
    ~Use() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* s_;
};

// Parameters count from 1. The length is passed along, so the view needs no terminating zero.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step; bindings are cleared right after it.
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The view points into memory SQLite owns and dies at the next step or reset of the statement, so
// a caller that keeps the text copies it. The text is asked for before its byte count because the
// first call may convert the value, and the count has to be that of the converted form. NULL gives
// an empty view.
std::string_view ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(s, column))) : std::string_view();
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT. Other errors, such as a busy or full disk, do not count as damage,
// so the file stays where it is.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The save is the player's alone: the file is made (or narrowed to) 0600 before SQLite opens it,
// and SQLite gives its -wal and -shm files the mode of the database file.
bool PrivateFile(const std::string& location, std::string& reason) {
    // The mode given here applies only when the call creates the file; an existing one keeps its
    // own and is narrowed below. The descriptor has to be closed before SQLite opens the file,
    // since closing any descriptor of a file drops the process's POSIX locks on it.
    const int fd = ::open(location.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // 077 masks the group and other bits: 0644 & 077 is 044, so the mode is changed; 0600 & 077 is
    // 0, so it is left. A failure to narrow is only logged, and the store is still used.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        Log::Warningf(kLog, "cannot make the store {} private: {}", location, std::strerror(errno));
    ::close(fd);
    return true;
}

// A free name beside `file` with the time of the move in it: prefs.sqlite3.damaged-20261223-210507.
fs::path AsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::string base =
        fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", file.string(), utc.tm_year + 1900,
                    utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::error_code ec;
    fs::path candidate = base;
    // The name must also have no "-wal" beside it, because the journal files are moved under the
    // same base name. If the plain name is taken, the next ones tried end in -2, -3 and so on.
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n) {
        candidate = fmt::format("{}-{}", base, n);
    }
    return candidate;
}
}  // namespace

// Three ways out: Ok keeps the file; Damaged moves it aside and tries once more with a new one;
// Failed leaves it untouched. Whatever is not Ok in the end, including a damaged file that could
// not be renamed, falls through to memory.
SqliteKeyValueStore::SqliteKeyValueStore(fs::path file) : file_(std::move(file)) {
    std::string reason;
    OpenResult result = TryOpen(file_.string(), reason);
    if (result == OpenResult::Damaged) {
        // A failed TryOpen can leave the connection open; it has to be closed before the file is
        // renamed under it.
        Close();
        fs::path aside = AsideName(file_);
        std::error_code ec;
        fs::rename(file_, aside, ec);
        if (ec) {
            Log::Reportf(kLog, "{}: the save is damaged ({}) and cannot be moved aside ({})", file_.string(),
                         reason, ec.message());
        } else {
            // The journal files belong to the damaged file: left behind they would be replayed into the new
            // one.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                fs::path side = file_.string() + suffix;
                if (fs::exists(side, ec)) fs::rename(side, aside.string() + suffix, ec);
            }
            movedAside_ = aside;
            Log::Reportf(kLog, "{}: the save was damaged ({}); it was moved to {} and a fresh save started",
                         file_.string(), reason, aside.string());
            result = TryOpen(file_.string(), reason);
        }
    }
    if (result == OpenResult::Ok) {
        persistent_ = true;
        // Read only after the file exists and is open: this is the identity AfterCommitLocked
        // compares against.
        fileId_ = ReadFileId();
        return;
    }
    Close();
    Log::Reportf(kLog,
                 "{}: the save cannot be opened ({}); progress is kept in memory for this run only and "
                 "will not be saved",
                 file_.string(), reason);
    // persistent_ is not set on this path, so SyncLocked and the removed-file check do nothing. If
    // even this fails, Close leaves the statements null: reads then answer their defaults and
    // writes return false.
    if (TryOpen(":memory:", reason) != OpenResult::Ok) {
        Log::Errorf(kLog, "cannot open an in-memory store either ({})", reason);
        Close();
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    Close();
}

// Also cleans up after a half-finished TryOpen, so any of the handles may be null. An open batch
// is committed first, since closing the connection would roll it back. A failure there can only be
// recorded and reported.
void SqliteKeyValueStore::Close() {
    if (db_ && inTransaction_) {
        if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            writeFailed_ = true;
            Log::Reportf(kLog, "{}: the last writes cannot be saved ({})", file_.string(),
                         sqlite3_errstr(rc));
        }
    }
    inTransaction_ = false;
    // Statements go before the connection: sqlite3_close refuses to close while one is
    // unfinalized. Nulling them is what the getters and Write test for.
    for (sqlite3_stmt** s : {&get_, &has_, &upsert_, &delete_, &deleteAll_, &list_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// On anything but Ok, `reason` is filled and db_ and some statements may be left set, so the
// caller runs Close() before opening again. The order matters: check the content, then the schema,
// then change the file, then prepare statements that need the table.
SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpen(const std::string& location,
                                                             std::string& reason) {
    if (location != ":memory:" && !PrivateFile(location, reason)) return OpenResult::Failed;
    int rc = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and its message says more
        // than the bare code.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 5000 ms for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);

    auto fail = [&](int code) {
        reason = fmt::format("{} (code {})", sqlite3_errmsg(db_), code);
        return IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // Rows of a one-column query; false on an SQLite error (code in `code`).
    auto rows = [&](const char* sql, std::vector<std::vector<std::string>>& out, int& code) {
        sqlite3_stmt* s = nullptr;
        code = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (code != SQLITE_OK) return false;
        while ((code = sqlite3_step(s)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) row.emplace_back(ColumnText(s, c));
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        if (code != SQLITE_DONE) return false;
        code = SQLITE_OK;
        return true;
    };

    int code = SQLITE_OK;
    std::vector<std::vector<std::string>> check;
    // Opening does not read the file yet, so a file that is no database is first noticed here, as
    // an error code that fail() turns into Damaged. A sound file, a new empty one included,
    // answers with the single row "ok".
    if (!rows("PRAGMA quick_check", check, code)) return fail(code);
    if (check.size() != 1 || check[0].empty() || check[0][0] != "ok") {
        reason =
            fmt::format("integrity check: {}", check.empty() || check[0].empty() ? "no answer" : check[0][0]);
        return OpenResult::Damaged;
    }

    std::vector<std::vector<std::string>> tables;
    // The underscore is a wildcard in LIKE, hence the escape: only names that really start with
    // "sqlite_", SQLite's own tables, are left out.
    if (!rows(
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
            tables, code))
        return fail(code);
    bool hasPrefs = false;
    for (const auto& t : tables) hasPrefs = hasPrefs || t[0] == "prefs";
    // No tables at all means a new file, to be set up below. Tables without `prefs` mean some
    // other database, which is moved aside instead of being written into.
    if (!tables.empty() && !hasPrefs) {
        reason = "no prefs table: not a store";
        return OpenResult::Damaged;
    }
    if (hasPrefs) {
        // cid, name, type, notnull, dflt_value, pk
        std::vector<std::vector<std::string>> columns;
        if (!rows("PRAGMA table_info(prefs)", columns, code)) return fail(code);
        // Cells are compared as text at the positions listed above: name 1, type 2, notnull 3, pk
        // 5. The default value at 4 is not compared.
        auto is = [&](size_t i, const char* name, const char* type, const char* notnull, const char* pk) {
            return columns[i].size() == 6 && columns[i][1] == name && Lower(columns[i][2]) == type &&
                   columns[i][3] == notnull && columns[i][5] == pk;
        };
        // The count is tested first, so the indexes 0 to 2 exist when is() reads them. The empty
        // type of `value` matches the create statement.
        if (columns.size() != 3 || !is(0, "key", "text", "1", "1") || !is(1, "kind", "text", "1", "0") ||
            !is(2, "value", "", "0", "0")) {
            reason = "the prefs table has another schema";
            return OpenResult::Damaged;
        }
    }

    std::vector<std::vector<std::string>> ignored;
    // A new file is set up without waiting for the disk: lost to a power cut, it is only made
    // again. From its first value on, every commit syncs.
    if (!hasPrefs && !rows("PRAGMA synchronous=OFF", ignored, code)) return fail(code);
    std::vector<std::vector<std::string>> mode;
    if (!rows("PRAGMA journal_mode=WAL", mode, code)) return fail(code);
    if (location != ":memory:" && (mode.empty() || mode[0].empty() || Lower(mode[0][0]) != "wal")) {
        Log::Warningf(kLog, "the store {} could not switch to WAL (journal mode {})", location,
                      mode.empty() || mode[0].empty() ? "unknown" : mode[0][0]);
    }
    if (!hasPrefs && !rows(kCreateTable, ignored, code)) return fail(code);
    if (!rows("PRAGMA synchronous=FULL", ignored, code)) return fail(code);

    struct Prepared {
        sqlite3_stmt** target;
        const char* sql;
    };
    // Prepared last, because preparing fails while the table does not exist. The upsert replaces
    // `kind` along with `value`, so a key can change from one kind to another.
    for (const Prepared& p : {
             Prepared{&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
             Prepared{&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
             Prepared{&upsert_,
                      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
             Prepared{&delete_, "DELETE FROM prefs WHERE key = ?1"},
             Prepared{&deleteAll_, "DELETE FROM prefs"},
             Prepared{&list_, "SELECT key, kind, value FROM prefs ORDER BY key"},
         }) {
        code = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.target, nullptr);
        if (code != SQLITE_OK) return fail(code);
    }
    return OpenResult::Ok;
}

void SqliteKeyValueStore::SetSyncDeferred(bool deferred) {
    std::lock_guard lock(mutex_);
    if (!db_ || deferred == deferred_) return;
    // SQLite also refuses to change this level inside a transaction, so the open batch has to end
    // first.
    CommitLocked();  // what was written so far belongs to the level it was written at
    const char* pragma = deferred ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    // On failure deferred_ keeps its value, so the next call with the same argument tries again
    // instead of returning early.
    if (int rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        Log::Errorf(kLog, "{} failed: {} (code {})", pragma, sqlite3_errmsg(db_), rc);
        return;
    }
    deferred_ = deferred;
    if (deferred) return;
    // During batching the sync is put off to the next CommitLocked, which pays it even when no
    // write follows. Otherwise it happens at once.
    if (batching_)
        syncOwed_ = true;
    else
        SyncLocked();
}

bool SqliteKeyValueStore::Sync() {
    std::lock_guard lock(mutex_);
    // Cleared first so that CommitLocked does not sync on its own just before the sync below.
    syncOwed_ = false;
    const bool committed = CommitLocked();
    // SyncLocked stands on the left so that it runs even after a failed commit.
    return SyncLocked() && committed;
}

void SqliteKeyValueStore::SetBatching(bool batching) {
    std::lock_guard lock(mutex_);
    // Also pays an owed sync. The result is dropped here; a failed commit is logged and kept in
    // writeFailed_.
    if (!batching) CommitLocked();
    batching_ = batching;
}

bool SqliteKeyValueStore::CommitWrites() {
    std::lock_guard lock(mutex_);
    return CommitLocked();
}

bool SqliteKeyValueStore::CommitLocked() {
    if (!db_) return true;
    // With no batch open there is nothing to commit, but a sync left over from SetSyncDeferred may
    // still be due.
    if (!inTransaction_) {
        if (!syncOwed_) return true;
        syncOwed_ = false;
        return SyncLocked();
    }
    // Cleared before the COMMIT because the transaction is over on either outcome; the next
    // batched write begins a new one.
    inTransaction_ = false;
    if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        writeFailed_ = true;
        Log::Errorf(kLog, "committing the writes to {} failed: {} (code {})", file_.string(),
                    sqlite3_errmsg(db_), rc);
        Log::Reportf(kLog, "{}: progress cannot be saved ({})", file_.string(), sqlite3_errstr(rc));
        // Autocommit off means the failed COMMIT left the transaction open, as SQLITE_BUSY does.
        // It is rolled back, and the batch lost, because a later BEGIN would fail inside it.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // At the full level the commit synced the journal, and with it every deferred write before it.
    if (!deferred_) syncOwed_ = false;
    return AfterCommitLocked();
}

bool SqliteKeyValueStore::AfterCommitLocked() {
    PersistentFiles::Flush();
    // An empty fileId_ switches the check off: either the file could not be examined, or the one
    // rescue is spent. False is returned even after a successful rescue, so CommitWrites reports
    // the incident once.
    if (!persistent_ || !fileId_ || ReadFileId() == fileId_) return true;
    RecoverRemovedFileLocked();
    return false;
}

// Looks up the path, not the open connection: a deleted file gives nullopt, and another file put
// in its place gives a different device and inode pair. Both differ from the remembered identity.
std::optional<SqliteKeyValueStore::FileId> SqliteKeyValueStore::ReadFileId() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return std::nullopt;
    return FileId{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

// The file was removed (most likely with its folder) while this connection still writes into it:
// everything since went where no later run can read it. The connection still reads it whole, so
// it is copied into a new file at the same place, in a folder made again as private as the first.
void SqliteKeyValueStore::RecoverRemovedFileLocked() {
    writeFailed_ = true;
    fileId_.reset();  // one attempt; after a failure it goes on in the removed file for this run
    Log::Reportf(kLog,
                 "{}: the save was removed while the game ran (its folder deleted?): what was written "
                 "since did not reach it; everything the game holds goes into a new save there",
                 file_.string());
    std::string reason;
    // Creates an empty file with private mode for the copy to fill. VACUUM INTO accepts an absent
    // or empty target only, so a file with content at this path makes the copy fail and is not
    // overwritten.
    if (!DataDirectory::CreatePrivate(file_.parent_path(), &reason) || !PrivateFile(file_.string(), reason)) {
        Log::Reportf(kLog, "{}: a new save cannot be made ({}); progress is not saved for this run",
                     file_.string(), reason);
        return;
    }
    sqlite3_stmt* copy = nullptr;
    // VACUUM cannot run inside a transaction or beside an active statement. Both paths here
    // respect that: CommitLocked has ended its transaction, and Write calls only outside one and
    // after its statement is reset.
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &copy, nullptr);
    if (rc == SQLITE_OK) {
        const std::string target = file_.string();
        BindText(copy, 1, target);
        rc = sqlite3_step(copy);
    }
    sqlite3_finalize(copy);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        Log::Reportf(kLog, "{}: a new save cannot be written ({}); progress is not saved for this run",
                     file_.string(), sqlite3_errmsg(db_));
        return;
    }
    // The old connection still belongs to the removed file, so it is closed before the copy is
    // opened. This replaces every prepared statement.
    Close();
    if (TryOpen(file_.string(), reason) != OpenResult::Ok) {
        // The copy is on the disk; this run goes on in memory from here.
        Close();
        persistent_ = false;
        Log::Reportf(kLog, "{}: the new save cannot be opened ({}); later progress is kept in memory only",
                     file_.string(), reason);
        if (TryOpen(":memory:", reason) != OpenResult::Ok) Close();
        return;
    }
    // Remembering the new file turns the removal check on again.
    fileId_ = ReadFileId();
    // TryOpen ends at the FULL level, so a deferral in force has to be set again.
    if (deferred_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

bool SqliteKeyValueStore::SyncLocked() {
    // Memory has nothing to put on a disk, so this counts as success.
    if (!db_ || !persistent_) return true;
    // Copying the journal into the file syncs the journal first and the file after.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Errorf(kLog, "syncing {} failed: {} (code {})", file_.string(), sqlite3_errmsg(db_), rc);
    return false;
}

// A batch's transaction begins with its first write, so a frame that writes nothing costs none.
// IMMEDIATE takes the write lock at BEGIN, so any waiting happens there. If BEGIN fails, the
// statement still runs and commits by itself.
bool SqliteKeyValueStore::Run(sqlite3_stmt* statement, const char* what, std::string_view key) {
    if (batching_ && !inTransaction_) {
        if (int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc == SQLITE_OK)
            inTransaction_ = true;
        else
            Log::Errorf(kLog, "starting a batch of writes failed: {} (code {}); this write goes alone",
                        sqlite3_errmsg(db_), rc);
    }
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    // Nothing in this code clears writeFailed_ again: one failed write marks the whole run.
    writeFailed_ = true;
    Log::Errorf(kLog, "{} of \"{}\" failed: {} (code {})", what, key, sqlite3_errmsg(db_), rc);
    Log::Reportf(kLog, "{}: progress cannot be saved ({})", file_.string(), sqlite3_errstr(rc));
    // Some errors (a full disk, an I/O error) take the whole transaction back with them.
    if (inTransaction_ && sqlite3_get_autocommit(db_)) inTransaction_ = false;
    return false;
}

// A missing key, a read error, another kind and a value of another storage class all give the
// default.
int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!get_) return defaultValue;
    Use use(get_);
    BindText(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return defaultValue;
    if (ColumnText(get_, 0) != KIND_INT || sqlite3_column_type(get_, 1) != SQLITE_INTEGER)
        return defaultValue;
    sqlite3_int64 v = sqlite3_column_int64(get_, 1);
    // SQLite integers have 64 bits. A stored 3000000000 exceeds 2147483647 and gives the default
    // instead of a wrapped number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return int(v);
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!get_) return defaultValue;
    Use use(get_);
    BindText(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW || ColumnText(get_, 0) != KIND_FLOAT) return defaultValue;
    switch (sqlite3_column_type(get_, 1)) {
        case SQLITE_FLOAT:
        // A whole number found in a float entry is accepted too: 3 reads as 3.0f.
        case SQLITE_INTEGER:
            return float(sqlite3_column_double(get_, 1));
        // SQLite stores a NaN as NULL.
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return defaultValue;
    }
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!get_) return std::string(defaultValue);
    Use use(get_);
    BindText(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW || ColumnText(get_, 0) != KIND_STRING ||
        sqlite3_column_type(get_, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    // The copy is made before `use` resets the statement and ends the view's life.
    return std::string(ColumnText(get_, 1));
}

// Shared path of the setters and deletes: `bind` fills in the parameters, Run executes. A null
// statement means no database could be opened.
template <class Bind>
bool SqliteKeyValueStore::Write(sqlite3_stmt* statement, const char* what, std::string_view key,
                                const Bind& bind) {
    if (!statement) return false;
    bool ok = false;
    {
        Use use(statement);
        bind(statement);
        ok = Run(statement, what, key);
    }
    // Outside the statement's use: taking the save over to a new file replaces every statement.
    if (ok && !inTransaction_) AfterCommitLocked();
    // Tells whether the statement itself ran; a removal found by AfterCommitLocked shows in
    // writeFailed_ instead.
    return ok;
}

bool SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    return Write(upsert_, "writing", key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        BindText(s, 2, KIND_INT);
        sqlite3_bind_int64(s, 3, value);
    });
}

bool SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    return Write(upsert_, "writing", key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        BindText(s, 2, KIND_FLOAT);
        // float -> double -> float is exact, so the value reads back with the same bits.
        sqlite3_bind_double(s, 3, double(value));
    });
}

bool SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    return Write(upsert_, "writing", key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        BindText(s, 2, KIND_STRING);
        BindText(s, 3, value);
    });
}

// Looks at the key alone, whatever its kind, so a getter of another kind can still answer its
// default.
bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!has_) return false;
    Use use(has_);
    BindText(has_, 1, key);
    return sqlite3_step(has_) == SQLITE_ROW;
}

// True also for a key that is not there: a DELETE that matches no row completes normally.
bool SqliteKeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    return Write(delete_, "deleting", key, [&](sqlite3_stmt* s) { BindText(s, 1, key); });
}

bool SqliteKeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // The statement has no parameters; "every key" only fills the key's place in the log line. The
    // table itself stays, so the prepared statements remain usable.
    return Write(deleteAll_, "deleting", "every key", [](sqlite3_stmt*) {});
}

std::vector<KeyValueStore::Entry> SqliteKeyValueStore::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    if (!list_) return entries;
    Use use(list_);
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        // Copied at once, since the next step invalidates the views.
        Entry e{std::string(ColumnText(list_, 0)), std::string(ColumnText(list_, 1)), {}};
        // Narrowed back to float before formatting: 0.1f is stored as a double near 0.10000000149,
        // and its short text is found only at float precision. NULL stands for NaN, as in
        // GetFloat.
        if (e.kind == KIND_FLOAT) {
            e.value = sqlite3_column_type(list_, 2) == SQLITE_NULL
                          ? FloatText::Shortest(std::numeric_limits<float>::quiet_NaN())
                          : FloatText::Shortest(float(sqlite3_column_double(list_, 2)));
        } else {
            e.value = std::string(ColumnText(list_, 2));
        }
        entries.push_back(std::move(e));
    }
    // The rows read before an error are still returned, so the list may be incomplete.
    if (rc != SQLITE_DONE)
        Log::Errorf(kLog, "listing the store failed: {} (code {})", sqlite3_errmsg(db_), rc);
    return entries;
}

}  // namespace Engine
