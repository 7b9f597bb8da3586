/*
 * Exercises the key-value store behind Prefs, which lives in prefs.sqlite3 in the current data
 * folder: typed values, batches, failures, damaged files and read-only use. Prefs is global, so
 * tests call Prefs::Close to make the next call open the file again, either to prove that values
 * reached it or before changing it from outside. Sql and raw sqlite3 handles play the part of
 * another program using the same file. A test that changes a global setting, such as the busy
 * timeout, the write hook or the data folder, puts it back before it ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/testing/Harness.h"
#include "tests/support/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs SQL on the database file through a connection of its own.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The message belongs to SQLite, so it is copied before being freed. The check waits until the
    // connection is closed, because a failed ASSERT returns from the function at once. It leaves
    // this helper only; the calling test goes on.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

class PrefsTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
};

TEST_F(PrefsTest, ValuesSurviveAReopenWithTheirTypes) {
    EXPECT_TRUE(Prefs::SetString("name", "Ana"));
    EXPECT_TRUE(Prefs::SetInt("audio", 1));
    EXPECT_TRUE(Prefs::SetFloat("volume", 0.1f));
    EXPECT_TRUE(Prefs::SetInt("audio", -7)) << "a second write replaces";
    // Without this the reads below could be answered by the connection that did the writing.
    Prefs::Close();

    EXPECT_TRUE(fs::exists(h.DataDir() / "prefs.sqlite3"));
    EXPECT_EQ(Prefs::GetString("name"), "Ana");
    EXPECT_EQ(Prefs::GetInt("audio"), -7);
    // Exact equality is meant: a float widened to SQLite's 8-byte REAL and narrowed again is the
    // same float, even for 0.1f.
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    // Absent keys and keys of another type give the default.
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
    // Nothing is converted between types: a string read as an int gives the default 5, not 0, and
    // the int -7 read as a float gives 2.5.
    EXPECT_EQ(Prefs::GetInt("name", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("audio", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("audio", "d"), "d");

    EXPECT_TRUE(Prefs::HasKey("name"));
    EXPECT_TRUE(Prefs::DeleteKey("name"));
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_TRUE(Prefs::HasKey("audio"));
    EXPECT_TRUE(Prefs::DeleteAll());
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("audio"));
    EXPECT_FALSE(Prefs::HasKey("volume"));
    // Asking for an absent key or for the wrong type is ordinary use and logs no error.
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, KeysAndValuesWithQuotesAndOddBytesStayApart) {
    // Each key would go wrong under some kind of careless handling: quoting, SQL text pasted into
    // a statement, C strings that end at a zero byte, or an assumption of valid UTF-8. The
    // explicit length 8 matters, since without it "nul\0byte" would be cut to "nul", which is the
    // key after it.
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "x'); DELETE FROM prefs; --",
        std::string("nul\0byte", 8),
        "nul",
        "\xff\xfe not utf-8",
        "",
        "%=%;%",
        "espa\xc3\xa7o",
    };
    // All keys are written before the first is read, so two keys taken for one would show as the
    // later one's value under the earlier.
    for (auto& k : keys) ASSERT_TRUE(Prefs::SetString(k, "value of " + k));
    Prefs::Close();
    for (auto& k : keys) EXPECT_EQ(Prefs::GetString(k), "value of " + k) << k;
    std::string binary("\0\x01\xff'\"", 5);
    ASSERT_TRUE(Prefs::SetString("binary", binary));
    EXPECT_EQ(Prefs::GetString("binary"), binary);
    // Deleting the longer key must leave "nul" alone, which a comparison that stops at the zero
    // byte would not.
    EXPECT_TRUE(Prefs::DeleteKey(std::string("nul\0byte", 8)));
    EXPECT_TRUE(Prefs::HasKey("nul"));
    EXPECT_FALSE(Prefs::HasKey(std::string("nul\0byte", 8)));
}

TEST_F(PrefsTest, AnAtomicBatchKeepsAllItsWritesOrNone) {
    Prefs::SetString("a", "old");
    // Atomic drops the batch and lets the exception through to its caller instead of turning it
    // into a false result.
    EXPECT_THROW(Prefs::Atomic([] {
                     Prefs::SetString("a", "new");
                     Prefs::SetInt("b", 2);
                     throw std::runtime_error("midway");
                 }),
                 std::runtime_error);
    EXPECT_EQ(Prefs::GetString("a"), "old");
    EXPECT_FALSE(Prefs::HasKey("b"));

    EXPECT_TRUE(Prefs::Atomic([] {
        Prefs::SetString("a", "new");
        Prefs::SetInt("b", 2);
        // Deleting a key that does not exist is no failure, so it does not spoil the batch.
        Prefs::DeleteKey("nothing");
    }));
    Prefs::Close();
    EXPECT_EQ(Prefs::GetString("a"), "new");
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    {
        // Leaving the scope without a Commit undoes the write, so b is still 2 afterwards.
        Prefs::Batch dropped;  // never committed
        Prefs::SetInt("b", 3);
    }
    EXPECT_EQ(Prefs::GetInt("b"), 2);
}

TEST_F(PrefsTest, ANestedBatchReachesTheDiskOnlyWithTheOuterOne) {
    {
        Prefs::Batch outer;
        Prefs::SetInt("x", 1);
        {
            Prefs::Batch inner;
            Prefs::SetInt("y", 2);
            // The inner commit reports success, yet its write still depends on the outer batch,
            // which is then dropped with both keys.
            EXPECT_TRUE(inner.Commit());
        }
        // outer is dropped
    }
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_FALSE(Prefs::HasKey("y"));

    // Here the lambda returns normally, but the dropped inner batch has marked the outer one as
    // failed. Atomic gives false and even x, written directly in the outer batch, is lost.
    EXPECT_FALSE(Prefs::Atomic([] {
        Prefs::SetInt("x", 1);
        {
            Prefs::Batch inner;
            Prefs::SetInt("y", 2);
        }  // an inner batch dropped fails the outer one
    }));
    EXPECT_FALSE(Prefs::HasKey("x"));
}

// A platform that flushes the data folder after each write that landed
// (the web) must hear of every one, and of none that was dropped or is still
// inside a batch.
TEST_F(PrefsTest, TheDurableWriteHookHearsEveryWriteThatLandedAndNoOther) {
    int landed = 0;
    Prefs::SetOnDurableWrite([&] { ++landed; });
    EXPECT_TRUE(Prefs::SetString("a", "1"));
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(Prefs::DeleteKey("a"));
    EXPECT_EQ(landed, 2);
    {
        Prefs::Batch outer;
        Prefs::SetInt("x", 1);
        {
            Prefs::Batch inner;
            Prefs::SetInt("y", 2);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(landed, 2) << "nothing has landed before the outer commit";
        // Two writes and two commits, but one landing: the count goes from 2 to 3 here and not at
        // the inner commit.
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(landed, 3) << "a batch lands once";
    {
        Prefs::Batch dropped;
        Prefs::SetInt("z", 3);
    }
    EXPECT_EQ(landed, 3) << "a dropped batch landed nothing";
    Prefs::SetReadOnly(true);
    EXPECT_FALSE(Prefs::SetInt("w", 4));
    Prefs::SetReadOnly(false);
    EXPECT_EQ(landed, 3) << "a refused write landed nothing";
    // The hook refers to a local of this test, while the store that holds it outlives the test, so
    // it has to be taken out. The write that follows still succeeds but is no longer counted.
    Prefs::SetOnDurableWrite(nullptr);
    EXPECT_TRUE(Prefs::SetInt("v", 5));
    EXPECT_EQ(landed, 3);
}

TEST_F(PrefsTest, AWriteThatFailsInsideABatchDropsTheWholeBatch) {
    // Also makes the store create its table, which the trigger needs in order to attach to it.
    Prefs::SetString("first", "kept");
    Prefs::Close();
    // Keys are stored as blobs, and in SQLite a blob never equals a text, so the trigger must cast
    // the name it compares with. It refuses this one key and lets others through.
    Sql(h.DataDir() / "prefs.sqlite3",
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = CAST('second' AS BLOB) "
        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");

    EXPECT_FALSE(Prefs::Atomic([] {
        Prefs::SetString("first", "changed");
        EXPECT_FALSE(Prefs::SetString("second", "x"));
        // A write made after the failed one is lost too, as HasKey shows further down.
        Prefs::SetString("third", "x");
    }));
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "disk says no"));
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "dropped"));
    Prefs::Close();
    EXPECT_EQ(Prefs::GetString("first"), "kept");
    EXPECT_FALSE(Prefs::HasKey("third"));
    // The trigger is still there, but it does not match this key.
    EXPECT_TRUE(Prefs::SetString("third", "x")) << "the store goes on after a failed batch";
}

// The database files moved aside (not their -wal and -shm companions).
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        auto name = e.path().filename().string();
        bool companion = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
        // A search from position 0 that must match at 0 is a test for the prefix.
        if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && !companion) out.push_back(e.path());
    }
    return out;
}

TEST_F(PrefsTest, ADamagedDatabaseIsMovedAsideLoggedAndStartedFresh) {
    fs::path file = h.DataDir() / "prefs.sqlite3";
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    } cases[] = {
        {"not a database",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(8192, 'G'); }},
        {"a page overwritten",
         [](const fs::path& f) {
             // Opening for both input and output keeps the existing content, so only the bytes
             // written here change.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             // Starts 8 bytes into the second page, at SQLite's default page size of 4096. The
             // file header in the first page stays intact, so the file still looks like a database
             // when it is opened.
             io.seekp(4096 + 8);  // inside the second page
             io << std::string(2048, '\x5a');
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        h.log().Clear();
        // 200 values of 100 bytes make at least 20,000 bytes, enough to fill several pages, so
        // there is a second page to damage.
        for (int n = 0; n < 200; ++n) Prefs::SetString("k" + std::to_string(n), std::string(100, 'v'));
        Prefs::Close();
        cases[i].apply(file);
        // Taken after the damage and before the store looks at the file, to compare with the copy
        // moved aside.
        std::string damaged = testing_support::ReadFile(file);

        // This first call after Close opens the file, finds the damage and starts a new store, so
        // the key is gone.
        EXPECT_FALSE(Prefs::HasKey("k1"));
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "is damaged"));
        EXPECT_TRUE(Prefs::SetString("k1", "fresh"));
        EXPECT_EQ(Prefs::GetString("k1"), "fresh");

        auto aside = MovedAside(h.DataDir());
        // Files from earlier rounds stay where they are, so round i finds i + 1 of them; a reused
        // name would leave fewer.
        ASSERT_EQ(aside.size(), i + 1) << "every damaged file gets a name of its own";
        // Takes the last name as the newest file, which relies on later names sorting after
        // earlier ones.
        std::sort(aside.begin(), aside.end());
        EXPECT_EQ(testing_support::ReadFile(aside.back()), damaged) << "the damaged file is kept as it was";
        Prefs::DeleteAll();
    }
}

// A prefs table that is not the store's would never take a write (or not
// every one): it is kept aside like damage, and a fresh store starts.
TEST_F(PrefsTest, ATableWithOtherColumnsIsMovedAsideLikeDamage) {
    fs::path file = h.DataDir() / "prefs.sqlite3";
    // In turn: a value column with another name, a key that is TEXT and not a primary key, and an
    // extra column that must not be null and that a write of just key and value could not fill.
    const char* schemas[] = {
        "CREATE TABLE prefs (key BLOB PRIMARY KEY, val); INSERT INTO prefs VALUES ('k', 'old')",
        "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('k', 'old')",
        "CREATE TABLE prefs (key BLOB PRIMARY KEY, value, owner NOT NULL); INSERT INTO prefs VALUES ('k', 'old', 1)",
    };
    for (size_t i = 0; i < std::size(schemas); ++i) {
        SCOPED_TRACE(schemas[i]);
        Prefs::Close();
        // The companions go too, since a leftover -wal belongs to the previous database and not to
        // the one made next.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
        Sql(file, schemas[i]);
        h.log().Clear();
        // The write itself triggers the check and still succeeds, in the fresh store.
        EXPECT_TRUE(Prefs::SetString("k", "new"));
        EXPECT_EQ(Prefs::GetString("k"), "new");
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "the table prefs has the columns"));
        auto aside = MovedAside(h.DataDir());
        ASSERT_EQ(aside.size(), i + 1);
    }
}

// "Could not read" is not "no entry": a caller that took it for an empty
// store would write over what it never read.
TEST_F(PrefsTest, AReadThatFailsIsToldApartFromAnAbsentKey) {
    Prefs::SetString("k", "v");
    std::string value;
    EXPECT_EQ(Prefs::ReadString("k", value), Prefs::ReadStatus::Found);
    EXPECT_EQ(value, "v");
    // The output is left alone when nothing is found: value still holds "v" after this call and
    // the next.
    EXPECT_EQ(Prefs::ReadString("absent", value), Prefs::ReadStatus::Absent);
    Prefs::SetInt("n", 1);
    EXPECT_EQ(Prefs::ReadString("n", value), Prefs::ReadStatus::Absent) << "not a string";
    EXPECT_EQ(value, "v");

    // Another connection holds the database longer than the busy timeout.
    Prefs::Close();
    // With no waiting time the blocked read fails at once instead of holding up the test.
    Prefs::SetBusyTimeout(std::chrono::milliseconds(0));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets readers in. Setting the exclusive locking mode
    // before the first access is what shuts out other connections completely.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    value = "unchanged";
    EXPECT_EQ(Prefs::ReadString("k", value), Prefs::ReadStatus::Failed);
    EXPECT_EQ(value, "unchanged");
    // HasKey and GetString answer as they would for an absent key; ReadString is the call that
    // tells a failure apart.
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_EQ(Prefs::GetString("k", "default"), "default");
    EXPECT_EQ(MovedAside(h.DataDir()).size(), 0u) << "a busy database is not damaged";
    // Closing the connection rolls back its transaction and releases the lock, so the same read
    // works again below.
    sqlite3_close(other);
    Prefs::SetBusyTimeout(std::chrono::seconds(2));
    EXPECT_EQ(Prefs::ReadString("k", value), Prefs::ReadStatus::Found);
    EXPECT_EQ(value, "v");
}

// Tools that only look open the store read-only: they read what is there,
// and make, switch, copy or move aside nothing, whatever they find.
TEST_F(PrefsTest, ReadOnlyUseChangesNothingOnDisk) {
    // Ends read-only mode whenever the scope is left, so a failed ASSERT or an exception cannot
    // carry it into later tests.
    struct ReadOnly {
        ReadOnly() { Prefs::SetReadOnly(true); }
        ~ReadOnly() { Prefs::SetReadOnly(false); }
    };
    const fs::path file = h.DataDir() / "prefs.sqlite3";
    Prefs::SetString("k", "v");
    Prefs::SetInt("n", 7);
    Prefs::Close();
    // Read after Close, so the bytes are those of a database no longer in use by the store.
    const std::string stored = testing_support::ReadFile(file);
    {
        ReadOnly only;
        EXPECT_EQ(Prefs::GetString("k"), "v");
        EXPECT_EQ(Prefs::GetInt("n"), 7);
        h.log().Clear();
        EXPECT_FALSE(Prefs::SetString("k", "w"));
        EXPECT_FALSE(Prefs::CopyValue("k", "k2"));
        EXPECT_FALSE(Prefs::DeleteKey("k"));
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "read-only"));
        // Each refused call returns false, and the reason can be asked for afterwards as a fault
        // code.
        EXPECT_EQ(Prefs::LastFailure().fault, Prefs::Fault::NotWritable);
        EXPECT_EQ(Prefs::GetString("k"), "v");
    }
    Prefs::Close();
    EXPECT_EQ(testing_support::ReadFile(file), stored);

    // No data folder yet: an empty store, and no folder made.
    const fs::path elsewhere = h.DataDir() / "not-yet";
    Platform::SetDataDir(elsewhere);
    {
        ReadOnly only;
        std::string value;
        // A missing folder counts as an empty store, so the status is Absent and not Failed.
        EXPECT_EQ(Prefs::ReadString("k", value), Prefs::ReadStatus::Absent);
        EXPECT_FALSE(Prefs::HasKey("k"));
    }
    EXPECT_FALSE(fs::exists(elsewhere));

    // A damaged database is reported and left as it is.
    Platform::SetDataDir(h.DataDir());
    // Closed before the file is overwritten, so the next read has to open the damaged file.
    Prefs::Close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'G');
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
    {
        ReadOnly only;
        h.log().Clear();
        std::string value;
        // With a writable store this damage would lead to a fresh start and an absent key;
        // read-only, it can only be reported as a failure.
        EXPECT_EQ(Prefs::ReadString("k", value), Prefs::ReadStatus::Failed);
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "left as it is"));
    }
    EXPECT_EQ(testing_support::ReadFile(file), std::string(8192, 'G'));
    // Looks for the mark anywhere in the name, so companion files, which MovedAside leaves out,
    // would count here as well.
    std::vector<fs::path> entries;
    for (auto& e : fs::directory_iterator(h.DataDir()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) entries.push_back(e.path());
    EXPECT_TRUE(entries.empty()) << "nothing moved aside";
}

// Values another program stored with other types: read as what they are,
// and copied as they are.
TEST_F(PrefsTest, ValuesOfAnyTypeAreReadAndCopiedAsTheyAre) {
    Prefs::SetInt("i", 42);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", std::string("a\0b", 3));
    // Written by another connection, because this entry has a key but a NULL value. It must be
    // read as Found with type Null, not as absent.
    Sql(h.DataDir() / "prefs.sqlite3", "INSERT INTO prefs VALUES (CAST('z' AS BLOB), NULL)");
    // The bytes are the value's text form, so the integer 42 is expected as "42" and NULL as an
    // empty string.
    struct Case {
        const char* key;
        Prefs::ValueType type;
        std::string bytes;
    } cases[] = {
        {"i", Prefs::ValueType::Integer, "42"},
        {"f", Prefs::ValueType::Real, "2.5"},
        {"s", Prefs::ValueType::Text, std::string("a\0b", 3)},
        {"z", Prefs::ValueType::Null, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The first pass reads the original entry, the second copies it under a new key and reads
        // the copy, with the same type and bytes expected of both.
        for (std::string key : {std::string(c.key), std::string(c.key) + ".copy"}) {
            if (key != c.key) {
                ASSERT_TRUE(Prefs::CopyValue(c.key, key));
            }
            // Filled beforehand so that a NULL has to clear it; a read that left it alone would
            // show.
            std::string bytes = "unchanged";
            auto type = Prefs::ValueType::Text;
            ASSERT_EQ(Prefs::ReadAny(key, bytes, type), Prefs::ReadStatus::Found);
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(bytes, c.bytes);
        }
    }
    EXPECT_EQ(Prefs::GetInt("i.copy"), 42);
    std::string bytes;
    auto type = Prefs::ValueType::Text;
    EXPECT_EQ(Prefs::ReadAny("absent", bytes, type), Prefs::ReadStatus::Absent);
}

TEST_F(PrefsTest, ATransactionHoldsTheWriteLockFromItsStart) {
    Prefs::SetString("k", "1");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    // This connection has no busy timeout, so when it meets a lock it returns SQLITE_BUSY right
    // away instead of waiting.
    auto otherWrites = [&] {
        return sqlite3_exec(other, "INSERT INTO prefs VALUES (CAST('o' AS BLOB), 1)", nullptr, nullptr, nullptr);
    };
    EXPECT_TRUE(Prefs::Transaction([&] {
        // Tried before the transaction has read or written anything, so the lock must come from
        // its start and not from its first write.
        EXPECT_EQ(otherWrites(), SQLITE_BUSY) << "no other writer between the read and the write";
        Prefs::SetString("k", Prefs::GetString("k") + "2");
        return true;
    }));
    EXPECT_EQ(Prefs::GetString("k"), "12");
    // Returning false undoes the write without an exception, so k stays "12".
    EXPECT_FALSE(Prefs::Transaction([&] {
        Prefs::SetString("k", "dropped");
        return false;
    }));
    EXPECT_EQ(Prefs::GetString("k"), "12") << "a transaction that says no keeps nothing";
    EXPECT_EQ(otherWrites(), SQLITE_OK) << "and lets the lock go";
    sqlite3_close(other);
}

TEST_F(PrefsTest, TheDatabaseIsInWalModeAndWritesAreVisibleAtOnce) {
    Prefs::SetString("k", "v");
    sqlite3* db = nullptr;
    // The store is left open on purpose of the check: the write has to be visible to others
    // without a Close.
    ASSERT_EQ(sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    // The cast is needed because keys are stored as blobs; a plain 'k' would match no row.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = CAST('k' AS BLOB)", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1) << "another connection sees the committed write";
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PrefsTest, TheStoreFollowsTheDataFolder) {
    Prefs::SetString("where", "first");
    fs::path other = h.DataDir() / "other" / "nested";
    // There is no Close here: the store has to notice by itself that the folder changed and leave
    // the old file.
    Platform::SetDataDir(other);
    EXPECT_FALSE(Prefs::HasKey("where"));
    Prefs::SetString("where", "second");
    EXPECT_TRUE(fs::exists(other / "prefs.sqlite3")) << "the folder is made when missing";
    Platform::SetDataDir(h.DataDir());
    EXPECT_EQ(Prefs::GetString("where"), "first");
    Platform::SetDataDir(other);
    EXPECT_EQ(Prefs::GetString("where"), "second");
    Platform::SetDataDir(h.DataDir());
    // The last read used the other folder, so the batch must switch files before it begins, or its
    // write would land in the wrong one.
    EXPECT_TRUE(Prefs::Atomic([] { Prefs::SetString("where", "batched"); })) << "a batch opened in the new folder";
    EXPECT_EQ(Prefs::GetString("where"), "batched");

    // A batch whose folder changes under it is dropped, not split between the two.
    EXPECT_FALSE(Prefs::Atomic([&] {
        Prefs::SetString("a", "1");
        // Changes the folder while the batch is open. Neither write is kept: b is looked up in the
        // new folder and a, after switching back, in the old one.
        Platform::SetDataDir(other);
        Prefs::SetString("b", "2");
    }));
    EXPECT_FALSE(Prefs::HasKey("b"));
    Platform::SetDataDir(h.DataDir());
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, WithoutADataFolderTheStoreUsesTheUsersDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer from getenv. The pointer itself
    // is later tested only for null, to tell an unset variable from an empty one.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", (h.DataDir() / "xdg").c_str(), 1);
    // An empty path means that no folder is set, so the store works out its own from the
    // environment.
    Platform::SetDataDir({});
    EXPECT_EQ(Prefs::Folder(), h.DataDir() / "xdg" / "quadrelle");
    EXPECT_TRUE(Prefs::SetInt("n", 1));
    EXPECT_TRUE(fs::exists(h.DataDir() / "xdg" / "quadrelle" / "prefs.sqlite3"));
    // The XDG rules accept absolute paths only, so a relative value is passed over and the default
    // parent folder is used.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(Prefs::DefaultFolder().filename(), "quadrelle");
    EXPECT_NE(Prefs::DefaultFolder().parent_path(), fs::path("relative/is/ignored"));
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    Prefs::Close();
    Platform::SetDataDir(h.DataDir());
}

}  // namespace
