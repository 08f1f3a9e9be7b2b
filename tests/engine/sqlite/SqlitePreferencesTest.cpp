/*
 * Runs the preferences store against real files in a temporary folder of each test's own. Many
 * tests write through one store object, let its scope end and open a second on the same path, so
 * that what the second returns must have come from the file. The raw helpers go round the store to
 * plant files it has to reject or rescue. A log capture is created before the store is opened,
 * because the messages about a bad file are logged during opening.
 */
#include "engine/sqlite/SqlitePreferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "tests/engine/sqlite/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, since the iterator is then at its end from
// the start.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// store opens it.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Uses a connection of its own and closes it before returning, so no lock of its own is left to
// disturb the store opened next. SQLite allocates the error text, which is why sqlite3_free
// releases it; null is fine there.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

class SqlitePreferencesTest : public ::testing::Test {
protected:
    TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path file_ = dir_.path() / "prefs.db";
};

// A key holds one value of one kind. Reading it as another kind gives the caller's default rather
// than a conversion, and a write of another kind takes the old value's place.
TEST_F(SqlitePreferencesTest, KindsAreKeptApartAndAWriteOfAnotherKindReplaces) {
    eng::SqlitePreferences prefs(file_);
    ASSERT_TRUE(prefs.IsPersistent());

    prefs.SetInt("Tip", 10);
    prefs.SetFloat("BestTime3", 41.37f);
    prefs.SetString("EveryDay", "2026-12-22");

    EXPECT_EQ(prefs.GetInt("Tip"), 10);
    EXPECT_EQ(prefs.GetFloat("Tip", -1.f), -1.f);
    EXPECT_EQ(prefs.GetString("Tip", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("BestTime3"), 41.37f);  // exact: a float survives the double column
    EXPECT_EQ(prefs.GetInt("BestTime3", -1), -1);
    EXPECT_EQ(prefs.GetString("EveryDay"), "2026-12-22");
    EXPECT_EQ(prefs.GetInt("EveryDay", 7), 7);

    // "EveryDay" the string and "EveryDay1" the int are distinct keys.
    prefs.SetInt("EveryDay1", 1);
    EXPECT_EQ(prefs.GetString("EveryDay"), "2026-12-22");

    // An empty string is a stored value, not a missing one: the key exists and the default "x" is
    // not used.
    prefs.SetString("Tip", "");
    EXPECT_TRUE(prefs.HasKey("Tip"));
    EXPECT_EQ(prefs.GetInt("Tip", -5), -5);
    EXPECT_EQ(prefs.GetString("Tip", "x"), "");

    EXPECT_FALSE(prefs.HasKey("Launched"));
    EXPECT_EQ(prefs.GetInt("Launched"), 0);
    EXPECT_EQ(prefs.GetFloat("Launched"), 0.f);
    EXPECT_EQ(prefs.GetString("Launched"), "");
}

// A batch ends with its C++ scope, so the braces here decide when things are committed. Leaving
// normally commits; leaving through an exception drops the batch's writes.
TEST_F(SqlitePreferencesTest, ABatchLandsWholeAtItsEndOrNotAtAll) {
    {
        eng::SqlitePreferences prefs(file_);
        {
            eng::Preferences::Batch outer(prefs);
            prefs.SetInt("Tip", 10);
            {
                eng::Preferences::Batch inner(prefs);  // nested: the outer one decides
                prefs.SetString("EDLevel1", "4-117");
            }
            EXPECT_EQ(prefs.GetInt("Tip"), 10);   // seen at once by the writer
            // Opened after the inner batch has ended but while the outer one is still open, so it
            // also shows that the end of a nested batch commits nothing.
            eng::SqlitePreferences other(file_);  // another connection: nothing committed yet
            EXPECT_FALSE(other.HasKey("Tip"));
            EXPECT_FALSE(other.HasKey("EDLevel1"));
        }
        eng::LogCapture log;
        try {
            eng::Preferences::Batch abandoned(prefs);
            prefs.SetInt("Launched", 1);
            throw std::runtime_error("set-up failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(log.Contains("abandoned"));
        // Asked of the same store object that made the write, so the value must be gone from its
        // own view and not only from the file.
        EXPECT_FALSE(prefs.HasKey("Launched"));
        prefs.SetInt("Voice", 1);  // single writes work again after the batch
    }
    eng::SqlitePreferences prefs(file_);
    EXPECT_EQ(prefs.GetInt("Tip"), 10);
    EXPECT_EQ(prefs.GetString("EDLevel1"), "4-117");
    EXPECT_FALSE(prefs.HasKey("Launched"));
    EXPECT_EQ(prefs.GetInt("Voice"), 1);
}

TEST_F(SqlitePreferencesTest, KeysAndValuesAreDataNotSql) {
    eng::SqlitePreferences prefs(file_);
    // Pasted into SQL text, the quote would end the literal and the rest would run as a statement.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    // The length is given because of the zero byte at index 1, where a plain C string would end.
    // The bytes 0xFF and 0xFE never occur in UTF-8, so the value must come back as raw bytes.
    const std::string bytes("a\0b\xff\xfe 汉字 \"'", 13);
    prefs.SetString(hostileKey, bytes);
    prefs.SetInt("after", 3);

    EXPECT_EQ(prefs.GetString(hostileKey), bytes);
    EXPECT_EQ(prefs.GetInt("after"), 3);
    EXPECT_FALSE(prefs.HasKey("x"));
    EXPECT_EQ(prefs.IntegrityCheck(), "ok");
}

TEST_F(SqlitePreferencesTest, ReopeningSeesEveryWrite) {
    {
        eng::SqlitePreferences prefs(file_);
        for (int i = 0; i < 300; ++i) prefs.SetInt("1-1-" + std::to_string(i), i % 4);
        prefs.SetFloat("DilyChallenge+3", 240.f);
        prefs.SetFloat("inf", INFINITY);
        // SQLite turns a NaN bound as a double into NULL, which makes this the float most easily
        // lost on the way to the file.
        prefs.SetFloat("nan", NAN);
        prefs.SetString("EDLevel1", "4-117");
        prefs.SetInt("1-1-5", 3);  // overwritten
        prefs.SetInt("min", INT32_MIN);
    }
    eng::SqlitePreferences prefs(file_);
    ASSERT_TRUE(prefs.IsPersistent());
    // Key 5 was first written as 5 % 4 = 1 and then overwritten with 3, so the later write must
    // win after reopening.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(prefs.GetInt("1-1-" + std::to_string(i), -1), i == 5 ? 3 : i % 4);
    EXPECT_EQ(prefs.GetFloat("DilyChallenge+3"), 240.f);
    EXPECT_EQ(prefs.GetFloat("inf"), INFINITY);
    // NaN is unequal to itself, so an equality check would fail even on the right value.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetString("EDLevel1"), "4-117");
    EXPECT_EQ(prefs.GetInt("min"), INT32_MIN);
    EXPECT_TRUE(prefs.MovedAside().empty());
}

// Files that cannot serve as the store. Each is moved aside byte for byte and a
// fresh store takes over and persists.
struct BadFile {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* label;
    void (*make)(const fs::path& file);
};

void MakeText(const fs::path& f) {
    WriteBytes(f, "{\"Tip\": 10}\nnot a database at all\n");
}
void MakeGarbageHeader(const fs::path& f) {
    std::string bytes(8192, '\x5a');
    // The length 16 keeps the closing zero byte, which belongs to the magic. A check of the magic
    // alone would accept this file.
    bytes.replace(0, 16, std::string("SQLite format 3\0", 16));  // right magic, nonsense after it
    WriteBytes(f, bytes);
}
// A sound SQLite database whose prefs table has other columns, so neither the header nor an
// integrity check gives it away; only the table's shape does.
void MakeForeignSchema(const fs::path& f) {
    RawExec(f, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);");
}
// The inner scope closes the store before its bytes are read. The values alone take 2000 * 200 =
// 400,000 bytes, so keeping a third leaves the header in place but cuts off many pages.
void MakeTruncated(const fs::path& f) {
    {
        eng::SqlitePreferences prefs(f);
        for (int i = 0; i < 2000; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(f);
    WriteBytes(f, bytes.substr(0, bytes.size() / 3));
}

class SqlitePreferencesBadFileTest : public SqlitePreferencesTest,
                                     public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqlitePreferencesBadFileTest, IsMovedAsideAndAFreshStoreTakesOver) {
    GetParam().make(file_);
    // Read before the store opens, because opening moves the file away from this path.
    const std::string original = ReadBytes(file_);
    eng::LogCapture log;
    fs::path aside;
    {
        eng::SqlitePreferences prefs(file_);
        ASSERT_TRUE(prefs.IsPersistent());
        aside = prefs.MovedAside();
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(aside.filename().string().find("prefs.db.damaged-"), std::string::npos);
        EXPECT_EQ(prefs.IntegrityCheck(), "ok");
        prefs.SetInt("Launched", 1);
    }
    EXPECT_TRUE(log.Contains("is damaged or not a preferences store"));
    EXPECT_TRUE(log.Contains(aside.string()));
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the binary content
    // of both files.
    EXPECT_TRUE(ReadBytes(aside) == original) << "the moved file differs from the damaged one";

    // The second launch must find an ordinary store: nothing more to move, and the write made
    // after the rescue still there.
    eng::SqlitePreferences again(file_);
    EXPECT_TRUE(again.MovedAside().empty());
    EXPECT_EQ(again.GetInt("Launched"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferencesBadFileTest,
                         ::testing::Values(BadFile{"text", MakeText},
                                           BadFile{"garbage_header", MakeGarbageHeader},
                                           BadFile{"foreign_schema", MakeForeignSchema},
                                           BadFile{"truncated", MakeTruncated}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SqlitePreferencesTest, ReadableKeysOfADamagedFileAreRecovered) {
    {
        eng::SqlitePreferences prefs(file_);
        prefs.SetInt("1-1-1", 3);
        prefs.SetFloat("BestTime2", 12.5f);
        prefs.SetString("EDLevel2", "3-20");
    }
    // Fill an unrelated table so its pages sit at the end of the file, then wreck them.
    RawExec(file_,
            "PRAGMA journal_mode=DELETE; CREATE TABLE junk(v);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
            " INSERT INTO junk SELECT randomblob(300) FROM n;");
    // The rows of junk hold 400 * 300 = 120,000 bytes, far more than the 3 * 4096 = 12,288 wrecked
    // here, so the damage stays off the pages of the preferences. The switch to the DELETE journal
    // put all content in the main file, so no write-ahead log can supply intact copies.
    std::string bytes = ReadBytes(file_);
    for (size_t i = bytes.size() - 3 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file_, bytes);

    eng::LogCapture log;
    eng::SqlitePreferences prefs(file_);
    ASSERT_FALSE(prefs.MovedAside().empty());
    EXPECT_TRUE(log.Contains("recovered 3 keys"));
    EXPECT_EQ(prefs.GetInt("1-1-1"), 3);
    EXPECT_EQ(prefs.GetFloat("BestTime2"), 12.5f);
    EXPECT_EQ(prefs.GetString("EDLevel2"), "3-20");
    EXPECT_EQ(prefs.IntegrityCheck(), "ok");
}

// SQLite itself takes a file of zero bytes as a new, empty database.
TEST_F(SqlitePreferencesTest, EmptyFileIsAFreshStoreNotDamage) {
    WriteBytes(file_, "");
    eng::SqlitePreferences prefs(file_);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_TRUE(prefs.MovedAside().empty());
}

TEST_F(SqlitePreferencesTest, PathThatCannotBeOpenedFallsBackToMemoryAndMovesNothing) {
    fs::path folder = dir_.path() / "taken";
    // The folder inside makes it possible to tell afterwards that the path was neither moved nor
    // emptied.
    fs::create_directories(folder / "inside");
    eng::LogCapture log;
    eng::SqlitePreferences prefs(folder);  // a folder, not a file
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(log.Contains("kept in memory only"));
    EXPECT_TRUE(fs::is_directory(folder / "inside"));

    prefs.SetInt("Tip", 4);  // the run still works
    EXPECT_EQ(prefs.GetInt("Tip"), 4);
}

}  // namespace
