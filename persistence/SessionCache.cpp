/*
 * Builds, extends and trims one JSON text in place, beside an index of entries that locate each
 * session in it. Sessions enter through Push, or through OfOwnText, which indexes a text already
 * in the right form and takes it over. They leave from the front through DropFront, whether a size
 * limit or a sequence number decides how many go. Each of these steps has to keep the buffer, its
 * start, the entry offsets and the running UTF-16 sum in agreement.
 */
#include "persistence/SessionCache.h"

#include "core/KelvoSerialization.h"
#include "persistence/CanonicalJson.h"
#include "platform/text/Utf16Size.h"
#include "platform/text/Utf8.h"

#include <atomic>
#include <cstring>
#include <unordered_set>

namespace Kelvo::Framework::Managers {

namespace {

// The whole cache's text is HEAD + session texts joined by "," + TAIL.
constexpr std::string_view HEAD = "{\"game_sessions\":[";
constexpr std::string_view TAIL = "]}";
constexpr std::string_view EMPTY = "{\"game_sessions\":[]}";

}  // namespace

SessionCache::SessionCache(const Web::ReportSessionsData& data) {
    for (const auto& session : data.game_sessions) Append(session);
}

std::optional<SessionCache> SessionCache::OfOwnText(std::string&& text) {
    CanonicalJson::Cursor cursor{text.data(), text.data() + text.size()};
    if (!cursor.Skip(HEAD)) return std::nullopt;
    SessionCache cache;
    // TAIL directly after HEAD is the empty cache: no entries are made, and the next Push rebuilds
    // the buffer from HEAD.
    if (!cursor.Skip(TAIL)) {
        do {
            const char* const start = cursor.at;
            cursor.fewerUtf16Units = 0;
            if (!CanonicalJson::Value<Web::GameSessionData>(cursor)) return std::nullopt;
            // The size is in bytes at two per UTF-16 unit: a two-byte character such as é is one
            // unit, so 2 * (2 - 1) = 2.
            const std::string_view session(start, static_cast<std::size_t>(cursor.at - start));
            // Counted while checked: the whole text is held to valid UTF-8 below.
            const auto utf16 = 2 * (static_cast<std::int64_t>(session.size()) - cursor.fewerUtf16Units);
            cache._partsUtf16 += utf16;
            cache._entries.push_back(
                {NextSequence(), static_cast<std::size_t>(start - text.data()), session.size(), utf16});
        } while (cursor.Skip(","));
        if (!cursor.Skip(TAIL)) return std::nullopt;
    }
    // Text left over after TAIL, even a newline, also refuses the takeover, since later pushes cut
    // TAIL off the buffer's very end.
    if (cursor.at != cursor.end || !Platform::IsValidUtf8(text)) return std::nullopt;
    cache._buffer = std::move(text);
    return cache;
}

Platform::Json::ReadResult<SessionCache> SessionCache::Read(std::string&& text) {
    // std::move is only a cast here: OfOwnText moves from the text just before it succeeds, so
    // after a refusal the parse below still sees all of it.
    if (auto own = OfOwnText(std::move(text))) return std::move(*own);
    auto record = Utils::KelvoSerialization::TryFromJson<Web::ReportSessionsData>(text);
    if (!record) return record.error();
    return SessionCache(*record);
}

SessionCache::Sequence SessionCache::Append(const Web::GameSessionData& session) {
    const std::string text = Utils::KelvoSerialization::ToJson(session);
    Push(text, Platform::Utf16ByteCount(text));
    return _entries.back().sequence;
}

void SessionCache::Push(std::string_view text, std::int64_t utf16) {
    if (_entries.empty()) {
        _buffer.assign(HEAD);
        _start = 0;
    } else {
        // The closing TAIL gives way to a comma and is written again after the new session, so the
        // buffer is complete JSON between calls.
        _buffer.resize(_buffer.size() - TAIL.size());
        _buffer += ',';
    }
    const auto offset = _buffer.size();
    _buffer += text;
    _buffer += TAIL;
    _partsUtf16 += utf16;
    _entries.push_back({NextSequence(), offset, text.size(), utf16});
}

std::size_t SessionCache::AppendNew(const std::vector<Web::GameSessionData>& sessions) {
    std::vector<std::string> texts;
    texts.reserve(sessions.size());
    for (const auto& session : sessions) texts.push_back(Utils::KelvoSerialization::ToJson(session));
    // The parts hold views into texts, so they are made only once texts has stopped growing; a
    // reallocation would leave views of short strings dangling.
    std::vector<Part> parts;
    parts.reserve(texts.size());
    for (const auto& text : texts) parts.push_back({text, Platform::Utf16ByteCount(text)});
    return PushNew(parts);
}

std::size_t SessionCache::AppendNew(const SessionCache& later) {
    std::vector<Part> parts;
    parts.reserve(later._entries.size());
    for (const auto& e : later._entries) parts.push_back({later.TextOf(e), e.utf16});
    return PushNew(parts);
}

std::size_t SessionCache::PushNew(const std::vector<Part>& parts) {
    // The views into the buffer are dropped before the first push moves it.
    std::vector<const Part*> fresh;
    {
        std::unordered_set<std::string_view> held;
        for (const auto& e : _entries) held.insert(TextOf(e));
        // Inserting into the same set also drops repeats within parts, keeping the first.
        for (const auto& part : parts)
            if (held.insert(part.text).second) fresh.push_back(&part);
    }
    for (const auto* part : fresh) Push(part->text, part->utf16);
    return fresh.size();
}

SessionCache::Sequence SessionCache::NextSequence() noexcept {
    static std::atomic<Sequence> next{0};
    return ++next;
}

std::string_view SessionCache::TextOf(const Entry& entry) const noexcept {
    return std::string_view(_buffer).substr(entry.offset, entry.size);
}

std::int64_t SessionCache::utf16Size() const noexcept {
    const auto commas = _entries.empty() ? 0 : static_cast<std::int64_t>(_entries.size() - 1);
    // Two ASCII sessions of 100 and 50 characters give (18 + 2) * 2 + 300 + 2 = 342; an empty
    // cache gives 40.
    return static_cast<std::int64_t>(HEAD.size() + TAIL.size()) * 2 + _partsUtf16 + commas * 2;
}

// The next session's text is preceded by the dropped one and a comma, which is room
// enough for HEAD: the cache's text then starts HEAD's length before it.
void SessionCache::DropFront() {
    _partsUtf16 -= _entries.front().utf16;
    _entries.pop_front();
    if (_entries.empty()) {
        _buffer = std::string();
        _start = 0;
        return;
    }
    // With a first session of 100 bytes at offset 18, the next lies at 119, so the text now starts
    // at 101 and HEAD fills 101 to 118.
    _start = _entries.front().offset - HEAD.size();
    std::memcpy(_buffer.data() + _start, HEAD.data(), HEAD.size());
    if (_start > _buffer.size() / 2) Compact();
}

// What was dropped goes once it is more than the text itself, so trimming costs a
// session's length on the whole.
void SessionCache::Compact() {
    _buffer.erase(0, _start);
    // Offsets count from the buffer's beginning, so they shift by exactly what was erased.
    for (auto& e : _entries) e.offset -= _start;
    _start = 0;
}

SessionCache::Trim SessionCache::ApplyLimit(std::int64_t limit, const std::function<void(std::int64_t)>& onTrim) {
    Trim trim;
    const auto before = utf16Size();
    // A limit under 40 empties the cache and stops there. With the sizes 100 and 50 above and a
    // limit of 200, one drop takes 342 to 140, and trim.utf16 is 202, the comma included.
    while (!_entries.empty() && utf16Size() > limit) {
        DropFront();
        ++trim.sessions;
        if (onTrim) onTrim(utf16Size());
    }
    trim.utf16 = before - utf16Size();
    return trim;
}

// Sequences rise from front to back, so the loop can stop at the first newer one: of 4, 5 and 7, a
// `last` of 5 leaves 7. A session already trimmed does no harm.
void SessionCache::DropThrough(Sequence last) {
    while (!_entries.empty() && _entries.front().sequence <= last) DropFront();
}

std::optional<SessionCache::Sequence> SessionCache::lastSequence() const noexcept {
    if (_entries.empty()) return std::nullopt;
    return _entries.back().sequence;
}

std::string_view SessionCache::text() const noexcept {
    return _entries.empty() ? EMPTY : std::string_view(_buffer).substr(_start);
}

}  // namespace Kelvo::Framework::Managers
