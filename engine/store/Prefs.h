#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Where saves live: the folder set with SetPersistentDataPath (the command line), else
// $XDG_DATA_HOME/mia, else $HOME/.local/share/mia. An empty path clears the setting.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& folder);

// Saved key-value store: int, float and string values in one SQLite file. Every write is
// committed before it returns, so a crash never loses a value that was set; a power loss may
// drop the last writes, never corrupting the file. Writes made while a Batch is open commit
// together when the outermost one closes: one logical save, one transaction.
class Prefs {
public:
    // Groups the writes made while it lives into one transaction. Batches nest; the outermost
    // commits. Reads inside a batch see its writes.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Opens (or creates) folder/"prefs.sqlite", creating the folder if it is missing.
    // An unreadable save is moved aside and a fresh store started; returns false when the
    // folder cannot be used at all, in which case values are kept in memory for this run.
    static bool Open(const std::filesystem::path& folder);
    static void OpenInMemory();  // a fresh, empty store that is never written to disk
    static void Close();
    static bool IsOpen();

    // A missing key, or a key that holds another type, reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();  // commits the writes of an open batch now; otherwise they are already durable

    // Called after every successful write with the value as text (floats with round-trip
    // precision); a deletion reports an empty value and deleted=true.
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueText, bool deleted)>;
    static void SetWriteObserver(WriteObserver observer);
};

}  // namespace engine
