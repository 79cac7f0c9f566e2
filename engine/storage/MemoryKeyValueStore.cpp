/*
 * Keeps int, float and string values in one ordered map, where the variant's active type is the
 * value's kind. Getters look a key up and ask the variant for their own type, falling back to the
 * caller's default; setters replace whatever was there. Methods take mutex_ for their whole body
 * and return copies, so no reference into the map outlives the lock.
 */
#include "engine/storage/MemoryKeyValueStore.h"

#include <string>

#include "engine/storage/FloatText.h"

namespace Engine {

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when the key holds another kind, so a key last written by SetFloat answers
    // the default here instead of a converted number.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool MemoryKeyValueStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    // Replaces the whole variant, so the kind may change with the value: after SetString on the
    // same key, GetInt goes back to its default.
    values_.insert_or_assign(std::string(key), Value(value));
    return true;
}

bool MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Value(value));
    return true;
}

bool MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    return true;
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool MemoryKeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A key that is absent counts as deleted, so the answer is true either way.
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryKeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    return true;
}

std::vector<KeyValueStore::Entry> MemoryKeyValueStore::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    // The map iterates in key order, which gives the ordering that the interface promises for this
    // list.
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            entries.push_back({key, std::string(KIND_INT), std::to_string(*i)});
        } else if (const float* f = std::get_if<float>(&value)) {
            entries.push_back({key, std::string(KIND_FLOAT), FloatText::Shortest(*f)});
        } else {
            // Only the string alternative is left at this point, so std::get cannot throw.
            entries.push_back({key, std::string(KIND_STRING), std::get<std::string>(value)});
        }
    }
    return entries;
}

}  // namespace Engine
