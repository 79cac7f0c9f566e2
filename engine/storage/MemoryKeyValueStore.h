/*
 * Declares the store whose values live in a mutex-guarded map and vanish with the object. Its
 * setters and deletes have no failure path, and it leaves the deferral and sync calls at the
 * interface's defaults.
 */
#pragma once
// A KeyValueStore held in memory, for tests and for running without a writable data directory.
#include <map>
#include <mutex>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace Engine {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;

    std::vector<Entry> Entries() const override;

private:
    using Value = std::variant<int, float, std::string>;
    // Mutable because the const readers must lock it too.
    mutable std::mutex mutex_;
    // The transparent comparator lets find take a string_view directly, without building a
    // std::string for each lookup.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Engine
