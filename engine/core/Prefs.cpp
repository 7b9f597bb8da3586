/*
 * Keeps key/value preferences in one SQLite file, through a single connection shared by the whole
 * process. The connection is opened on first use and reopened when the data folder changes. Reads
 * go through Read, writes through WritesAllowed and StepWrite, and both call Ensure first, so no
 * caller has to open anything. A file found damaged is renamed aside and replaced by a fresh one,
 * except in read-only mode, where it stays as it is. Batches are nested savepoints sharing a
 * depth, a failed flag and a connection generation; an inner batch must end before the one around
 * it.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";

// Damaged lets the caller move the file aside and start afresh. Failed leaves it in place, since a
// lock or a full disk says nothing about its contents.
enum class Outcome { Ok, Failed, Damaged, NoTable };

enum class Access {
    ReadWrite,  // the store's own: made when missing, WAL, the table made when missing
    ReadOnly,   // someone else's to change: opened read-only, nothing made or switched
    Memory,     // an empty store that lives in memory (read-only, with no database yet)
};

bool IsDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, which is SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

struct Store {
    sqlite3* db = nullptr;
    fs::path folder;  // the folder db was opened for
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* release = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* beginWrite = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* abort = nullptr;
    sqlite3_stmt* copy = nullptr;
    // Batches begun and not yet ended, nested ones included. At 0 each write commits by itself.
    int batchDepth = 0;
    bool batchFailed = false;  // a write failed or the database went away
    // A batch remembers the value from its start. A different value later means its savepoint went
    // with the old connection, even if a new one is open by then.
    unsigned generation = 0;   // changes whenever the connection does
    int busyMs = 2000;         // another process (the save tool) may hold the lock briefly
    long pageLimit = 0;        // tests: max_page_count for new connections
    bool readOnly = false;
    Prefs::Failure failure;

    // At exit the connection closes cleanly, so the WAL is checkpointed.
    ~Store() {
        // Statements go first: sqlite3_close_v2 puts off the real close while statements are left.
        for (auto* st : {get, set, del, delAll, begin, release, rollback, beginWrite, commit, abort, copy})
            if (st) sqlite3_finalize(st);
        if (db) sqlite3_close_v2(db);
    }
};

Store& S() {
    static Store s;
    return s;
}

std::string SqliteError(sqlite3* db, int rc) {
    std::string m = sqlite3_errstr(rc);
    if (db) {
        const char* d = sqlite3_errmsg(db);
        // The connection's own message is added only when it says more than the generic one, as in
        // "SQL logic error: no such table: prefs".
        if (d && m != d) m += std::string(": ") + d;
    }
    return m;
}

Prefs::Fault FaultOfErrno(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT: return Prefs::Fault::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOTDIR:
        case EISDIR:
        case EEXIST: return Prefs::Fault::NotWritable;
        default: return Prefs::Fault::Other;
    }
}

Prefs::Fault FaultOf(int rc, int sysErrno) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Prefs::Fault::Busy;
        case SQLITE_FULL: return Prefs::Fault::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return Prefs::Fault::NotWritable;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return Prefs::Fault::Damaged;
        // Codes without a case here, such as SQLITE_IOERR, are judged by the system's errno, so an
        // I/O error caused by ENOSPC still counts as DiskFull.
        default: return FaultOfErrno(sysErrno);
    }
}

void NoteFailure(Prefs::Fault fault, std::string detail) { S().failure = Prefs::Failure{fault, std::move(detail)}; }

void NoteFailure(sqlite3* db, int rc, std::string detail) {
    // The errno belongs to the connection's latest trouble, so this must run before the connection
    // is closed.
    NoteFailure(FaultOf(rc, db ? sqlite3_system_errno(db) : 0), std::move(detail));
}

void Finalize(sqlite3_stmt*& st) {
    if (st) sqlite3_finalize(st);
    st = nullptr;
}

void CloseConnection() {
    auto& s = S();
    for (auto* st : {&s.get, &s.set, &s.del, &s.delAll, &s.begin, &s.release, &s.rollback, &s.beginWrite, &s.commit,
                     &s.abort, &s.copy})
        Finalize(*st);
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.folder.clear();
    // Counted on closing, not on opening: a batch begun at generation 4 finds 5 after a close,
    // whether or not the store has been reopened since.
    ++s.generation;
    // Closing rolls back the open transaction, so a batch in progress has lost its earlier writes
    // and must not go on.
    if (s.batchDepth > 0) s.batchFailed = true;
}

// Runs a fixed statement (no parameters) to the end; the first column of the
// first row, if any, goes to firstValue.
int ExecFixed(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // A failed prepare leaves st null, so there is nothing to finalize.
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Later rows are stepped over. quick_check can return many, and a first row other than
        // "ok" is enough to condemn the file.
        if (first && firstValue) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            *firstValue = t ? t : "";
        }
        first = false;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The columns of the prefs table in order, "*" after a primary-key column.
int Columns(sqlite3* db, std::string& out) {
    // A missing table gives no rows, so out is empty and the result is still SQLITE_OK; a
    // read-only open depends on that to report NoTable. The store's own table comes out as "key*
    // value".
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (!out.empty()) out += ' ';
        out += name ? name : "";
        if (sqlite3_column_int(st, 5) != 0) out += '*';
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens the database file and checks it. On Damaged or Failed, nothing stays open.
Outcome OpenFile(const fs::path& file, std::string& why, Access access = Access::ReadWrite) {
    auto& s = S();
    sqlite3* db = nullptr;
    // Memory shares the read-write flags because its table has to be made, though WritesAllowed
    // refuses writes to it later.
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // sqlite3_open_v2 usually hands back a handle even when it fails. The message and errno are
    // taken from it before it is closed.
    auto fail = [&](int code) {
        why = SqliteError(db, code);
        NoteFailure(db, code, why);
        sqlite3_close_v2(db);
        return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    // Set before the statements below, so that the checks and the making of the table already wait
    // for another process's lock.
    sqlite3_busy_timeout(db, s.busyMs);
    if (s.pageLimit > 0) {
        std::string pragma = "PRAGMA max_page_count=" + std::to_string(s.pageLimit);
        ExecFixed(db, pragma.c_str());
    }

    std::string mode = "wal";
    if (access == Access::ReadWrite) {
        if ((rc = ExecFixed(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
        // In WAL mode FULL syncs the log at each commit, so a committed write outlasts a power
        // cut; NORMAL would leave that to the checkpoints.
        if ((rc = ExecFixed(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    }
    std::string check;
    // Damage can come back as text rows with a good result code, so both are looked at. The check
    // reads through the database, so opening takes longer as it grows.
    if ((rc = ExecFixed(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        why = "integrity check: " + check;
        sqlite3_close_v2(db);
        return Outcome::Damaged;
    }
    if (access != Access::ReadOnly &&
        (rc = ExecFixed(db, "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, value)")) != SQLITE_OK)
        return fail(rc);
    std::string columns;
    if ((rc = Columns(db, columns)) != SQLITE_OK) return fail(rc);
    if (columns.empty() && access == Access::ReadOnly) {
        sqlite3_close_v2(db);
        return Outcome::NoTable;
    }
    if (columns != "key* value") {
        // Not the store's table (another program's, or a future layout): the
        // store cannot use it, so it is treated like damage and kept aside.
        why = "the table prefs has the columns (" + columns + "), not (key* value)";
        sqlite3_close_v2(db);
        return Outcome::Damaged;
    }
#ifndef __EMSCRIPTEN__
    // (The web build's SQLite has no WAL: the browser's files share no memory.)
    if (mode != "wal") Log::Warning("The preference database could not switch to WAL mode (" + mode + ")");
#endif

    struct {
        sqlite3_stmt** st;
        const char* sql;
    } statements[] = {
        {&s.get, "SELECT value FROM prefs WHERE key = ?1"},
        {&s.set,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&s.del, "DELETE FROM prefs WHERE key = ?1"},
        {&s.delAll, "DELETE FROM prefs"},
        {&s.begin, "SAVEPOINT prefs_batch"},
        {&s.release, "RELEASE prefs_batch"},
        {&s.rollback, "ROLLBACK TO prefs_batch"},
        {&s.beginWrite, "BEGIN IMMEDIATE"},
        {&s.commit, "COMMIT"},
        {&s.abort, "ROLLBACK"},
        {&s.copy,
         "INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1 ON CONFLICT(key) DO UPDATE SET "
         "value = excluded.value"},
    };
    s.db = db;
    for (auto& [st, sql] : statements) {
        // The statements stay until the connection closes; the persistent flag tells SQLite to
        // plan its memory for that.
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
        if (rc != SQLITE_OK) {
            why = SqliteError(db, rc);
            NoteFailure(db, rc, why);
            // Everything is taken back when one statement fails, so Ensure sees no connection and
            // tries again on the next call.
            s.db = nullptr;
            for (auto& x : statements) Finalize(*x.st);
            sqlite3_close_v2(db);
            return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
        }
    }
    return Outcome::Ok;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames the database and its WAL files to a free ".damaged-<time>" name.
fs::path MoveAside(const fs::path& file) {
    // The connection must be closed by now: OpenFile does so before it returns Damaged, and
    // Recover before it calls this.
    std::error_code ec;
    std::string base = file.string() + ".damaged-" + Timestamp();
    std::string target = base;
    // A second move within the same second gets "-2", the next "-3". The -wal name is tested too,
    // so that a leftover log is not overwritten.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    // The log moves with its database: it may hold committed writes not yet in the main file, and
    // must not lie beside the fresh file that takes the old name.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = file.string() + suffix;
        if (fs::exists(from, ec)) fs::rename(from, target + suffix, ec);
        if (ec) Log::Error("Could not move " + from.string() + " aside: " + ec.message());
    }
    return target;
}

// Opens (or reopens) the database for the current data folder.
bool Ensure() {
    auto& s = S();
    // Worked out on each call, so a new data folder takes effect at the next read or write. If a
    // batch is open then, the reopening fails it.
    fs::path folder = Prefs::Folder();
    if (s.db && folder == s.folder) return true;
    if (s.db) CloseConnection();

    std::error_code ec;
    if (s.readOnly) {
        // Nothing is made, switched or moved aside: with no database (or no
        // table) yet the store is empty, and a damaged one is left as it is.
        fs::path file = folder / kFileName;
        std::string why;
        Outcome o = fs::exists(file, ec) ? OpenFile(file, why, Access::ReadOnly) : Outcome::NoTable;
        // An empty in-memory table lets reads run as usual and answer Absent. It stays in use
        // until the connection is closed or the folder changes, even if a database file appears
        // meanwhile.
        if (o == Outcome::NoTable) o = OpenFile(":memory:", why, Access::Memory);
        if (o != Outcome::Ok) {
            // The integrity and column checks in OpenFile give a reason but note no failure, so
            // one is noted here when none is on record.
            if (S().failure.fault == Prefs::Fault::None) NoteFailure(Prefs::Fault::Other, why);
            Log::Error("Could not read the preference database " + file.string() + " (left as it is): " + why);
            return false;
        }
        s.folder = folder;
        return true;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Could not make the data folder " + folder.string() + ": " + ec.message());
        NoteFailure(FaultOfErrno(ec.value()), "the data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    fs::path file = folder / kFileName;
    std::string why;
    Outcome o = OpenFile(file, why);
    // Tried once more only: if the file cannot be moved and is still damaged, the call fails
    // instead of looping.
    if (o == Outcome::Damaged) {
        fs::path aside = MoveAside(file);
        Log::Error("The preference database " + file.string() + " is damaged (" + why + "); moved it to " +
                   aside.string() + " and started a fresh one");
        o = OpenFile(file, why);
    }
    if (o != Outcome::Ok) {
        if (S().failure.fault == Prefs::Fault::None) NoteFailure(Prefs::Fault::Other, why);
        Log::Error("Could not open the preference database " + file.string() + ": " + why);
        return false;
    }
    s.folder = folder;
    return true;
}

// After a statement reported damage: start over with a fresh database.
void Recover(int rc) {
    auto& s = S();
    // The path and the message are taken first, because CloseConnection clears both the folder and
    // the connection. The fresh file itself is made by the next Ensure.
    fs::path file = s.folder / kFileName;
    std::string why = SqliteError(s.db, rc);
    NoteFailure(Prefs::Fault::Damaged, why);
    CloseConnection();
    if (s.readOnly) {
        Log::Error("The preference database " + file.string() + " is damaged (" + why + "); it is left as it is");
        return;
    }
    fs::path aside = MoveAside(file);
    Log::Error("The preference database " + file.string() + " is damaged (" + why + "); moved it to " + aside.string() +
               " and started a fresh one");
}

void BindKey(sqlite3_stmt* st, std::string_view key) {
    // Keys are blobs, compared byte for byte, zero bytes included. SQLite never finds a blob equal
    // to a text, so a key written as text by another tool would not match. SQLITE_TRANSIENT makes
    // SQLite copy the bytes, so the view need not outlive the call.
    sqlite3_bind_blob64(st, 1, key.data(), key.size(), SQLITE_TRANSIENT);
}

// Steps a prepared write to the end. Logs what went wrong.
std::function<void()>& DurableWriteHook() {
    static std::function<void()> hook;
    return hook;
}

// Runs the hook once per commit: after a write outside a batch, or after an outermost batch. Ten
// writes in one batch give one call.
void Landed() {
    if (auto& hook = DurableWriteHook()) hook();
}

bool StepWrite(sqlite3_stmt* st, std::string_view what) {
    auto& s = S();
    int rc = sqlite3_step(st);
    // Reset on failure too, since a statement must be reset before it can be bound again. Clearing
    // the bindings releases the copied key and value.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) {
        if (s.batchDepth == 0) Landed();
        return true;
    }
    std::string why = SqliteError(s.db, rc);
    // Without this, Commit would keep the writes before the failed one and the batch would land in
    // part.
    if (s.batchDepth > 0) s.batchFailed = true;
    if (IsDamage(rc)) {
        Recover(rc);
    } else {
        NoteFailure(s.db, rc, why);
        Log::Error("Could not write the preference store (" + std::string(what) + "): " + why);
    }
    return false;
}

bool WritesAllowed(std::string_view what) {
    auto& s = S();
    if (s.readOnly) {
        Log::Error("Preference write refused (" + std::string(what) + "): the store is open read-only");
        NoteFailure(Prefs::Fault::NotWritable, "the store is open read-only");
        if (s.batchDepth > 0) s.batchFailed = true;
        return false;
    }
    // Tested before Ensure: if damage closed the connection under the batch, Ensure would open a
    // fresh database, and this write would commit there alone, outside any savepoint.
    if (s.batchDepth > 0 && s.batchFailed) {
        Log::Error("Preference write refused (" + std::string(what) + "): the batch it belongs to has failed");
        return false;
    }
    if (!Ensure()) {
        if (s.batchDepth > 0) s.batchFailed = true;
        return false;
    }
    if (s.batchDepth > 0 && s.batchFailed) return false;  // reopened under a batch
    return true;
}

template <class Bind>
bool Write(std::string_view key, Bind bindValue) {
    auto& s = S();
    std::string what = "key '" + std::string(key) + "'";
    if (!WritesAllowed(what)) return false;
    // The statement is looked up only after WritesAllowed, which may have reopened the store and
    // prepared new ones.
    BindKey(s.set, key);
    bindValue(s.set);
    return StepWrite(s.set, what);
}

// Reads key; calls use(stmt) on the row when there is one.
template <class Use>
Prefs::ReadStatus Read(std::string_view key, Use use) {
    auto& s = S();
    if (!Ensure()) return Prefs::ReadStatus::Failed;
    BindKey(s.get, key);
    int rc = sqlite3_step(s.get);
    // Must come before the reset: SQLite's column pointers end there, so use has to copy what it
    // keeps.
    if (rc == SQLITE_ROW) use(s.get);
    sqlite3_reset(s.get);
    sqlite3_clear_bindings(s.get);
    if (rc == SQLITE_ROW) return Prefs::ReadStatus::Found;
    if (rc == SQLITE_DONE) return Prefs::ReadStatus::Absent;
    if (IsDamage(rc)) {
        if (s.batchDepth > 0) s.batchFailed = true;
        Recover(rc);
    } else {
        NoteFailure(s.db, rc, SqliteError(s.db, rc));
        Log::Error("Could not read the preference store: " + SqliteError(s.db, rc));
    }
    return Prefs::ReadStatus::Failed;
}

}  // namespace

fs::path Prefs::DefaultFolder() {
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask. HOME comes next, and the
    // working directory is the last resort.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return fs::path(x) / "quadrelle";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "quadrelle";
    return fs::current_path() / "quadrelle-data";
}

fs::path Prefs::Folder() {
    fs::path d = Platform::DataDir();
    return d.empty() ? DefaultFolder() : d;
}

fs::path Prefs::DatabasePath() { return Folder() / kFileName; }

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Write(key,
                 [&](sqlite3_stmt* st) { sqlite3_bind_blob64(st, 2, value.data(), value.size(), SQLITE_TRANSIENT); });
}

bool Prefs::SetInt(std::string_view key, int value) {
    return Write(key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value); });
}

bool Prefs::SetFloat(std::string_view key, float value) {
    // A float widens to a double exactly, so GetFloat gets the same number back. The value column
    // has no declared type, so 3.0 stays a real and is not turned into an integer. SQLite stores
    // NaN as NULL, which GetFloat answers with the default.
    return Write(key, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, static_cast<double>(value)); });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    // Changed only when a string is found, so a missing key, a value of another type and a failed
    // read all give the default.
    std::string out(defaultValue);
    ReadString(key, out);
    return out;
}

Prefs::ReadStatus Prefs::ReadString(std::string_view key, std::string& value) {
    bool isText = false;
    auto status = Read(key, [&](sqlite3_stmt* st) {
        int t = sqlite3_column_type(st, 0);
        // SetString writes blobs, but text is taken as well. A number or NULL leaves value
        // untouched, and the row is reported as Absent below.
        if (t != SQLITE_BLOB && t != SQLITE_TEXT) return;
        isText = true;
        auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
        // SQLite returns a null pointer for an empty blob, with a length of 0.
        value.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    });
    return status == ReadStatus::Found && !isText ? ReadStatus::Absent : status;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    int out = defaultValue;
    Read(key, [&](sqlite3_stmt* st) {
        // No conversion between types: a value stored by SetFloat or SetString gives the default
        // here.
        if (sqlite3_column_type(st, 0) == SQLITE_INTEGER) out = sqlite3_column_int(st, 0);
    });
    return out;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    float out = defaultValue;
    Read(key, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) == SQLITE_FLOAT) out = static_cast<float>(sqlite3_column_double(st, 0));
    });
    return out;
}

Prefs::ReadStatus Prefs::ReadAny(std::string_view key, std::string& bytes, ValueType& type) {
    return Read(key, [&](sqlite3_stmt* st) {
        switch (sqlite3_column_type(st, 0)) {
            case SQLITE_INTEGER:
                type = ValueType::Integer;
                bytes = std::to_string(sqlite3_column_int64(st, 0));
                return;
            case SQLITE_FLOAT: {
                type = ValueType::Real;
                char buf[40];
                // Seventeen significant digits bring any double back exactly; 0.1 is written as
                // 0.10000000000000001.
                std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(st, 0));
                bytes = buf;
                return;
            }
            case SQLITE_NULL:
                type = ValueType::Null;
                bytes.clear();
                return;
            default: {
                type = ValueType::Text;
                auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
                bytes.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            }
        }
    });
}

bool Prefs::CopyValue(std::string_view from, std::string_view to) {
    auto& s = S();
    std::string what = "copy '" + std::string(from) + "' to '" + std::string(to) + "'";
    if (!WritesAllowed(what)) return false;
    // SQLite copies the value itself, so its type is kept. When the source key is absent nothing
    // is inserted, the target stays as it was, and the result is still true.
    BindKey(s.copy, from);
    sqlite3_bind_blob64(s.copy, 2, to.data(), to.size(), SQLITE_TRANSIENT);
    return StepWrite(s.copy, what);
}

void Prefs::SetReadOnly(bool readOnly) {
    auto& s = S();
    if (s.readOnly == readOnly) return;
    // The access mode is fixed when a file is opened, so the next use has to reopen it. An open
    // batch fails with this.
    CloseConnection();
    s.readOnly = readOnly;
    if (s.batchDepth == 0) s.batchFailed = false;
}

bool Prefs::ReadOnly() { return S().readOnly; }

const Prefs::Failure& Prefs::LastFailure() { return S().failure; }

void Prefs::ClearFailure() { S().failure = Failure{}; }

void Prefs::LimitPagesForTests(long pages) {
    auto& s = S();
    s.pageLimit = pages;
    if (!s.db) return;
    std::string pragma = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 1073741823L);
    ExecFixed(s.db, pragma.c_str());
}

bool Prefs::HasKey(std::string_view key) {
    // A row counts whatever its type, even where ReadString would say Absent. A failed read gives
    // false as well; use ReadAny to tell the two apart.
    return Read(key, [](sqlite3_stmt*) {}) == ReadStatus::Found;
}

void Prefs::SetBusyTimeout(std::chrono::milliseconds timeout) {
    auto& s = S();
    s.busyMs = static_cast<int>(timeout.count());
    if (s.db) sqlite3_busy_timeout(s.db, s.busyMs);
}

bool Prefs::DeleteKey(std::string_view key) {
    auto& s = S();
    std::string what = "delete '" + std::string(key) + "'";
    if (!WritesAllowed(what)) return false;
    BindKey(s.del, key);
    // Deleting a key that is not there also succeeds.
    return StepWrite(s.del, what);
}

bool Prefs::DeleteAll() {
    if (!WritesAllowed("delete all")) return false;
    return StepWrite(S().delAll, "delete all");
}

void Prefs::SetOnDurableWrite(std::function<void()> hook) { DurableWriteHook() = std::move(hook); }

void Prefs::Close() {
    CloseConnection();
    auto& s = S();
    if (s.batchDepth == 0) s.batchFailed = false;
}

Prefs::Batch::Batch(bool writeAtOnce) {
    auto& s = S();
    bool opened = Ensure();  // before counting this batch, so a reopen here does not fail it
    if (s.batchDepth == 0) s.batchFailed = false;
    // Counted even when the store did not open, because Commit or the destructor will take one off
    // again.
    ++s.batchDepth;
    if (!opened) {
        s.batchFailed = true;
        return;
    }
    generation_ = s.generation;
    // BEGIN IMMEDIATE takes the write lock now, so no other process can change the store between
    // this batch's reads and its writes. SQLite refuses a BEGIN inside a transaction, so an inner
    // batch gets only its savepoint.
    if (writeAtOnce && s.batchDepth == 1 && sqlite3_get_autocommit(s.db)) {
        int rc = sqlite3_step(s.beginWrite);  // waits for other writers up to the busy timeout
        sqlite3_reset(s.beginWrite);
        if (rc != SQLITE_DONE) {
            s.batchFailed = true;
            NoteFailure(s.db, rc, SqliteError(s.db, rc));
            Log::Error("Could not start a preference transaction: " + SqliteError(s.db, rc));
            return;
        }
        began_ = true;
    }
    // Outside a transaction the savepoint starts one, and its release commits. Inside an outer
    // batch or after BEGIN IMMEDIATE, the release only hands the writes to what encloses it.
    int rc = sqlite3_step(s.begin);
    sqlite3_reset(s.begin);
    if (rc != SQLITE_DONE) {
        s.batchFailed = true;
        NoteFailure(s.db, rc, SqliteError(s.db, rc));
        Log::Error("Could not start a preference batch: " + SqliteError(s.db, rc));
        EndTransaction(false);
        return;
    }
    open_ = true;
}

bool Prefs::Batch::Usable() const {
    auto& s = S();
    return !done_ && open_ && s.db && s.generation == generation_ && !s.batchFailed;
}

bool Prefs::Batch::EndTransaction(bool keep) {
    // Without a BEGIN of its own the batch has nothing more to end, and the outcome of its
    // savepoint stands.
    if (!began_) return keep;
    began_ = false;
    auto& s = S();
    if (!s.db || s.generation != generation_) return false;
    if (keep) {
        int rc = sqlite3_step(s.commit);
        sqlite3_reset(s.commit);
        if (rc == SQLITE_DONE) return true;
        NoteFailure(s.db, rc, SqliteError(s.db, rc));
        Log::Error("Could not commit a preference transaction: " + SqliteError(s.db, rc));
    }
    // After some errors SQLite has already rolled back by itself, and a ROLLBACK would then only
    // fail. A commit refused as busy leaves the transaction open, so it is ended here.
    if (!sqlite3_get_autocommit(s.db)) {
        sqlite3_step(s.abort);
        sqlite3_reset(s.abort);
    }
    return false;
}

bool Prefs::Batch::Commit() {
    auto& s = S();
    if (done_) return false;
    done_ = true;
    // From here on the depth counts only the enclosing batches; 0 means this was the outermost.
    --s.batchDepth;
    bool live = open_ && s.db && s.generation == generation_;
    bool ok = false;
    if (live && !s.batchFailed) {
        int rc = sqlite3_step(s.release);
        sqlite3_reset(s.release);
        ok = rc == SQLITE_DONE;
        if (!ok) {
            NoteFailure(s.db, rc, SqliteError(s.db, rc));
            Log::Error("Could not commit a preference batch: " + SqliteError(s.db, rc));
            if (IsDamage(rc)) Recover(rc);
        }
    }
    // The connection is tested again because Recover may have closed it just above.
    if (!ok && live && s.db) {
        // Drop this batch's writes and leave the savepoint.
        sqlite3_step(s.rollback);
        sqlite3_reset(s.rollback);
        sqlite3_step(s.release);
        sqlite3_reset(s.release);
        s.batchFailed = true;
    }
    // EndTransaction stands first so that it runs for a failed batch too and gives back the write
    // lock.
    if (!EndTransaction(ok) && ok) {
        ok = false;
        s.batchFailed = true;
    }
    if (s.batchDepth == 0 && !ok) Log::Error("A batch of preference writes was dropped");
    if (s.batchDepth == 0 && ok) Landed();
    if (s.batchDepth == 0) s.batchFailed = false;
    return ok;
}

// Drops the writes of a batch that was never committed, for instance when an exception leaves its
// scope. If an outer batch wrote A and this one B, B is rolled back here, and the outer Commit
// then returns false and drops A.
Prefs::Batch::~Batch() {
    if (done_) return;
    auto& s = S();
    done_ = true;
    --s.batchDepth;
    if (open_ && s.db && s.generation == generation_) {
        // ROLLBACK TO undoes the writes but keeps the savepoint, so the release has to follow, or
        // the transaction would stay open.
        sqlite3_step(s.rollback);
        sqlite3_reset(s.rollback);
        sqlite3_step(s.release);
        sqlite3_reset(s.release);
    }
    EndTransaction(false);
    s.batchFailed = s.batchDepth > 0;  // the outer batches fail with this one
}

}  // namespace engine
