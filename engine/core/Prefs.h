#pragma once
// The simple preference store: strings, ints and floats by key, written
// through to an SQLite database, prefs.sqlite3 in the data folder. The
// database's file, table and types, and what happens to a damaged one, are
// in docs/save-format.md, "The database".
//
// Every write is its own transaction: once it returned, it survives a crash
// or a power loss. Several writes become one atomic batch with Prefs::Batch
// or Prefs::Atomic.
//
// The database follows the data folder: when Platform::DataDir() names a
// different folder than the open database's, the store reopens there.
//
// A getter finds the default when the key is absent or holds another type.
//
// Main thread only. Write failures are logged at error level and reported
// by the return value; reads of a store that cannot open or read give the
// default, and ReadString tells that apart from an absent key.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Prefs {
public:
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);

    static bool HasKey(std::string_view key);

    enum class ReadStatus {
        Found,   // value holds the key's string
        Absent,  // no string under the key
        Failed,  // the store could not be opened or read (logged); value unchanged
    };
    static ReadStatus ReadString(std::string_view key, std::string& value);

    // A value of another type than the string getters read (written by an
    // outside program): its type, and its text for logs and hashing.
    enum class ValueType { Text, Integer, Real, Null };
    // Found for a value of any type: bytes holds a string's bytes, an
    // integer's or a real's decimal text, or nothing for a null.
    static ReadStatus ReadAny(std::string_view key, std::string& bytes, ValueType& type);
    // Copies the value under from, of whatever type, to the key to.
    static bool CopyValue(std::string_view from, std::string_view to);

    // Why the last failed open, read or write of the store failed, in
    // classes a player can be told about. Kept until the next failure or
    // ClearFailure.
    enum class Fault {
        None,
        Busy,         // another program held the database longer than the busy timeout
        DiskFull,     // no space left on the device (or over a quota)
        NotWritable,  // the folder or the file cannot be made, opened or written (permissions,
                      // a read-only disk, a folder where the database should be)
        Damaged,      // the database is damaged (moved aside and started anew)
        Other,
    };
    struct Failure {
        Fault fault = Fault::None;
        std::string detail;  // what the store logged
    };
    static const Failure& LastFailure();
    static void ClearFailure();
    // Caps the database at pages pages of its size, so that the next write
    // beyond it fails as on a full disk (tests); 0 lifts the cap.
    static void LimitPagesForTests(long pages);

    // How long a statement waits for another connection's lock before it
    // fails (default 2 s).
    static void SetBusyTimeout(std::chrono::milliseconds timeout);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Read-only use, for tools that only look: the database is opened
    // read-only and nothing is made (no folder, no database: an empty
    // store), switched or moved aside (a damaged database is reported and
    // left); every write is refused. Changing it closes the database.
    static void SetReadOnly(bool readOnly);
    static bool ReadOnly();

    // Closes the database; the next call opens it again (tests, a changed
    // data folder). An open batch is rolled back.
    static void Close();

    // Called after every write that has landed for good: a write outside a
    // batch, or the outermost batch's commit. A platform that keeps the
    // data folder in memory until it is flushed (the web) flushes it here.
    static void SetOnDurableWrite(std::function<void()> hook);

    // The folder the store uses now, and its database file.
    static std::filesystem::path Folder();
    static std::filesystem::path DatabasePath();
    // $XDG_DATA_HOME/quadrelle, else ~/.local/share/quadrelle.
    static std::filesystem::path DefaultFolder();

    // All writes made while a Batch lives are kept or dropped together:
    // Commit() keeps them, destruction without a Commit drops them. Batches
    // nest; only the outermost Commit reaches the disk. A write that fails
    // inside a batch fails the whole batch.
    class Batch {
    public:
        // writeAtOnce: the outermost batch takes the database's write lock
        // when it begins (waiting for other writers up to the busy timeout),
        // so what is read inside it stays current until its writes land.
        explicit Batch(bool writeAtOnce = false);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // True when the writes were kept (or, nested, handed to the outer batch).
        bool Commit();
        // False once the batch cannot keep its writes (it did not begin, or a
        // write in it failed).
        bool Usable() const;

    private:
        bool EndTransaction(bool keep);

        bool open_ = false;
        bool done_ = false;
        bool began_ = false;  // this batch began the write transaction
        unsigned generation_ = 0;
    };

    // Runs fn inside a batch. Returns whether its writes were kept; when fn
    // throws, they are dropped and the exception goes on.
    template <class F>
    static bool Atomic(F&& fn) {
        Batch batch;
        std::forward<F>(fn)();
        return batch.Commit();
    }

    // Atomic, holding the write lock from the start: a read-modify-write
    // that no other process can interleave with. fn returns whether to keep
    // its writes. False when they were not kept (fn said no, the lock was
    // not had in time, or a write failed).
    template <class F>
    static bool Transaction(F&& fn) {
        Batch batch(true);
        if (!batch.Usable() || !std::forward<F>(fn)()) return false;
        return batch.Commit();
    }
};

}  // namespace engine
