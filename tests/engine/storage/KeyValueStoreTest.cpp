// Behaviour every KeyValueStore shares, run against the SQLite store and the in-memory one.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/TempDir.h"

using Engine::KeyValueStore;

namespace {

// Gives the raw bit pattern, so that -0.0f and 0.0f, which compare equal with ==, count as
// different.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

struct MemoryMaker {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<Engine::MemoryKeyValueStore>(); }
};
struct SqliteMaker {
    TempDir dir;
    std::unique_ptr<KeyValueStore> Make() {
        return std::make_unique<Engine::SqliteKeyValueStore>(
            Engine::SqliteKeyValueStore::InDirectory(dir.path()));
    }
};

template <typename Maker>
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Declared before store, so it is built first and destroyed last: the SQLite store closes its
    // file before the maker's TempDir deletes the directory.
    Maker maker;
    std::unique_ptr<KeyValueStore> store = maker.Make();
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(KeyValueStoreTest, Makers);

TYPED_TEST(KeyValueStoreTest, MissingAndOtherKindKeysAnswerTheCallersDefault) {
    KeyValueStore& s = *this->store;
    EXPECT_EQ(-1, s.GetInt("DataEquipSkinBoy", -1));
    EXPECT_EQ(2.5f, s.GetFloat("revenueAdbanner", 2.5f));
    EXPECT_EQ("1/1/1 12:00:00 AM", s.GetString("Next_Day_Login", "1/1/1 12:00:00 AM"));
    EXPECT_FALSE(s.HasKey("GOLD"));

    ASSERT_TRUE(s.SetInt("i", 7));
    ASSERT_TRUE(s.SetFloat("f", 1.5f));
    ASSERT_TRUE(s.SetString("s", "12"));
    EXPECT_EQ(-3, s.GetInt("f", -3));
    EXPECT_EQ(-3, s.GetInt("s", -3));  // a text of digits is still not an int
    EXPECT_EQ(9.0f, s.GetFloat("i", 9.0f));
    EXPECT_EQ(9.0f, s.GetFloat("s", 9.0f));
    EXPECT_EQ("d", s.GetString("i", "d"));
    EXPECT_EQ("d", s.GetString("f", "d"));

    // Writing another kind under a key replaces it.
    ASSERT_TRUE(s.SetString("i", "now text"));
    // The old 7 must be gone. With no default passed, the getter answers 0 for a key that holds
    // text.
    EXPECT_EQ(0, s.GetInt("i"));
    EXPECT_EQ("now text", s.GetString("i"));
}

TYPED_TEST(KeyValueStoreTest, ValuesReadBackExactly) {
    KeyValueStore& s = *this->store;
    for (int v : {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        ASSERT_TRUE(s.SetInt("GOLD", v));
        // 42 is not among the stored values, so a lost write cannot pass as a successful read.
        EXPECT_EQ(v, s.GetInt("GOLD", 42));
    }
    for (float v : {0.1f, -0.0f, 1e-45f, 3.4028235e38f, 123456.79f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
        ASSERT_TRUE(s.SetFloat("revenueAdinterstitial", v));
        // A plain float comparison would accept 0.0f for -0.0f. The list also holds the smallest
        // denormal and the largest finite float, where a detour through rounded text would show.
        EXPECT_EQ(Bits(v), Bits(s.GetFloat("revenueAdinterstitial", 42.0f))) << v;
    }
    // NaN never equals itself, hence isnan. SQLite turns a bound NaN into NULL, so a store on top
    // of it needs its own way to tell this value from a missing one.
    ASSERT_TRUE(s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1.0f)));

    // The explicit length 10 keeps the embedded NUL; built from the bare literal, the string would
    // end at "nul".
    const std::string texts[] = {"", "{\"IsOwned\":true}", std::string("nul\0inside", 10), "naïve ☃ ✓",
                                 "it's \"quoted\"; DROP TABLE prefs; --"};
    for (const std::string& v : texts) {
        ASSERT_TRUE(s.SetString("Data_song_Tutorial", v));
        EXPECT_EQ(v, s.GetString("Data_song_Tutorial", "default"));
    }
    // An empty stored text is a value, not a missing key.
    ASSERT_TRUE(s.SetString("empty", ""));
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ("", s.GetString("empty", "default"));
}

TYPED_TEST(KeyValueStoreTest, KeysAreTakenLiterally) {
    KeyValueStore& s = *this->store;
    // Neighbours that a loose lookup would merge: % and _ are LIKE wildcards, Key and key differ
    // in case alone, and "k\0x" shrinks to "k" if cut at its NUL.
    const std::string keys[] = {"' OR '1'='1", "%", "_", "Key", "key", "a\"b", std::string("k\0x", 3), "k"};
    // All keys are written before any is read, so a collision shows as a wrong index: if Key (3)
    // and key (4) shared a row, reading Key would give 4.
    for (size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(s.SetInt(keys[i], int(i)));
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(int(i), s.GetInt(keys[i], -1)) << i;
    // Would be found if the stored "%" acted as a pattern.
    EXPECT_FALSE(s.HasKey("anything"));
    ASSERT_TRUE(s.DeleteKey("%"));
    EXPECT_FALSE(s.HasKey("%"));
    EXPECT_TRUE(s.HasKey("_"));
    EXPECT_EQ(std::size(keys) - 1, s.Entries().size());
}

TYPED_TEST(KeyValueStoreTest, DeleteAndListEntries) {
    KeyValueStore& s = *this->store;
    ASSERT_TRUE(s.SetString("b", "text"));
    ASSERT_TRUE(s.SetInt("a", -5));
    ASSERT_TRUE(s.SetFloat("c", 0.1f));
    // Written as b, a, c but listed in key order. The float appears as the short text 0.1, not as
    // the digits of its widened double.
    EXPECT_EQ((std::vector<KeyValueStore::Entry>{
                  {"a", "int", "-5"}, {"b", "string", "text"}, {"c", "float", "0.1"}}),
              s.Entries());

    EXPECT_TRUE(s.DeleteKey("a"));
    // Deleting an absent key counts as success, since the key is gone either way.
    EXPECT_TRUE(s.DeleteKey("never there"));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(3, s.GetInt("a", 3));
    EXPECT_TRUE(s.HasKey("b"));

    EXPECT_TRUE(s.DeleteAll());
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_FALSE(s.HasKey("b"));
    ASSERT_TRUE(s.SetInt("a", 1));  // still usable afterwards
    EXPECT_EQ(1, s.GetInt("a"));
}

}  // namespace
