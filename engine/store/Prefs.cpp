#include "engine/store/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* saveFileName = "prefs.sqlite";
// Journal files SQLite keeps next to a database. Whatever of them is left beside an
// unreadable save travels with it, so the fresh store never replays a stale journal.
constexpr const char* sideFileSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int busyTimeoutMs = 1000;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a cached statement when the call using it ends, so it holds no read lock and
// no pointer into the caller's strings.
class StatementUse {
public:
    explicit StatementUse(const Statement& statement) : statement_(statement.get()) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

enum class ValueType { Int, Float, String };

const char* TypeName(ValueType type) {
    switch (type) {
        case ValueType::Int: return "int";
        case ValueType::Float: return "float";
        case ValueType::String: return "string";
    }
    return "string";
}

std::string FloatText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Corruption means the file itself is bad and has to go; any other failure (locked,
// read-only, I/O) may be passing, so the file is left exactly where it is.
bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Store;

struct OpenOutcome {
    std::unique_ptr<Store> store;
    bool unreadable = false;  // the file is damaged or is not our save
    std::string reason;
};

class Store {
public:
    // With `copyFrom`, a store in memory holding a copy of that save file (opened read-only).
    static OpenOutcome Open(const std::string& location, bool onDisk, const fs::path* copyFrom = nullptr);

    bool automatic = false;  // opened by a first use, so a new process starts without it

    // A batch's writes are held in one transaction, begun by its first write.
    ~Store() { Commit(); }

    void Commit() {
        if (!inTransaction_) return;
        inTransaction_ = false;
        if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            ReportError("commit", "a batch of writes");
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    std::optional<int> GetInt(const std::string& key) {
        return Find(key, ValueType::Int, [](sqlite3_stmt* row) -> std::optional<int> {
            if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 value = sqlite3_column_int64(row, 1);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
            return static_cast<int>(value);
        });
    }

    std::optional<float> GetFloat(const std::string& key) {
        return Find(key, ValueType::Float, [](sqlite3_stmt* row) -> std::optional<float> {
            int columnType = sqlite3_column_type(row, 1);
            // SQLite stores a NaN as NULL.
            if (columnType == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (columnType != SQLITE_FLOAT) return std::nullopt;
            double value = sqlite3_column_double(row, 1);
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
            return static_cast<float>(value);
        });
    }

    std::optional<std::string> GetString(const std::string& key) {
        return Find(key, ValueType::String, [](sqlite3_stmt* row) -> std::optional<std::string> {
            if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return std::nullopt;
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 1)));
        });
    }

    bool SetInt(const std::string& key, int value) {
        return Put(key, ValueType::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
    }
    bool SetFloat(const std::string& key, float value) {
        return Put(key, ValueType::Float, [value](sqlite3_stmt* s) {
            return std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
        });
    }
    bool SetString(const std::string& key, const std::string& value) {
        return Put(key, ValueType::String, [&value](sqlite3_stmt* s) { return BindText(s, 3, value) ? SQLITE_OK : SQLITE_ERROR; });
    }

    bool HasKey(const std::string& key) {
        StatementUse use(has_);
        int rc = BindText(*use, 1, key) ? sqlite3_step(*use) : SQLITE_ERROR;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("read", key);
        return rc == SQLITE_ROW;
    }

    // True when a key was removed.
    bool DeleteKey(const std::string& key) {
        JoinBatch();
        StatementUse use(delete_);
        if (!BindText(*use, 1, key) || sqlite3_step(*use) != SQLITE_DONE) {
            ReportError("delete", key);
            return false;
        }
        return sqlite3_changes(db_.get()) > 0;
    }

    // Returns the keys removed, all in one transaction.
    std::vector<std::string> DeleteAll() {
        std::vector<std::string> keys;
        JoinBatch();
        // Inside a batch a savepoint keeps the wipe whole without ending the batch's transaction.
        const char* begin = inTransaction_ ? "SAVEPOINT wipe" : "BEGIN IMMEDIATE";
        const char* commit = inTransaction_ ? "RELEASE wipe" : "COMMIT";
        const char* rollback = inTransaction_ ? "ROLLBACK TO wipe; RELEASE wipe" : "ROLLBACK";
        if (sqlite3_exec(db_.get(), begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
            ReportError("delete", "all keys");
            return {};
        }
        bool ok = true;
        {
            StatementUse use(keys_);
            int rc;
            while ((rc = sqlite3_step(*use)) == SQLITE_ROW) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
                keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(*use, 0)));
            }
            ok = rc == SQLITE_DONE;
        }
        ok = ok && sqlite3_exec(db_.get(), "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_exec(db_.get(), commit, nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            ReportError("delete", "all keys");
            sqlite3_exec(db_.get(), rollback, nullptr, nullptr, nullptr);
            return {};
        }
        return keys;
    }

private:
    explicit Store(DbHandle db) : db_(std::move(db)) {}

    // Reads `key` when it holds a value of `type`; `read` takes the value from the row.
    template <class Read>
    auto Find(const std::string& key, ValueType type, Read read) -> decltype(read(nullptr)) {
        StatementUse use(select_);
        int rc = BindText(*use, 1, key) ? sqlite3_step(*use) : SQLITE_ERROR;
        if (rc == SQLITE_ROW) {
            auto storedType = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
            if (storedType && std::string_view(storedType) == TypeName(type)) return read(*use);
        } else if (rc != SQLITE_DONE) {
            ReportError("read", key);
        }
        return std::nullopt;
    }

    // Opens the transaction of a batch that is open, on its first write.
    void JoinBatch();

    template <class Bind>
    bool Put(const std::string& key, ValueType type, Bind bindValue) {
        JoinBatch();
        StatementUse use(upsert_);
        bool ok = BindText(*use, 1, key) &&
                  sqlite3_bind_text(*use, 2, TypeName(type), -1, SQLITE_STATIC) == SQLITE_OK &&
                  bindValue(*use) == SQLITE_OK && sqlite3_step(*use) == SQLITE_DONE;
        if (!ok) ReportError("write", key);
        return ok;
    }

    void ReportError(const char* action, const std::string& key) {
        Log::Error(std::string("Prefs: could not ") + action + " '" + key + "': " + sqlite3_errmsg(db_.get()));
    }

    DbHandle db_;
    Statement select_, has_, upsert_, delete_, keys_;
    bool inTransaction_ = false;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

OpenOutcome Fail(sqlite3* db, int code, std::string reason = {}) {
    OpenOutcome outcome;
    outcome.unreadable = IsCorruption(code);
    outcome.reason = !reason.empty() ? std::move(reason) : db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return outcome;
}

// The table holds exactly (key TEXT PRIMARY KEY, type, value). `code` reports a failure
// to read the layout; a layout that merely differs leaves it SQLITE_OK.
bool HasExpectedLayout(sqlite3* db, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    Statement info(raw);
    if (code != SQLITE_OK) return false;
    const char* expected[] = {"key", "type", "value"};
    int column = 0;
    bool matches = true;
    while ((code = sqlite3_step(info.get())) == SQLITE_ROW) {
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        bool isKey = sqlite3_column_int(info.get(), 5) == 1;
        if (column >= 3 || !name || std::string_view(name) != expected[column] || isKey != (column == 0)) matches = false;
        ++column;
    }
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    return matches && column == 3;
}

// Copies a save we may not write into `target`. A read-only folder cannot take the shared-memory
// file a write-ahead save needs, so that case opens the file as unchanging instead.
int CopyReadOnly(sqlite3* target, const fs::path& file) {
    int rc = SQLITE_CANTOPEN;
    for (bool immutable : {false, true}) {
        std::string uri = "file:" + file.string() + (immutable ? "?immutable=1" : "");
        sqlite3* raw = nullptr;
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbHandle source(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", raw, "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
            continue;
        }
        rc = sqlite3_backup_step(backup, -1);
        int finish = sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE && finish == SQLITE_OK) return SQLITE_OK;
        if (rc == SQLITE_DONE) rc = finish;
    }
    return rc;
}

OpenOutcome Store::Open(const std::string& location, bool onDisk, const fs::path* copyFrom) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);  // SQLite hands back a handle even when opening fails
    if (rc != SQLITE_OK) return Fail(raw, rc);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    if (copyFrom && (rc = CopyReadOnly(raw, *copyFrom)) != SQLITE_OK) return Fail(nullptr, rc);
    if (sqlite3_db_readonly(raw, "main") == 1) return Fail(raw, SQLITE_READONLY, "the file is read-only");

    // Read every page now, so a damaged save is found here rather than at some later read.
    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check(1)", -1, &check, nullptr);
        Statement quickCheck(check);
        if (rc != SQLITE_OK) return Fail(raw, rc);
        rc = sqlite3_step(check);
        if (rc != SQLITE_ROW) return Fail(raw, rc);
        auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            std::string detail = verdict ? verdict : "no verdict";
            std::replace(detail.begin(), detail.end(), '\n', ' ');  // the log line stays one line
            return Fail(raw, SQLITE_CORRUPT, "integrity check failed: " + detail);
        }
    }

    sqlite3_stmt* count = nullptr;
    rc = sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr);
    Statement countSchema(count);
    if (rc != SQLITE_OK || (rc = sqlite3_step(count)) != SQLITE_ROW) return Fail(raw, rc);
    bool empty = sqlite3_column_int(count, 0) == 0;
    countSchema.reset();

    if (!empty) {
        if (!HasExpectedLayout(raw, rc)) {
            if (rc != SQLITE_OK) return Fail(raw, rc);
            return Fail(raw, SQLITE_NOTADB, "it holds no prefs table of the expected layout");
        }
    }
    // With the write-ahead log, NORMAL syncs only at checkpoints: a commit is in the log (and
    // survives the process being killed) when the write returns, the file is never left corrupt,
    // and only a power loss may drop the last commits. A sync per write would cost milliseconds.
    // A new save holds nothing yet, so setting it up need not wait for the disk (a first start
    // paid tens of milliseconds of syncs): a power loss meanwhile leaves at worst a damaged empty
    // file, moved aside at the next start like any damaged save.
    if (onDisk && (rc = Exec(raw, empty ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return Fail(raw, rc);
    if (onDisk && (rc = Exec(raw, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return Fail(raw, rc);
    // Creating the table, or stamping the version, is the first write: a save we cannot
    // write to is found here.
    if (empty && (rc = Exec(raw, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")) != SQLITE_OK)
        return Fail(raw, rc);
    if ((rc = Exec(raw, "PRAGMA user_version=1")) != SQLITE_OK) return Fail(raw, rc);
    if (onDisk && empty && (rc = Exec(raw, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(raw, rc);

    std::unique_ptr<Store> store(new Store(std::move(db)));
    struct {
        Statement& target;
        const char* sql;
    } statements[] = {
        {store->select_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {store->has_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {store->upsert_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {store->delete_, "DELETE FROM prefs WHERE key = ?1"},
        {store->keys_, "SELECT key FROM prefs ORDER BY key"},
    };
    for (auto& [target, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        target.reset(prepared);
        if (rc != SQLITE_OK) return Fail(raw, rc);
    }
    OpenOutcome outcome;
    outcome.store = std::move(store);
    return outcome;
}

// Anything there, or a path we cannot even inspect, counts: never risk replacing a file.
bool Occupied(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool Taken(const fs::path& file) {
    if (Occupied(file)) return true;
    for (const char* suffix : sideFileSuffixes) {
        fs::path side = file;
        side += suffix;
        if (Occupied(side)) return true;
    }
    return false;
}

// Moves an unreadable save to prefs.sqlite.corrupt (then .corrupt.1, .2, ...), never over an
// earlier one. Returns where it went, or nothing when it could not be moved.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
    constexpr int maxAttempts = 10000;
    for (int n = 0; n < maxAttempts; ++n) {
        fs::path target = file;
        target += ".corrupt";
        if (n > 0) {
            target += ".";
            target += std::to_string(n);
        }
        if (Taken(target)) continue;
        for (const char* suffix : sideFileSuffixes) {
            fs::path side = file, sideTarget = target;
            side += suffix;
            sideTarget += suffix;
            if (!Occupied(side)) continue;
            fs::rename(side, sideTarget, ec);
            if (ec) return std::nullopt;
        }
        fs::rename(file, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

// A write-ahead file without a valid header holds nothing SQLite will replay; it is moved aside
// (like an unreadable save, kept for a look) and said in one line instead of vanishing quietly.
void SetAsideBrokenLog(const fs::path& file) {
    fs::path wal = file;
    wal += "-wal";
    std::error_code ec;
    if (!fs::is_regular_file(wal, ec)) return;
    auto size = fs::file_size(wal, ec);
    if (ec || size == 0) return;
    unsigned char header[4] = {};
    if (FILE* in = std::fopen(wal.c_str(), "rb")) {
        size_t got = std::fread(header, 1, sizeof header, in);
        std::fclose(in);
        bool magic = got == 4 && header[0] == 0x37 && header[1] == 0x7f && header[2] == 0x06 && (header[3] & 0xfe) == 0x82;
        if (magic && size >= 32) return;
    } else {
        return;
    }
    fs::path target = wal;
    target += ".corrupt";
    for (int n = 1; Occupied(target) && n < 10000; ++n) {
        target = wal;
        target += ".corrupt." + std::to_string(n);
    }
    fs::rename(wal, target, ec);
    if (ec) Log::Warning("Prefs: write-ahead file " + wal.string() + " is not a valid log and could not be moved aside (" + ec.message() + ")");
    else Log::Warning("Prefs: write-ahead file " + wal.string() + " is not a valid log; moved it to " + target.string() + " and opened the save without it");
}

struct PrefsState {
    std::unique_ptr<Store> store;
    std::string readOnlyFile;  // the save this run plays from but cannot write; empty when writable
    int batchDepth = 0;
    Prefs::WriteObserver observer;
    fs::path dataPath;  // set on the command line; empty means the default
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void Store::JoinBatch() {
    if (inTransaction_ || State().batchDepth == 0) return;
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) inTransaction_ = true;
    else ReportError("begin", "a batch of writes");  // each write then commits on its own
}

std::unique_ptr<Store> OpenMemory() {
    auto outcome = Store::Open(":memory:", false);
    if (!outcome.store) Log::Error("Prefs: could not open an in-memory store: " + outcome.reason);
    return std::move(outcome.store);
}

// The open store; with none open, the first use gets an in-memory one that lasts until a
// new process starts.
Store* Current() {
    auto& state = State();
    if (!state.store) {
        state.store = OpenMemory();
        if (state.store) state.store->automatic = true;
    }
    return state.store.get();
}

void Notify(const std::string& key, const std::string& valueText, bool deleted) {
    if (auto& file = State().readOnlyFile; !file.empty()) {
        Log::Error("Prefs: cannot store '" + key + "' in the read-only save " + file + "; changes are kept for this run only");
        file.clear();  // said once
    }
    auto observer = State().observer;  // the observer may replace itself while it runs
    if (observer) observer(key, valueText, deleted);
}

const bool prefsReset = ProcessStatics::Register([] {
    auto& state = State();
    if (state.store && state.store->automatic) state.store.reset();
});

}  // namespace

fs::path PersistentDataPath() {
    const auto& set = State().dataPath;
    if (!set.empty()) return set;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "mia";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "mia";
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path(".") : temp) / "mia";
}

void SetPersistentDataPath(const fs::path& folder) { State().dataPath = folder; }

bool Prefs::Open(const fs::path& folder) {
    auto& state = State();
    state.store.reset();
    state.readOnlyFile.clear();
    const fs::path file = folder / saveFileName;
    auto fallBack = [&state](const std::string& line) {
        Log::Error(line + "; keeping values in memory for this run");
        state.store = OpenMemory();
        return false;
    };

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fallBack("Prefs: could not create the data folder " + folder.string() + " (" + ec.message() + ")");

    SetAsideBrokenLog(file);
    std::error_code sizeError;
    if (fs::is_regular_file(file, sizeError) && fs::file_size(file, sizeError) == 0 && !sizeError)
        Log::Warning("Prefs: save file " + file.string() + " was empty; started from defaults");
    auto outcome = Store::Open(file.string(), true);
    if (!outcome.store && !outcome.unreadable && fs::is_regular_file(file, sizeError)) {
        // A save we may read but not write (a read-only file or folder) is still the player's:
        // play from a copy in memory rather than from level 1.
        auto copy = Store::Open(":memory:", false, &file);
        if (copy.store) {
            Log::Warning("Prefs: save file " + file.string() + " cannot be written (" + outcome.reason +
                         "); playing from it, changes last this run only");
            state.store = std::move(copy.store);
            state.readOnlyFile = file.string();
            return true;
        }
    }
    if (!outcome.store && outcome.unreadable) {
        auto moved = MoveAside(file, ec);
        if (!moved)
            return fallBack("Prefs: save file " + file.string() + " is unreadable (" + outcome.reason +
                            ") and could not be moved aside (" + ec.message() + ")");
        Log::Error("Prefs: save file " + file.string() + " is unreadable (" + outcome.reason + "); moved it to " +
                   moved->string() + " and started from defaults");
        outcome = Store::Open(file.string(), true);
    }
    if (!outcome.store) return fallBack("Prefs: could not open save file " + file.string() + " (" + outcome.reason + ")");
    state.store = std::move(outcome.store);
    return true;
}

void Prefs::OpenInMemory() {
    State().readOnlyFile.clear();
    State().store = OpenMemory();
}

void Prefs::Close() {
    State().readOnlyFile.clear();
    State().store.reset();
}

bool Prefs::IsOpen() { return State().store != nullptr; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    Store* store = Current();
    return store ? store->GetInt(key).value_or(defaultValue) : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    Store* store = Current();
    return store ? store->GetFloat(key).value_or(defaultValue) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    Store* store = Current();
    if (!store) return defaultValue;
    auto value = store->GetString(key);
    return value ? std::move(*value) : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Store* store = Current();
    if (store && store->SetInt(key, value)) Notify(key, std::to_string(value), false);
}

void Prefs::SetFloat(const std::string& key, float value) {
    Store* store = Current();
    if (store && store->SetFloat(key, value)) Notify(key, FloatText(value), false);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store* store = Current();
    if (store && store->SetString(key, value)) Notify(key, value, false);
}

bool Prefs::HasKey(const std::string& key) {
    Store* store = Current();
    return store && store->HasKey(key);
}

void Prefs::DeleteKey(const std::string& key) {
    Store* store = Current();
    if (store && store->DeleteKey(key)) Notify(key, "", true);
}

void Prefs::DeleteAll() {
    Store* store = Current();
    if (!store) return;
    for (const auto& key : store->DeleteAll()) Notify(key, "", true);
}

void Prefs::Save() {
    if (auto& store = State().store) store->Commit();
}

Prefs::Batch::Batch() { ++State().batchDepth; }

Prefs::Batch::~Batch() {
    auto& state = State();
    if (--state.batchDepth == 0 && state.store) state.store->Commit();
}

void Prefs::SetWriteObserver(WriteObserver observer) { State().observer = std::move(observer); }

}  // namespace engine
