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
/// and a text under the same key are separate entries. Every write that answers true is on disk when
/// the call returns; a read of an absent key gives 0 or "". Failures are logged ("PrefStore: ...") and never
/// thrown. One store is used from one thread; several processes may open the same file at once.
///
/// A database that does not exist yet is made by the first write: until then reads give absent
/// values without touching the disk, unless another process has made the file since, which the
/// store then opens and reads. A first run that stores nothing leaves no file behind.
///
/// A database that cannot be opened, set up or written to for good (read-only, a folder in its place,
/// a directory that cannot take it, a full disk, an I/O error) is said so once; what of its
/// preferences can be read is copied into memory, so that the session reads back what it writes
/// (the chosen level plays) while no write reaches the disk, and every write answers false. Another
/// process's lock, at the open too, only fails the call, and the next call tries again. A file that is
/// not a database is kept aside (`prefs.sqlite.damaged`, or the first free `.damaged-2`, ...) and a fresh
/// database started in its place.
class PrefStore {
    // Only open() makes stores, so a store in hand always has its database and statements.
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    /// Opens the database, creating the file and its table when missing (at the first write, when the
    /// file is missing or empty and its directory can take it). A database that cannot be opened
    /// gives a session-only store (the reason is logged); null only when not even memory can hold
    /// one. `busyTimeout` is how long a call waits for another process's write.
    [[nodiscard]] static std::unique_ptr<PrefStore>
    open(const std::filesystem::path& databaseFile,
         std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));

    explicit PrefStore(Passkey) {}
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// The integer under `key`; 0 when there is none or it cannot be read. One stored wider than
    /// 32 bits (by another tool) reads as the nearest 32-bit value.
    [[nodiscard]] std::int32_t getInt(std::string_view key) const;
    /// The text under `key`; "" when there is none or it cannot be read.
    [[nodiscard]] std::string getString(std::string_view key) const;
    [[nodiscard]] bool hasInt(std::string_view key) const;
    [[nodiscard]] bool hasString(std::string_view key) const;

    /// True when this session's writes stay in memory: the database cannot be written.
    [[nodiscard]] bool sessionOnly() const { return sessionOnly_; }

    /// Writes return true once the value is on disk, false when it is not: logged, unless the
    /// store is session-only, where the value is kept in memory and the log said so once.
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
    using Connection = std::unique_ptr<sqlite3, DatabaseCloser>;

    /// Connects and prepares the statements, keeping aside a file that is not a database; the code
    /// of the step that failed (its reason in `failure_`) leaves the store unconnected.
    int openNow();
    /// Unconnected, with no file of any content: nothing is stored to read or delete.
    [[nodiscard]] bool nothingStoredYet() const;
    /// Connected, or connected now because another process has made the file since the open.
    [[nodiscard]] bool readable() const;
    /// Connected, or connected now (a database not made yet is made), or session-only from now on
    /// because the database cannot be had; false only while another process holds it.
    [[nodiscard]] bool connected();
    /// Goes on in memory with what could be read of the database (from `source`, else a
    /// connection of its own), saying once why; false (logged) when memory cannot be had.
    bool playOnInMemory(const std::string& reason, sqlite3* source);
    [[nodiscard]] Connection storedInMemory(sqlite3* source) const;
    /// SQLITE_OK, or the code of the step that failed (its reason in `failure_`).
    int connect();
    int prepareStatements();
    void finalizeStatements();
    [[nodiscard]] bool prepare(Statement& statement, std::string_view sql);
    /// The entry holds that value already (in a store whose writes reach the disk).
    [[nodiscard]] bool holds(std::string_view key, std::int32_t value) const;
    [[nodiscard]] bool holds(std::string_view key, std::string_view value) const;
    /// Binds (`bind` false when it cannot) and steps the statement; a full disk or an I/O error
    /// turns the store session-only with the write kept in memory.
    template <class Bind>
    [[nodiscard]] bool write(Statement& statement, std::string_view operation, const Bind& bind);

    std::filesystem::path file_;
    std::chrono::milliseconds busyTimeout_{0};
    // Null until the database is opened, which may be put off until it is first needed; declared
    // before the statements so that it is closed after they are finalized.
    Connection db_;
    Statement select_;
    Statement upsert_;
    Statement deleteKey_;
    Statement deleteAll_;
    // Why the last connection failed, for the line that says so.
    std::string failure_;
    bool sessionOnly_ = false;
    // Made by this session and not written to since: nothing in it needs syncing to disk.
    bool unsyncedSetUp_ = false;
};

} // namespace sky
