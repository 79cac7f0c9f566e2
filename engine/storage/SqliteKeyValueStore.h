#pragma once
// The KeyValueStore on disk: one SQLite file, DATA_DIR/prefs.sqlite3, with the single table
// prefs(key, kind, value). WAL journal with synchronous=FULL, so a setter that returns true has
// reached the disk (or, batching, its batch has when committed). A file that is not a store (not a database,
// damaged, another schema) is moved aside under a timestamped name and a fresh store is used; if no file can
// be opened at all, the store keeps its values in memory for this run and says so in the log. A store whose
// file is removed while it runs (its folder deleted) would go on writing into a file nobody can open again:
// it notices at the next commit, counts that as a failed save, makes the folder again (0700) and carries
// everything it holds into a new file there, where later writes land.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Opens (or creates) the store in `file`; see InDirectory for the usual place.
    explicit SqliteKeyValueStore(std::filesystem::path file);
    static std::filesystem::path InDirectory(const std::filesystem::path& dataDir) {
        return dataDir / FILE_NAME;
    }
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;

    // Deferred: synchronous=NORMAL (a commit is written to the journal without waiting for the
    // disk). Sync: a checkpoint, which first puts the journal on the disk.
    void SetSyncDeferred(bool deferred) override;
    bool Sync() override;
    bool SyncDeferred() const { return deferred_; }
    // A transaction opened at the first write of a moment and committed by CommitWrites. Ending a
    // deferral while batching leaves its sync to the next commit (a commit at the full level
    // syncs the journal, and with it every deferred write before it).
    void SetBatching(bool batching) override;
    bool CommitWrites() override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;

    std::vector<Entry> Entries() const override;
    bool SaveFailed() const override { return !persistent_ || writeFailed_; }

    const std::filesystem::path& File() const { return file_; }
    // False when the file could not be opened and values live only in memory for this run.
    bool IsPersistent() const { return persistent_; }
    // Where a damaged file found at open was moved to, if one was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult TryOpen(const std::string& location, std::string& reason);
    void Close();
    // Binds and runs one write; once it has reached the file, sees to what follows a commit.
    template <class Bind>
    bool Write(sqlite3_stmt* statement, const char* what, std::string_view key, const Bind& bind);
    bool Run(sqlite3_stmt* statement, const char* what, std::string_view key);

    std::filesystem::path file_;
    bool persistent_ = false;
    mutable std::atomic<bool> writeFailed_{false};
    std::optional<std::filesystem::path> movedAside_;

    bool SyncLocked();
    bool CommitLocked();
    // After a write reached the file: the browser's copy, and whether the file is still ours
    // (false: it was removed, and what was just written did not reach the save).
    bool AfterCommitLocked();
    void RecoverRemovedFileLocked();
    struct FileId {
        unsigned long long device = 0, inode = 0;
        friend bool operator==(const FileId&, const FileId&) = default;
    };
    std::optional<FileId> ReadFileId() const;

    mutable std::mutex mutex_;
    bool deferred_ = false;
    bool batching_ = false;
    bool inTransaction_ = false;
    bool syncOwed_ = false;         // a deferral ended while batching: the next commit syncs
    std::optional<FileId> fileId_;  // of the file opened, to notice it being removed
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
};

}  // namespace Engine
