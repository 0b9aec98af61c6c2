#include "persistence/SessionCache.h"

#include "core/KelvoSerialization.h"
#include "platform/text/Utf16Size.h"

#include <atomic>
#include <string_view>
#include <unordered_set>

namespace Kelvo::Framework::Managers {

namespace {

// The whole cache's text is HEAD + session texts joined by "," + TAIL.
constexpr std::string_view HEAD = "{\"game_sessions\":[";
constexpr std::string_view TAIL = "]}";

}  // namespace

SessionCache::SessionCache(Web::ReportSessionsData data) {
    for (const auto& session : data.game_sessions) Append(session);
}

SessionCache::Sequence SessionCache::Append(const Web::GameSessionData& session) {
    std::string text = Utils::KelvoSerialization::ToJson(session);
    const auto utf16 = Platform::Utf16ByteCount(text);
    Push(std::move(text), utf16);
    return _entries.back().sequence;
}

void SessionCache::Push(std::string text, std::int64_t utf16) {
    _partsUtf16 += utf16;
    _entries.push_back({NextSequence(), std::move(text), utf16});
}

std::size_t SessionCache::AppendNew(const std::vector<Web::GameSessionData>& sessions) {
    std::unordered_set<std::string> held;
    for (const auto& e : _entries) held.insert(e.text);
    std::size_t appended = 0;
    for (const auto& session : sessions) {
        std::string text = Utils::KelvoSerialization::ToJson(session);
        if (!held.insert(text).second) continue;
        const auto utf16 = Platform::Utf16ByteCount(text);
        Push(std::move(text), utf16);
        ++appended;
    }
    return appended;
}

void SessionCache::AppendAll(const SessionCache& later) {
    for (const auto& e : later._entries) Push(e.text, e.utf16);
}

SessionCache::Sequence SessionCache::NextSequence() noexcept {
    static std::atomic<Sequence> next{0};
    return ++next;
}

std::int64_t SessionCache::utf16Size() const noexcept {
    const auto commas = _entries.empty() ? 0 : static_cast<std::int64_t>(_entries.size() - 1);
    return static_cast<std::int64_t>(HEAD.size() + TAIL.size()) * 2 + _partsUtf16 + commas * 2;
}

void SessionCache::DropFront() {
    _partsUtf16 -= _entries.front().utf16;
    _entries.pop_front();
}

SessionCache::Trim SessionCache::ApplyLimit(std::int64_t limit, const std::function<void(std::int64_t)>& onTrim) {
    Trim trim;
    const auto before = utf16Size();
    while (!_entries.empty() && utf16Size() > limit) {
        DropFront();
        ++trim.sessions;
        if (onTrim) onTrim(utf16Size());
    }
    trim.utf16 = before - utf16Size();
    return trim;
}

void SessionCache::DropThrough(Sequence last) {
    while (!_entries.empty() && _entries.front().sequence <= last) DropFront();
}

std::optional<SessionCache::Sequence> SessionCache::lastSequence() const noexcept {
    if (_entries.empty()) return std::nullopt;
    return _entries.back().sequence;
}

std::string SessionCache::text() const {
    std::size_t bytes = HEAD.size() + TAIL.size() + _entries.size();
    for (const auto& e : _entries) bytes += e.text.size();
    std::string text;
    text.reserve(bytes);
    text += HEAD;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i > 0) text += ',';
        text += _entries[i].text;
    }
    text += TAIL;
    return text;
}

}  // namespace Kelvo::Framework::Managers
