#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

/// Persisted preferences: 32-bit integers and texts by key, in an SQLite database file. An integer
/// and a text under the same key are separate entries. Every write is on disk when the call returns;
/// a read of an absent key gives 0 or "". Failures are logged ("PrefStore: ...") and never thrown.
/// One store is used from one thread; several processes may open the same file at once.
///
/// A database that does not exist yet is made by the first write: until then reads give absent
/// values without touching the disk, unless another process has made the file since, which the
/// store then opens and reads. A first run that stores nothing leaves no file behind.
///
/// A file that cannot be written (read-only) is said so once at open; its preferences are copied
/// into memory, so that the session reads back what it writes (the chosen level plays) while no
/// write reaches the disk, and every write answers false. A file that is not a database is kept
/// aside (`prefs.sqlite.damaged`) and a fresh database started in its place.
class PrefStore {
    // Only open() makes stores, so a store in hand always has its database and statements.
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    /// Opens the database, creating the file and its table when missing (at the first write, when the
    /// file is missing or empty and its directory can take it). Null when it cannot be opened
    /// (the reason is logged). `busyTimeout` is how long a call waits for another process's write.
    [[nodiscard]] static std::unique_ptr<PrefStore>
    open(const std::filesystem::path& databaseFile,
         std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));

    explicit PrefStore(Passkey) {}
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// The integer under `key`; 0 when there is none or it cannot be read.
    [[nodiscard]] std::int32_t getInt(std::string_view key) const;
    /// The text under `key`; "" when there is none or it cannot be read.
    [[nodiscard]] std::string getString(std::string_view key) const;
    [[nodiscard]] bool hasInt(std::string_view key) const;
    [[nodiscard]] bool hasString(std::string_view key) const;

    /// False when this session's writes stay in memory: the file is read-only.
    [[nodiscard]] bool sessionOnly() const { return sessionOnly_; }

    /// Writes return true once the value is on disk, false when it is not: logged, unless the
    /// store is session-only, where the value is kept in memory and the open said so.
    [[nodiscard]] bool setInt(std::string_view key, std::int32_t value);
    [[nodiscard]] bool setString(std::string_view key, std::string_view value);
    /// Removes the integer and the text under `key`; true also when there was neither.
    [[nodiscard]] bool deleteKey(std::string_view key);
    [[nodiscard]] bool deleteAll();

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    /// Connects and prepares the statements, keeping aside a file that is not a database; false
    /// (logged) when that fails, leaving the store unconnected.
    bool openNow();
    /// Unconnected, with no file of any content: nothing is stored to read or delete.
    [[nodiscard]] bool nothingStoredYet() const;
    /// Connected, or connected now because another process has made the file since the open.
    [[nodiscard]] bool readable() const;
    /// Connected, or connected now: a database not made yet is made for the write.
    [[nodiscard]] bool writable();
    /// SQLITE_OK, or the code of the step that failed (logged).
    int connect(const std::filesystem::path& databaseFile, std::chrono::milliseconds busyTimeout);
    bool copyIntoMemory(const std::filesystem::path& databaseFile);
    bool prepareStatements();
    [[nodiscard]] bool prepare(Statement& statement, std::string_view sql);
    /// The entry holds that value already (in a store whose writes reach the disk).
    [[nodiscard]] bool holds(std::string_view key, std::int32_t value) const;
    [[nodiscard]] bool holds(std::string_view key, std::string_view value) const;
    [[nodiscard]] bool finishWrite(sqlite3_stmt* statement, bool bound, std::string_view operation);

    std::filesystem::path file_;
    std::chrono::milliseconds busyTimeout_{0};
    // Null until the database is opened, which may be put off until it is first needed; declared
    // before the statements so that it is closed after they are finalized.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement select_;
    Statement upsert_;
    Statement deleteKey_;
    Statement deleteAll_;
    bool sessionOnly_ = false;
    // Made by this session and not written to since: nothing in it needs syncing to disk.
    bool unsyncedSetUp_ = false;
};

} // namespace sky
