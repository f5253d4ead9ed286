#include "platform/store/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/store/AsideName.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace sky {
namespace {

// Stored in the kind column: never renumber.
enum class Kind : int { Integer = 0, Text = 1 };

// The key comes first in the primary key so that deleting a key of both kinds uses the index.
constexpr std::string_view kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                                     " key TEXT NOT NULL,"
                                     " kind INTEGER NOT NULL,"
                                     " value NOT NULL,"
                                     " PRIMARY KEY (key, kind)"
                                     ") WITHOUT ROWID";

// Resets a statement when the call is done with it, so it can be reused and holds no lock meanwhile.
using StatementUse = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)>;

void logFailure(sqlite3* db, std::string_view what) {
    log().error("PrefStore: " + std::string(what) + ": " + sqlite3_errmsg(db));
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty view may well have one.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool bindEntry(sqlite3_stmt* statement, std::string_view key, Kind kind) {
    return bindText(statement, 1, key) == SQLITE_OK &&
           sqlite3_bind_int(statement, 2, static_cast<int>(kind)) == SQLITE_OK;
}

// The text first, then its length: the order SQLite documents for a stable length.
std::string_view textOf(sqlite3_stmt* row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 0));
    return text != nullptr ? std::string_view(text, size) : std::string_view();
}

// The statement positioned on the entry's value, or null when the entry is absent or unreadable.
StatementUse findEntry(sqlite3* db, sqlite3_stmt* select, std::string_view key, Kind kind,
                       std::string_view operation) {
    StatementUse use(select, &sqlite3_reset);
    if (!bindEntry(select, key, kind)) {
        logFailure(db, operation);
        return {nullptr, &sqlite3_reset};
    }
    const int result = sqlite3_step(select);
    if (result == SQLITE_ROW) return use;
    if (result != SQLITE_DONE) logFailure(db, operation);
    return {nullptr, &sqlite3_reset};
}

int stepWrite(sqlite3_stmt* statement, bool bound) {
    StatementUse use(statement, &sqlite3_reset);
    return bound ? sqlite3_step(statement) : SQLITE_MISUSE;
}

// What no retry in this session puts right: the store goes on in memory rather than failing every
// write. Another process's lock passes.
bool lastsTheSession(int code) {
    const int primary = code & 0xff;
    return primary != SQLITE_BUSY && primary != SQLITE_LOCKED;
}

bool isDiskTrouble(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

std::int32_t saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool runSetUp(sqlite3* db, std::string_view sql) {
    return sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool keepAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = freeAsideName(file);
    std::error_code error = aside.empty() ? std::make_error_code(std::errc::file_exists) : std::error_code();
    if (!error) std::filesystem::rename(file, aside, error);
    if (error) {
        log().error("PrefStore: " + file.string() +
                    " is not a database and cannot be kept aside: " + error.message());
        return false;
    }
    // Whatever journal is left belongs to the old file; a fresh database must not replay it.
    std::error_code ignored;
    std::filesystem::remove(file.string() + "-wal", ignored);
    std::filesystem::remove(file.string() + "-shm", ignored);
    log().warning("PrefStore: " + file.string() + " is not a database; it is kept as " + aside.string() +
                  " and a fresh one is started");
    return true;
}

// A file of no bytes is what SQLite takes for an empty database.
bool hasContent(const std::filesystem::path& file) {
    std::error_code absent;
    const auto size = std::filesystem::file_size(file, absent);
    return !absent && size > 0;
}

// Missing, or empty and writable (an empty read-only file is said to be so at open), with a
// directory that can take the database and its log.
bool canMakeLater(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    const bool missing = status.type() == std::filesystem::file_type::not_found;
    const bool empty =
        std::filesystem::is_regular_file(status) && !hasContent(file) && ::access(file.c_str(), W_OK) == 0;
    if (!missing && !empty) return false;
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    return std::filesystem::is_directory(directory, error) && ::access(directory.c_str(), W_OK) == 0;
}

// A name SQLite reads as a file name whatever characters the path holds; an absolute path gets
// an empty authority, so that one starting with two slashes is not taken for a host.
std::string uriOf(const std::filesystem::path& file) {
    std::string uri = file.is_absolute() ? "file://" : "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri;
}

// The ways of reading a stored database, each tried when the one before cannot: a connection that
// only reads needs no more of the directory than the database's shared-memory file; an immutable
// one reads the main file alone, which on a full disk or in a read-only folder is all there is to
// read (a cleanly closed database has its log copied into it).
constexpr const char* kReadOnlyForms[] = {"?mode=ro", "?immutable=1"};

bool copyInto(sqlite3* memory, sqlite3* source) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
    if (backup == nullptr) return false;
    const int copied = sqlite3_backup_step(backup, -1);
    return sqlite3_backup_finish(backup) == SQLITE_OK && copied == SQLITE_DONE;
}

} // namespace

void PrefStore::DatabaseCloser::operator()(sqlite3* db) const {
    if (sqlite3_close(db) != SQLITE_OK) logFailure(db, "close failed");
}

void PrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& databaseFile,
                                           std::chrono::milliseconds busyTimeout) {
    auto store = std::make_unique<PrefStore>(Passkey{});
    store->file_ = databaseFile;
    store->busyTimeout_ = busyTimeout;
    // Making a database costs a first start a millisecond of files and writes that a run reading
    // nothing stored has no use for; where it could not be made, the open says so at once.
    if (canMakeLater(databaseFile)) return store;
    // The game plays on whatever the store. A lock held past the wait passes: the store connects at
    // its next use. Anything else lasts the session, which keeps its preferences in memory.
    const int result = store->openNow();
    if (result == SQLITE_OK) return store;
    if (!lastsTheSession(result)) {
        log().warning("PrefStore: " + store->failure_ + "; connecting again at the next use");
        return store;
    }
    return store->playOnInMemory(store->failure_, nullptr) ? std::move(store) : nullptr;
}

int PrefStore::openNow() {
    int result = connect();
    if (result == SQLITE_NOTADB || result == SQLITE_CORRUPT) {
        db_.reset(); // closed before its file moves
        result = keepAside(file_) ? connect() : result;
    }
    if (result == SQLITE_OK) result = prepareStatements();
    if (result == SQLITE_OK) return result;
    finalizeStatements();
    db_.reset();
    return result;
}

bool PrefStore::nothingStoredYet() const {
    return !db_ && !hasContent(file_);
}

bool PrefStore::readable() const {
    if (db_) return true;
    if (nothingStoredYet()) return false;
    // Connecting changes what the store holds, not what it reads: the file's values either way.
    return const_cast<PrefStore*>(this)->connected();
}

bool PrefStore::connected() {
    if (db_) return true;
    const int result = openNow();
    if (result == SQLITE_OK) return true;
    if (lastsTheSession(result)) return playOnInMemory(failure_, nullptr);
    log().error("PrefStore: " + failure_);
    return false;
}

bool PrefStore::playOnInMemory(const std::string& reason, sqlite3* source) {
    finalizeStatements(); // before the connection they belong to closes
    Connection memory = storedInMemory(source);
    db_ = std::move(memory);
    if (!db_ || prepareStatements() != SQLITE_OK) {
        log().error("PrefStore: " + reason + "; preferences cannot be kept even in memory: " + failure_);
        finalizeStatements();
        db_.reset();
        return false;
    }
    sessionOnly_ = true;
    unsyncedSetUp_ = false;
    log().error("PrefStore: " + reason +
                ": preferences changed in this session are kept in memory and not saved");
    return true;
}

PrefStore::Connection PrefStore::storedInMemory(sqlite3* source) const {
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection memory(opened);
    if (result != SQLITE_OK) return nullptr;
    bool copied = source != nullptr && copyInto(memory.get(), source);
    const bool stored = hasContent(file_);
    int readFailure = SQLITE_OK;
    for (const char* form : kReadOnlyForms) {
        if (copied || !stored) break;
        sqlite3* reader = nullptr;
        readFailure = sqlite3_open_v2((uriOf(file_) + form).c_str(), &reader,
                                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const Connection closer(reader);
        copied = readFailure == SQLITE_OK && copyInto(memory.get(), reader);
        if (!copied && readFailure == SQLITE_OK) readFailure = sqlite3_errcode(memory.get());
    }
    if (!copied && stored)
        log().error("PrefStore: the preferences stored in " + file_.string() +
                    " cannot be read: " + sqlite3_errstr(readFailure));
    return runSetUp(memory.get(), kSchema) ? std::move(memory) : nullptr;
}

// Closing copies the log into the database and syncs both. A database this session made and never
// wrote to (its first write failed) holds only its empty table: a crash that tears it leaves a
// damaged file, started afresh like any other, with nothing lost, so it is closed without syncs.
PrefStore::~PrefStore() {
    if (unsyncedSetUp_ && db_) (void)runSetUp(db_.get(), "PRAGMA synchronous = OFF");
}

int PrefStore::connect() {
    std::error_code absent;
    const bool fresh = !std::filesystem::exists(file_, absent) || std::filesystem::is_empty(file_, absent);
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a handle even when opening fails; it must be closed all the same.
    db_.reset(db);
    if (opened != SQLITE_OK) {
        failure_ = "cannot open " + file_.string() + ": " + sqlite3_errmsg(db);
        return opened;
    }
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout_.count()));
    // SQLite falls back to reading only when it may not write; every write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        failure_ = file_.string() + " is read-only";
        return SQLITE_READONLY;
    }
    // WAL lets readers go on while another process writes; FULL syncs every commit to disk. A new
    // database is set up unsynced: it holds nothing yet, its first commit syncs the log with the
    // set-up in it, and one torn by a crash before then is started afresh like any damaged one.
    // That spares a first start seven syncs to disk.
    const std::string_view setUp[] = {fresh ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = FULL",
                                      "PRAGMA journal_mode = WAL", kSchema, "PRAGMA synchronous = FULL"};
    for (const std::string_view sql : setUp) {
        if (!runSetUp(db, sql)) {
            failure_ = "cannot set up " + file_.string() + ": " + sqlite3_errmsg(db);
            return sqlite3_errcode(db);
        }
    }
    unsyncedSetUp_ = fresh;
    return SQLITE_OK;
}

int PrefStore::prepareStatements() {
    const bool prepared = prepare(select_, "SELECT value FROM prefs WHERE key = ?1 AND kind = ?2") &&
                          prepare(upsert_, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
                                           " ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value") &&
                          prepare(deleteKey_, "DELETE FROM prefs WHERE key = ?1") &&
                          prepare(deleteAll_, "DELETE FROM prefs");
    return prepared ? SQLITE_OK : sqlite3_errcode(db_.get());
}

void PrefStore::finalizeStatements() {
    select_.reset();
    upsert_.reset();
    deleteKey_.reset();
    deleteAll_.reset();
}

bool PrefStore::prepare(Statement& statement, std::string_view sql) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement.reset(prepared);
    if (result == SQLITE_OK) return true;
    failure_ = "cannot prepare a statement: " + std::string(sqlite3_errmsg(db_.get()));
    return false;
}

// A value written by another tool may lie outside the store's 32 bits: it reads as the nearest
// value that fits rather than wrapping round (a huge score stays the largest score).
std::int32_t PrefStore::getInt(std::string_view key) const {
    if (!readable()) return 0;
    const StatementUse row = findEntry(db_.get(), select_.get(), key, Kind::Integer, "getInt failed");
    return row ? saturated(sqlite3_column_int64(row.get(), 0)) : 0;
}

std::string PrefStore::getString(std::string_view key) const {
    if (!readable()) return {};
    const StatementUse row = findEntry(db_.get(), select_.get(), key, Kind::Text, "getString failed");
    if (!row) return {};
    return std::string(textOf(row.get()));
}

bool PrefStore::hasInt(std::string_view key) const {
    return readable() && findEntry(db_.get(), select_.get(), key, Kind::Integer, "hasInt failed") != nullptr;
}

bool PrefStore::hasString(std::string_view key) const {
    return readable() && findEntry(db_.get(), select_.get(), key, Kind::Text, "hasString failed") != nullptr;
}

// A value already stored is on disk: writing it again would cost a sync to disk for nothing.
bool PrefStore::holds(std::string_view key, std::int32_t value) const {
    if (sessionOnly_) return false;
    const StatementUse row = findEntry(db_.get(), select_.get(), key, Kind::Integer, "setInt check failed");
    return row && sqlite3_column_type(row.get(), 0) == SQLITE_INTEGER &&
           sqlite3_column_int64(row.get(), 0) == value;
}

bool PrefStore::holds(std::string_view key, std::string_view value) const {
    if (sessionOnly_) return false;
    const StatementUse row = findEntry(db_.get(), select_.get(), key, Kind::Text, "setString check failed");
    if (!row || sqlite3_column_type(row.get(), 0) != SQLITE_TEXT) return false;
    return textOf(row.get()) == value;
}

template <class Bind>
bool PrefStore::write(Statement& statement, std::string_view operation, const Bind& bind) {
    const int result = stepWrite(statement.get(), bind(statement.get()));
    if (result == SQLITE_DONE) {
        unsyncedSetUp_ = false;
        return !sessionOnly_;
    }
    const std::string failure = std::string(operation) + ": " + sqlite3_errmsg(db_.get());
    if (sessionOnly_ || !isDiskTrouble(result)) {
        log().error("PrefStore: " + failure);
        return false;
    }
    // The connection still reads what the disk holds: the session goes on from there, this write in it.
    if (playOnInMemory(failure, db_.get()) &&
        stepWrite(statement.get(), bind(statement.get())) != SQLITE_DONE)
        log().error("PrefStore: " + std::string(operation) + " in memory too: " + sqlite3_errmsg(db_.get()));
    return false;
}

bool PrefStore::setInt(std::string_view key, std::int32_t value) {
    if (!connected()) return false;
    if (holds(key, value)) return true;
    return write(upsert_, "setInt failed", [&](sqlite3_stmt* statement) {
        return bindEntry(statement, key, Kind::Integer) && sqlite3_bind_int(statement, 3, value) == SQLITE_OK;
    });
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
    if (!connected()) return false;
    if (holds(key, value)) return true;
    return write(upsert_, "setString failed", [&](sqlite3_stmt* statement) {
        return bindEntry(statement, key, Kind::Text) && bindText(statement, 3, value) == SQLITE_OK;
    });
}

bool PrefStore::deleteKey(std::string_view key) {
    if (nothingStoredYet()) return true;
    if (!connected()) return false;
    return write(deleteKey_, "deleteKey failed",
                 [&](sqlite3_stmt* statement) { return bindText(statement, 1, key) == SQLITE_OK; });
}

bool PrefStore::deleteAll() {
    if (nothingStoredYet()) return true;
    if (!connected()) return false;
    return write(deleteAll_, "deleteAll failed", [](sqlite3_stmt*) { return true; });
}

} // namespace sky
