#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace Platform {

class Log;
class Storage;

// The key-value preferences store. Each change is written at once (atomically) to
// "/preferences.json" in the persistent data directory, so it survives a crash too. A
// file that could not be read is read again before the next write, and its values join
// those changed meanwhile, so a read error loses none.
// Setting the value a key already holds writes nothing, once the store is on disk.
class Preferences {
public:
    Preferences(Storage& storage, Log& log);

    [[nodiscard]] bool HasKey(const std::string& key) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const;
    [[nodiscard]] double GetFloat(const std::string& key, double fallback = 0.0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, std::int64_t value);
    void SetFloat(const std::string& key, double value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    [[nodiscard]] std::string filePath() const;

private:
    void Load();
    void Save();
    void Forget(const std::string& key);
    template <class T>
    void Set(std::map<std::string, T>& values, const std::string& key, T value);

    Storage& _storage;
    Log& _log;
    std::map<std::string, std::string> _strings;
    std::map<std::string, std::int64_t> _ints;
    std::map<std::string, double> _floats;
    // While the file could not be read: the keys set or deleted since, and whether all were.
    bool _unread = false;
    std::set<std::string> _changedUnread;
    bool _clearedUnread = false;
    bool _saved = true;  // the file holds what is in memory: false after a failed write
};

}  // namespace Platform
