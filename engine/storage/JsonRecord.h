#pragma once
// Saved records as JSON text: one object whose member names equal the field names, in declaration
// order, no indentation. Reading keeps the record's own default for a member that is missing or
// has the wrong type, and a text that does not parse counts as absent. Declare a record with
//
//     struct PlayerSongData { bool IsOwned = false; int ScoreEasy = 0; std::string SongID; };
//     KESTREL_RECORD(PlayerSongData, IsOwned, ScoreEasy, SongID)
//
// at namespace scope, in the record's own namespace. Members may be int, int64_t, float, double,
// bool, std::string, std::optional of those (null when empty), std::vector and
// std::map<std::string, ...> of those, and other records.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"
#include "engine/json/BoundedJson.h"
#include "engine/storage/RecordForEach.h"

namespace Engine::JsonRecord {

using Json = nlohmann::ordered_json;

namespace Detail {

template <typename T>
concept Record = requires(Json& out, const Json& in, const T& r, T& w) {
    KestrelRecordWrite(out, r);
    KestrelRecordRead(in, w);
};

// Writers. Declared first so that the templates below see every overload.
inline void Write(Json& j, int v) {
    j = v;
}
inline void Write(Json& j, int64_t v) {
    j = v;
}
inline void Write(Json& j, bool v) {
    j = v;
}
inline void Write(Json& j, double v) {
    j = v;
}
inline void Write(Json& j, const std::string& v) {
    j = v;
}
void Write(Json& j, float v);
template <typename T>
void Write(Json& j, const std::optional<T>& v);
template <typename T>
void Write(Json& j, const std::vector<T>& v);
template <typename T>
void Write(Json& j, const std::map<std::string, T, std::less<>>& v);
template <typename T>
void Write(Json& j, const std::map<std::string, T>& v);
template <Record T>
void Write(Json& j, const T& v);

// Readers answer false, leaving `out` alone, when the value has another type or does not fit.
bool Read(const Json& j, int& out);
bool Read(const Json& j, int64_t& out);
bool Read(const Json& j, bool& out);
bool Read(const Json& j, double& out);
bool Read(const Json& j, float& out);
bool Read(const Json& j, std::string& out);
template <typename T>
bool Read(const Json& j, std::optional<T>& out);
template <typename T>
bool Read(const Json& j, std::vector<T>& out);
template <typename T, typename Less>
bool Read(const Json& j, std::map<std::string, T, Less>& out);
template <Record T>
bool Read(const Json& j, T& out);

// The float's shortest text, held as the double that text names: the dump then prints the same
// digits (0.1f is written 0.1, not 0.10000000149011612).
inline void Write(Json& j, float v) {
    if (!std::isfinite(v)) {
        j = nullptr;  // JSON has no infinities or NaN
        return;
    }
    j = NumberText::ShortestFloatAsDouble(v);
}

template <typename T>
void Write(Json& j, const std::optional<T>& v) {
    if (v) {
        Write(j, *v);
    } else {
        j = nullptr;
    }
}

template <typename T>
void Write(Json& j, const std::vector<T>& v) {
    j = Json::array();
    for (const auto& element : v) {
        j.push_back(Json());
        if constexpr (std::is_same_v<T, bool>) {
            Write(j.back(), bool(element));  // std::vector<bool> hands out proxies
        } else {
            Write(j.back(), element);
        }
    }
}

template <typename T>
void Write(Json& j, const std::map<std::string, T, std::less<>>& v) {
    j = Json::object();
    for (const auto& [key, value] : v) Write(j[key], value);
}

template <typename T>
void Write(Json& j, const std::map<std::string, T>& v) {
    j = Json::object();
    for (const auto& [key, value] : v) Write(j[key], value);
}

template <Record T>
void Write(Json& j, const T& v) {
    j = Json::object();
    KestrelRecordWrite(j, v);
}

inline bool Read(const Json& j, int64_t& out) {
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return false;
        out = int64_t(u);
        return true;
    }
    if (!j.is_number_integer()) return false;
    out = j.get<int64_t>();
    return true;
}

inline bool Read(const Json& j, int& out) {
    int64_t wide = 0;
    if (!Read(j, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = int(wide);
    return true;
}

inline bool Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

inline bool Read(const Json& j, double& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

inline bool Read(const Json& j, float& out) {
    double d = 0;
    // Doubles below FLT_MAX plus half its step round to a finite float (the shortest text of
    // FLT_MAX itself, 3.4028235e+38, names a double just above it).
    const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    if (!Read(j, d) || std::fabs(d) >= limit) return false;
    out = float(d);
    return true;
}

inline bool Read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

template <typename T>
bool Read(const Json& j, std::optional<T>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    T value{};
    if (!Read(j, value)) return false;
    out = std::move(value);
    return true;
}

template <typename T>
bool Read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> values;
    values.reserve(j.size());
    for (const Json& element : j) {
        T value{};
        if (!Read(element, value)) return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

template <typename T, typename Less>
bool Read(const Json& j, std::map<std::string, T, Less>& out) {
    if (!j.is_object()) return false;
    std::map<std::string, T, Less> values;
    for (const auto& [key, element] : j.items()) {
        T value{};
        if (!Read(element, value)) return false;
        values.insert_or_assign(key, std::move(value));
    }
    out = std::move(values);
    return true;
}

template <Record T>
bool Read(const Json& j, T& out) {
    if (!j.is_object()) return false;
    KestrelRecordRead(j, out);
    return true;
}

template <typename T>
void WriteMember(Json& object, const char* name, const T& field) {
    Write(object[name], field);
}

// A missing member or one of the wrong type keeps the field as the constructor left it.
template <typename T>
void ReadMember(const Json& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end()) return;
    T value = field;
    if (Read(*it, value)) field = std::move(value);
}

}  // namespace Detail

// The record as one line of JSON. Strings that are not valid UTF-8 have their bad bytes replaced.
template <typename T>
std::string ToText(const T& value) {
    Json j;
    Detail::Write(j, value);
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads `text` over `base` (the record as its constructor makes it); nullopt when the text does
// not parse (too big or too deep counts) or is not a value of T's shape (for a record: not a
// JSON object).
template <typename T>
std::optional<T> FromText(std::string_view text, T base) {
    try {
        std::string error;
        std::optional<Json> j = BoundedJson::Parse<Json>(text, error);
        if (!j || !Detail::Read(*j, base)) return std::nullopt;
        return base;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

template <typename T>
std::optional<T> FromText(std::string_view text) {
    return FromText<T>(text, T{});
}

}  // namespace Engine::JsonRecord

#define KESTREL_RECORD_WRITE_MEMBER(field) \
    ::Engine::JsonRecord::Detail::WriteMember(kestrelJson, #field, kestrelRecord.field);
#define KESTREL_RECORD_READ_MEMBER(field) \
    ::Engine::JsonRecord::Detail::ReadMember(kestrelJson, #field, kestrelRecord.field);

// Declares the JSON form of a record: KESTREL_RECORD(Type, member1, member2, ...), written at
// namespace scope in Type's namespace. Also lets an ordered_json be assigned from the record.
#define KESTREL_RECORD(Type, ...)                                                                 \
    [[maybe_unused]] inline void KestrelRecordWrite(::Engine::JsonRecord::Json& kestrelJson,      \
                                                    const Type& kestrelRecord) {                  \
        KESTREL_RECORD_FOR_EACH(KESTREL_RECORD_WRITE_MEMBER, __VA_ARGS__)                         \
    }                                                                                             \
    [[maybe_unused]] inline void KestrelRecordRead(const ::Engine::JsonRecord::Json& kestrelJson, \
                                                   Type& kestrelRecord) {                         \
        KESTREL_RECORD_FOR_EACH(KESTREL_RECORD_READ_MEMBER, __VA_ARGS__)                          \
    }                                                                                             \
    [[maybe_unused]] inline void to_json(::Engine::JsonRecord::Json& j, const Type& r) {          \
        ::Engine::JsonRecord::Detail::Write(j, r);                                                \
    }                                                                                             \
    [[maybe_unused]] inline void from_json(const ::Engine::JsonRecord::Json& j, Type& r) {        \
        ::Engine::JsonRecord::Detail::Read(j, r);                                                 \
    }
