/*
 * Keeps three typed maps in memory and writes them out as one JSON document after a change. The
 * constructor loads the file; the getters then answer from memory. Setters and deletions change
 * the maps and end in `Save`, which first retries a failed load, so that the file's values merge
 * with the changes made since.
 */
#include "platform/storage/Preferences.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

namespace Platform {

namespace {

struct PreferencesFile {
    std::map<std::string, std::string> strings;
    std::map<std::string, std::int64_t> ints;
    std::map<std::string, double> floats;
    PIM_JSON_FIELDS(PreferencesFile, strings, ints, floats)
};

}  // namespace

Preferences::Preferences(Storage& storage, Log& log) : _storage(storage), _log(log) { Load(); }

std::string Preferences::filePath() const { return _storage.persistentDataPath() + "/preferences.json"; }

void Preferences::Load() {
    auto read = _storage.Read(filePath());
    // A missing file is not a failure: it goes on to the empty check below and leaves the store
    // empty but writable.
    _unread = read.outcome == FileRead::Outcome::Failed;
    if (_unread) {
        _log.Error("Preferences could not be read; the file stays as it is until it reads: " + read.error);
        return;
    }
    if (read.bytes.empty()) return;
    auto file = Json::TryRead<PreferencesFile>(read.bytes);
    if (!file) {
        _log.Warning(std::string("Preferences file unreadable, starting empty: ") + file.error().what());
        return;
    }
    // Values changed while the file could not be read are newer than the file's.
    const auto take = [this](auto& from, auto& into) {
        // The set also names deleted keys, and keys whose kind changed. If "a" is an int in the
        // file and was set as a float meanwhile, taking the int too would put "a" in two maps.
        for (auto& [key, value] : from)
            if (!_changedUnread.contains(key)) into.emplace(key, std::move(value));
    };
    if (!_clearedUnread) {
        take(file->strings, _strings);
        take(file->ints, _ints);
        take(file->floats, _floats);
    }
}

void Preferences::Save() {
    // The marks must outlive `Load`, which filters by them. If it fails again they stay for the
    // next try, and `Storage` refuses the write below.
    if (_unread) {
        Load();
        if (!_unread) {
            _changedUnread.clear();
            _clearedUnread = false;
        }
    }
    PreferencesFile file{_strings, _ints, _floats};
    auto result = _storage.WriteAllText(filePath(), Json::Write(file));
    // After a failed write, setting the same value again gets past the shortcut in `Set` and
    // retries.
    _saved = static_cast<bool>(result);
    if (!result) _log.Error("Preferences not saved: " + result.error);
}

bool Preferences::HasKey(const std::string& key) const {
    return _strings.contains(key) || _ints.contains(key) || _floats.contains(key);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _strings.find(key);
    return it == _strings.end() ? fallback : it->second;
}

std::int64_t Preferences::GetInt(const std::string& key, std::int64_t fallback) const {
    auto it = _ints.find(key);
    return it == _ints.end() ? fallback : it->second;
}

double Preferences::GetFloat(const std::string& key, double fallback) const {
    auto it = _floats.find(key);
    return it == _floats.end() ? fallback : it->second;
}

void Preferences::Forget(const std::string& key) {
    if (_unread) _changedUnread.insert(key);
    _strings.erase(key);
    _ints.erase(key);
    _floats.erase(key);
}

template <class T>
void Preferences::Set(std::map<std::string, T>& values, const std::string& key, T value) {
    // A key holds one kind of value, so the same value of the same kind is no change.
    if (const auto it = values.find(key); _saved && it != values.end() && it->second == value) return;
    // Removes the key from the other two maps as well, so a key that changes kind leaves no old
    // value behind.
    Forget(key);
    values[key] = std::move(value);
    Save();
}

void Preferences::SetString(const std::string& key, std::string value) { Set(_strings, key, std::move(value)); }

void Preferences::SetInt(const std::string& key, std::int64_t value) { Set(_ints, key, value); }

void Preferences::SetFloat(const std::string& key, double value) { Set(_floats, key, value); }

void Preferences::DeleteKey(const std::string& key) {
    // While the file is unread, a key absent from memory may still be in it, so the deletion has
    // to be recorded.
    if (!HasKey(key) && !_unread) return;
    Forget(key);
    Save();
}

void Preferences::DeleteAll() {
    // Set before `Save`, whose reload would otherwise bring the file's old values back.
    _clearedUnread = _unread;
    _strings.clear();
    _ints.clear();
    _floats.clear();
    Save();
}

}  // namespace Platform
