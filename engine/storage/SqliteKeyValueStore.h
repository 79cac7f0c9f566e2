#pragma once
// The KeyValueStore on disk: one SQLite file, DATA_DIR/prefs.sqlite3, with the single table
// prefs(key, kind, value). WAL journal with synchronous=FULL, so a setter that returns true has
// reached the disk. A file that is not a store (not a database, damaged, another schema) is moved
// aside under a timestamped name and a fresh store is used; if no file can be opened at all, the
// store keeps its values in memory for this run and says so in the log.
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
    bool Run(sqlite3_stmt* statement, const char* what, std::string_view key) const;

    std::filesystem::path file_;
    bool persistent_ = false;
    mutable std::atomic<bool> writeFailed_{false};
    std::optional<std::filesystem::path> movedAside_;

    bool SyncLocked();

    mutable std::mutex mutex_;
    bool deferred_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
};

}  // namespace Engine
