/*
 * Runs the same expectations against the preferences facade on a memory store, an SQLite store and
 * an SQLite store closed and opened again. A test opens the backing, writes through the static
 * PlayerPrefs calls, lets Settle swap in the reopened store where that is asked for, and then
 * reads. A value that lives on in memory but changes on its way through the file therefore fails
 * under one backing and passes under the others. The last test uses no fixture and checks the
 * facade with no store configured.
 */
#include "platform/prefs/playerprefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/prefs/memoryprefsstore.h"
#include "platform/prefs/sqliteprefsstore.h"
#include "prefsfolder.h"

namespace engine {
namespace {

// The same facade over each store, and over the database after it was reopened.
enum class Backing { Memory, Sqlite, SqliteReopened };

class PlayerPrefsKinds : public testing::PrefsFolder, public ::testing::WithParamInterface<Backing> {
 protected:
  // ASSERT_TRUE leaves Open and not the test that called it, so after a failed open the test goes
  // on and fails at its reads. The folder lasts for the whole test, so a second Open finds the
  // rows of the first.
  void Open() {
    if (GetParam() == Backing::Memory) PlayerPrefs::UseStore(std::make_shared<MemoryPrefsStore>());
    else ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir_));
  }
  // What a later run would read.
  void Settle() {
    // The old store is let go before the file is opened again, so reads cannot be answered from
    // its memory. No test saves right before Settle, so the expectations also require that letting
    // a store go writes its pending changes.
    if (GetParam() != Backing::SqliteReopened) return;
    PlayerPrefs::UseStore(nullptr);
    ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir_));
  }
};

struct KindCase {
  const char* name;
  std::function<void()> write;  // null: the key is never written
  // Presence is separate from readability: a stored "abc" is there, yet GetInt answers its default
  // of 7.
  bool has;
  int asInt;  // each read passes a default of 7, 7.5f or "d"
  float asFloat;
  const char* asString;
};

// GetInt crosses kinds when the stored value is a whole number in the int range: 4.0f reads as 4
// and "-12" as -12, while " 12" and "12abc" give 7. GetFloat and GetString do not cross: a stored
// int 42 reads as 7.5f and "d". A later write replaces the kind along with the value.
TEST_P(PlayerPrefsKinds, ReadsOfAnotherKindGiveTheDefaultButWholeNumbersAreNumbers) {
  // Floats lie 128 apart just below 2^31 and 256 apart just above it. So 2147483520 is the largest
  // float that still fits an int, and -2147483904 is the first one below INT_MIN.
  const KindCase cases[] = {
      {"missing", nullptr, false, 7, 7.5f, "d"},
      {"int", [] { PlayerPrefs::SetInt("k", 42); }, true, 42, 7.5f, "d"},
      {"float", [] { PlayerPrefs::SetFloat("k", 2.25f); }, true, 7, 2.25f, "d"},
      {"string", [] { PlayerPrefs::SetString("k", "abc"); }, true, 7, 7.5f, "abc"},
      {"empty string", [] { PlayerPrefs::SetString("k", ""); }, true, 7, 7.5f, ""},
      {"whole-number string", [] { PlayerPrefs::SetString("k", "-12"); }, true, -12, 7.5f, "-12"},
      {"padded number", [] { PlayerPrefs::SetString("k", " 12"); }, true, 7, 7.5f, " 12"},
      {"number and text", [] { PlayerPrefs::SetString("k", "12abc"); }, true, 7, 7.5f, "12abc"},
      {"beyond int", [] { PlayerPrefs::SetString("k", "2147483648"); }, true, 7, 7.5f, "2147483648"},
      {"int zero", [] { PlayerPrefs::SetInt("k", 0); }, true, 0, 7.5f, "d"},
      {"int then string", [] { PlayerPrefs::SetInt("k", 1); PlayerPrefs::SetString("k", "s"); }, true, 7, 7.5f, "s"},
      {"string then float", [] { PlayerPrefs::SetString("k", "s"); PlayerPrefs::SetFloat("k", 1.0f); }, true, 1, 1.0f,
       "d"},
      {"whole float", [] { PlayerPrefs::SetFloat("k", 4.0f); }, true, 4, 4.0f, "d"},
      {"negative whole float", [] { PlayerPrefs::SetFloat("k", -3.0f); }, true, -3, -3.0f, "d"},
      {"float beyond int", [] { PlayerPrefs::SetFloat("k", 3e9f); }, true, 7, 3e9f, "d"},
      {"infinite float", [] { PlayerPrefs::SetFloat("k", INFINITY); }, true, 7, INFINITY, "d"},
      {"minus infinite float", [] { PlayerPrefs::SetFloat("k", -INFINITY); }, true, 7, -INFINITY, "d"},
      {"not-a-number float", [] { PlayerPrefs::SetFloat("k", NAN); }, true, 7, NAN, "d"},
      // The ends of the int range: 2^31 is one past the top, -2^31 the bottom itself.
      {"float at 2^31", [] { PlayerPrefs::SetFloat("k", 2147483648.0f); }, true, 7, 2147483648.0f, "d"},
      {"float just under 2^31", [] { PlayerPrefs::SetFloat("k", 2147483520.0f); }, true, 2147483520, 2147483520.0f,
       "d"},
      {"float at -2^31", [] { PlayerPrefs::SetFloat("k", -2147483648.0f); }, true, INT_MIN, -2147483648.0f, "d"},
      {"float just past -2^31", [] { PlayerPrefs::SetFloat("k", -2147483904.0f); }, true, 7, -2147483904.0f, "d"},
      {"deleted", [] { PlayerPrefs::SetInt("k", 1); PlayerPrefs::DeleteKey("k"); }, false, 7, 7.5f, "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    // The SQLite backings reuse one folder for all cases, so the key of the previous case has to
    // go first; otherwise "missing" could find an old value.
    PlayerPrefs::DeleteAll();
    if (c.write) c.write();
    Settle();
    EXPECT_EQ(PlayerPrefs::HasKey("k"), c.has);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), c.asInt);
    // NaN is unequal to itself, so EXPECT_EQ would fail on a correct result. The other floats are
    // compared exactly, without a tolerance.
    if (std::isnan(c.asFloat)) EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("k", 7.5f)));
    else EXPECT_EQ(PlayerPrefs::GetFloat("k", 7.5f), c.asFloat);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), c.asString);
  }
}

// A sum that leaves the int range is held at its end and does not wrap: INT_MAX - 10 plus 1000
// gives INT_MAX, and INT_MIN + 1 minus 5 gives INT_MIN. A missing key counts as 0, and a stored
// 4.0f counts as 4, so adding 1 gives 5.
TEST_P(PlayerPrefsKinds, AddingToACountStopsAtTheEndsOfTheRange) {
  const struct {
    const char* name;
    std::function<void()> write;  // null: no key yet
    long long amount;
    int stored;
  } cases[] = {
      {"no key", nullptr, 3, 3},
      {"plain", [] { PlayerPrefs::SetInt("n", 5); }, -2, 3},
      {"at the top", [] { PlayerPrefs::SetInt("n", INT_MAX); }, 1, INT_MAX},
      {"past the top", [] { PlayerPrefs::SetInt("n", INT_MAX - 10); }, 1000, INT_MAX},
      {"past the bottom", [] { PlayerPrefs::SetInt("n", INT_MIN + 1); }, -5, INT_MIN},
      {"a whole float", [] { PlayerPrefs::SetFloat("n", 4.0f); }, 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    PlayerPrefs::DeleteAll();
    if (c.write) c.write();
    // The returned total and the stored one are checked separately, the second after Settle, so a
    // clamped return with an unclamped write would show.
    EXPECT_EQ(PlayerPrefs::AddInt("n", c.amount), c.stored);
    Settle();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), c.stored);
  }
}

TEST_P(PlayerPrefsKinds, DefaultsWithoutArgument) {
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("none"), "");
}

TEST_P(PlayerPrefsKinds, EdgeValuesKeepTheirExactValue) {
  Open();
  // The length is passed because a plain C string would end at the NUL and leave "nul". The ten
  // bytes are 3 + 1 + 6.
  const std::string binary("nul\0inside", 10);
  // This key contains a quote and SQL text. It reads back unchanged only if the store treats a key
  // as data and not as part of a statement.
  const std::string hostileKey = "x'); DROP TABLE prefs; --";
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  PlayerPrefs::SetFloat("negzero", -0.0f);
  PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
  PlayerPrefs::SetString("utf8", "h\xc3\xa9llo \xe2\x9c\x93");
  PlayerPrefs::SetString("binary", binary);
  PlayerPrefs::SetString(hostileKey, "safe");
  // A four-byte key with a NUL inside. If it were cut there it would be stored as "k", which the
  // HasKey check below rules out.
  PlayerPrefs::SetInt(std::string("k\0ey", 4), 5);
  Settle();

  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // -0.0f compares equal to 0.0f, so the sign bit is tested. The default of 1.0f has a clear sign
  // bit, so a lost key fails as well.
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(PlayerPrefs::GetString("utf8"), "h\xc3\xa9llo \xe2\x9c\x93");
  EXPECT_EQ(PlayerPrefs::GetString("binary"), binary);
  EXPECT_EQ(PlayerPrefs::GetString(hostileKey), "safe");
  EXPECT_EQ(PlayerPrefs::GetInt(std::string("k\0ey", 4)), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  // Eleven distinct keys were written above, so a merged, lost or extra key changes the count.
  EXPECT_EQ(PlayerPrefs::Store()->All().size(), 11u);
}

// Save puts the old keys in the file first, so DeleteAll has to remove committed rows. The write
// after it must survive, which means the pending delete may not be applied after the newer key.
TEST_P(PlayerPrefsKinds, DeleteAllThenWriteKeepsOnlyTheNewKeys) {
  Open();
  PlayerPrefs::SetInt("old", 1);
  PlayerPrefs::SetInt("kept?", 2);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString("new", "n");
  Settle();
  const std::vector<PrefEntry> expected = {{"new", "string", "n"}};
  EXPECT_EQ(PlayerPrefs::Store()->All(), expected);
}

// Entries come back in key order whatever the order of the writes. The text of a float is short:
// 0.1f is listed as "0.1", not with the further digits of its exact binary value.
TEST_P(PlayerPrefsKinds, ListingIsSortedWithKindAndText) {
  Open();
  PlayerPrefs::SetString("zeta", "last");
  PlayerPrefs::SetFloat("beta", 2.5f);
  PlayerPrefs::SetInt("alpha", -3);
  PlayerPrefs::SetFloat("gamma", 0.1f);
  Settle();
  const std::vector<PrefEntry> expected = {
      {"alpha", "int", "-3"}, {"beta", "float", "2.5"}, {"gamma", "float", "0.1"}, {"zeta", "string", "last"}};
  EXPECT_EQ(PlayerPrefs::Store()->All(), expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsKinds,
                         ::testing::Values(Backing::Memory, Backing::Sqlite, Backing::SqliteReopened),
                         [](const auto& info) {
                           // The returned text becomes the end of the test's name in place of an
                           // index, and PrefsFolder builds its folder name from that, so each
                           // backing gets its own folder.
                           switch (info.param) {
                             case Backing::Memory: return "Memory";
                             case Backing::Sqlite: return "Sqlite";
                             case Backing::SqliteReopened: return "SqliteReopened";
                           }
                           return "Unknown";
                         });

// Passing a null store gives a new, empty in-memory store, as the last check shows: "a" is gone
// after the second call. The first call drops whatever an earlier test in the same process left,
// and the second keeps this test's key from the next one.
TEST(PlayerPrefsDefault, AnInMemoryStoreServesWithoutConfiguration) {
  PlayerPrefs::UseStore(nullptr);
  PlayerPrefs::SetInt("a", 3);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
  EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(PlayerPrefs::Store().get()), nullptr);
  PlayerPrefs::UseStore(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

}  // namespace
}  // namespace engine
