#pragma once
// The stored preference table: keys with one typed value each (integer, float or
// text), kept in one SQLite file. Reading a key as another type than it was stored
// with gives the default, as a missing key does; setting a key replaces its value
// and its type.
//
// Durability: every set and delete is committed on its own before the call returns,
// so it survives a crash of the process. Save() also forces what was committed onto
// the disk (a checkpoint with flush), so that it survives a power cut; the game calls
// it after important changes.
//
// The game reads preferences everywhere through Shared(), the process-wide table in
// the persistent data folder; tests open a Table on a folder of their own. Main
// thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine::prefs {

inline constexpr std::string_view FileName = "preferences.db";

class Table {
public:
    // Opens or creates the table. A file that is not a table (damaged, foreign) is set
    // aside with its "-wal" and "-shm" files (files/SetAside.h, earlier copies kept) and
    // a fresh table begun. Nothing when even that fails.
    static std::unique_ptr<Table> Open(const std::filesystem::path& file);
    // A table that lives only as long as the process: the fall-back when no file opens.
    static std::unique_ptr<Table> InMemory();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    bool HasKey(std::string_view key) const;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each returns false, and logs why, when the write could not be committed.
    bool SetInt(std::string_view key, std::int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    bool Save();

private:
    class Statements;
    explicit Table(sqlite3* db);

    sqlite3* db;
    std::unique_ptr<Statements> statements;
};

// The process-wide table, "preferences.db" in the persistent data folder, opened on
// first use (in memory, with an error logged, when the file cannot be opened).
Table& Shared();
// Closes the shared table; the next Shared() opens it again, in the folder then
// configured. For the test fixture and for tests of persistence.
void ResetShared();

}  // namespace engine::prefs
