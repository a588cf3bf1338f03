#include "engine/prefs/Preferences.h"

#include <sqlite3.h>

#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/files/SetAside.h"
#include "engine/log/Log.h"

namespace engine::prefs {
namespace {

// WAL: a commit is one append to the log, cheap enough for every set; NORMAL flushes
// the log to the disk only at checkpoints, which Save() forces. The value column has
// no declared type, so SQLite keeps each value's own type.
constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

void Complain(sqlite3* db, std::string_view what) {
    log::Warning("preferences: " + std::string(what) + ": " + sqlite3_errmsg(db));
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// One prepared statement whose first parameter is the key.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            Complain(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ready() const { return statement != nullptr; }
    sqlite3_stmt* Get() const { return statement; }

    // Binds the key, lets `bindValue` bind the rest, and takes one step; the caller
    // reads the row, if any, and then calls Reset.
    template <typename Bind>
    int Step(std::string_view key, Bind bindValue) {
        sqlite3_clear_bindings(statement);
        BindText(statement, 1, key);
        bindValue(statement);
        return sqlite3_step(statement);
    }
    void Reset() { sqlite3_reset(statement); }

private:
    sqlite3_stmt* statement = nullptr;
};

constexpr auto kNoValue = [](sqlite3_stmt*) {};

// The stored value of `key` through `read` when it has SQLite type `type`, else the default.
template <typename T, typename Read>
T ReadTyped(Statement& select, std::string_view key, int type, T defaultValue, Read read) {
    T result = std::move(defaultValue);
    if (select.Step(key, kNoValue) == SQLITE_ROW && sqlite3_column_type(select.Get(), 0) == type)
        result = read(select.Get());
    select.Reset();
    return result;
}

template <typename Bind>
bool Write(sqlite3* db, Statement& statement, std::string_view key, Bind bindValue) {
    bool done = statement.Step(key, bindValue) == SQLITE_DONE;
    statement.Reset();
    if (!done) Complain(db, "cannot write a preference");
    return done;
}

sqlite3* OpenDatabase(const std::string& name, int& error) {
    sqlite3* db = nullptr;
    error = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (error == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        error = sqlite3_exec(db, kSetUp, nullptr, nullptr, nullptr);
    }
    if (error != SQLITE_OK) {
        if (db) log::Warning("preferences: cannot open " + name + ": " + sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// Keeps a damaged table, with its log and index, for whoever wants to look at it, and
// makes room for a new one.
bool SetAside(const std::filesystem::path& file) {
    return files::SetAside(file, {"-wal", "-shm"}).has_value();
}

// Opening a file that is not a table already lets SQLite drop its log, so a foreign file
// is found by its header first, while the log is still whole. Missing or empty is fine.
bool IsForeign(const std::filesystem::path& file) {
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::ifstream in(file, std::ios::binary);
    char header[kHeader.size()] = {};
    in.read(header, sizeof header);
    return in.gcount() > 0 && std::string_view(header, static_cast<std::size_t>(in.gcount())) != kHeader;
}

}  // namespace

class Table::Statements {
public:
    explicit Statements(sqlite3* db)
        : select(db, "SELECT value FROM preferences WHERE key = ?1"),
          upsert(db,
                 "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
          remove(db, "DELETE FROM preferences WHERE key = ?1") {}

    bool Ready() const { return select.Ready() && upsert.Ready() && remove.Ready(); }

    Statement select, upsert, remove;
};

Table::Table(sqlite3* db) : db(db), statements(std::make_unique<Statements>(db)) {}

Table::~Table() {
    statements.reset();  // SQLite closes a database only once its statements are gone
    sqlite3_close_v2(db);
}

std::unique_ptr<Table> Table::Open(const std::filesystem::path& file) {
    if (IsForeign(file) && !SetAside(file)) return nullptr;
    int error = SQLITE_OK;
    sqlite3* db = OpenDatabase(file.string(), error);
    if (!db && (error == SQLITE_NOTADB || error == SQLITE_CORRUPT)) {
        if (!SetAside(file)) return nullptr;
        db = OpenDatabase(file.string(), error);
    }
    if (!db) return nullptr;
    std::unique_ptr<Table> table(new Table(db));
    if (!table->statements->Ready()) return nullptr;
    return table;
}

std::unique_ptr<Table> Table::InMemory() {
    return Open(":memory:");
}

bool Table::HasKey(std::string_view key) const {
    bool found = statements->select.Step(key, kNoValue) == SQLITE_ROW;
    statements->select.Reset();
    return found;
}

std::int64_t Table::GetInt(std::string_view key, std::int64_t defaultValue) const {
    return ReadTyped(statements->select, key, SQLITE_INTEGER, defaultValue,
                     [](sqlite3_stmt* s) { return sqlite3_column_int64(s, 0); });
}

float Table::GetFloat(std::string_view key, float defaultValue) const {
    return ReadTyped(statements->select, key, SQLITE_FLOAT, defaultValue,
                     [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 0)); });
}

std::string Table::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadTyped(statements->select, key, SQLITE_TEXT, std::string(defaultValue), [](sqlite3_stmt* s) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
}

bool Table::SetInt(std::string_view key, std::int64_t value) {
    return Write(db, statements->upsert, key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

bool Table::SetFloat(std::string_view key, float value) {
    return Write(db, statements->upsert, key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

bool Table::SetString(std::string_view key, std::string_view value) {
    return Write(db, statements->upsert, key, [value](sqlite3_stmt* s) { BindText(s, 2, value); });
}

bool Table::DeleteKey(std::string_view key) {
    return Write(db, statements->remove, key, kNoValue);
}

bool Table::DeleteAll() {
    if (sqlite3_exec(db, "DELETE FROM preferences", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Complain(db, "cannot delete all preferences");
    return false;
}

bool Table::Save() {
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) == SQLITE_OK)
        return true;
    Complain(db, "cannot save");
    return false;
}

}  // namespace engine::prefs
