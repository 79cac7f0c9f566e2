#pragma once
// The persistent key-value store the game keeps the player's data in: ints, floats and strings
// under text keys. A read of a missing key, or of a key that holds another kind, answers the
// caller's default. Every setter has written its value durably when it returns true, unless the
// writes are batched (SetBatching): then when the batch is committed.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class KeyValueStore {
public:
    // One stored value, for listing the store (`--dump-prefs`). `kind` is "int", "float" or
    // "string"; `value` is its text (floats in their shortest round-trip form).
    struct Entry {
        std::string key;
        std::string kind;
        std::string value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr std::string_view KIND_INT = "int";
    static constexpr std::string_view KIND_FLOAT = "float";
    static constexpr std::string_view KIND_STRING = "string";

    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    // False (with a log line) when the value could not be stored; the old value is kept then.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;

    // While deferred, a setter that returns true has reached the operating system, so it survives
    // the program being killed, but not yet the disk, so a power cut may take it back. Sync()
    // puts everything written so far on the disk; ending the deferral syncs. A store without the
    // distinction ignores both.
    virtual void SetSyncDeferred(bool /*deferred*/) {}
    virtual bool Sync() { return true; }

    // While batching, the writes of one moment share one transaction: a setter that returns true
    // has its value in it (reads see it at once), and CommitWrites() puts everything written since
    // the last commit on the disk together, with one sync instead of one per write. The running
    // game batches and commits at the end of every frame, so what a frame wrote is durable when
    // the frame is over. Ending the batching commits. A store without the distinction ignores both.
    virtual void SetBatching(bool /*batching*/) {}
    virtual bool CommitWrites() { return true; }

    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Every entry, ordered by key.
    virtual std::vector<Entry> Entries() const = 0;

    // True once a store meant to keep its values on disk has failed to: its file could not be
    // opened (values live in memory for this run) or a write did not reach it. A store that only
    // ever lives in memory has nothing to fail.
    virtual bool SaveFailed() const { return false; }
};

}  // namespace Engine
