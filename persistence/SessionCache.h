#pragma once

#include "platform/json/ReadResult.h"
#include "records/SessionRecords.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Framework::Managers {

// The session cache in memory: the cache's whole JSON text, kept in one buffer that
// appends at its end and trims from its front in place, with where each session's text
// lies in it and its UTF-16 size. So no pause serializes the whole cache again or joins
// it: the cache's size is a sum and text() is byte for byte what serializing the whole
// ReportSessionsData gives. The records themselves are not kept: nothing reads them
// back, and dropping a text is far cheaper than dropping a record.
class SessionCache {
public:
    using Sequence = std::uint64_t;

    // Capacity to read a cache's file with beyond its length, so the sessions of the first
    // pauses after launch append without moving the whole text.
    static constexpr std::size_t ROOM = 65536;

    SessionCache() = default;
    explicit SessionCache(const Web::ReportSessionsData& data);

    // The cache a file's text holds, or why it holds none. A text this cache wrote is
    // taken over (OfOwnText); any other is read as a record and left as it is.
    [[nodiscard]] static Platform::Json::ReadResult<SessionCache> Read(std::string&& text);
    // The cache of a text that is exactly what a cache's text() gives, taken over as it is
    // (no parse, no serializing); none, and `text` untouched, for any other text.
    [[nodiscard]] static std::optional<SessionCache> OfOwnText(std::string&& text);

    // What the size limit dropped.
    struct Trim {
        std::size_t sessions = 0;
        std::int64_t utf16 = 0;  // how much smaller the cache's text became
    };

    // Appends a session; returns its sequence number, which grows with every append in the
    // process, so a number taken from one cache never names a session of another.
    Sequence Append(const Web::GameSessionData& session);
    // Appends each session whose text the cache does not hold yet, in order; returns how
    // many. A session is known by its whole content, as the service knows it.
    std::size_t AppendNew(const std::vector<Web::GameSessionData>& sessions);
    // The same for the sessions of another cache, as new sessions of this one.
    std::size_t AppendNew(const SessionCache& later);
    // Drops the oldest sessions while the cache's UTF-16 size is above `limit`, calling
    // `onTrim` with the new size after each drop.
    Trim ApplyLimit(std::int64_t limit, const std::function<void(std::int64_t)>& onTrim);
    // Drops every session up to and including `last` (an accepted report's last session).
    void DropThrough(Sequence last);

    [[nodiscard]] std::int64_t utf16Size() const noexcept;
    // Valid until the cache next changes.
    [[nodiscard]] std::string_view text() const noexcept;
    [[nodiscard]] std::size_t count() const noexcept { return _entries.size(); }
    [[nodiscard]] bool empty() const noexcept { return _entries.empty(); }
    // The sequence number of the newest session; none when empty.
    [[nodiscard]] std::optional<Sequence> lastSequence() const noexcept;

private:
    struct Entry {
        Sequence sequence;
        std::size_t offset;  // in _buffer
        std::size_t size;
        std::int64_t utf16;
    };
    struct Part {
        std::string_view text;
        std::int64_t utf16;
    };
    [[nodiscard]] std::string_view TextOf(const Entry& entry) const noexcept;
    // `parts` lie outside this cache's buffer, which a push may move.
    std::size_t PushNew(const std::vector<Part>& parts);
    void DropFront();
    void Push(std::string_view text, std::int64_t utf16);
    void Compact();

    // While the cache holds a session its text is _buffer from _start on; what lies
    // before that was dropped.
    std::string _buffer;
    std::size_t _start = 0;
    std::deque<Entry> _entries;    // oldest first
    std::int64_t _partsUtf16 = 0;  // the sessions' texts, without the commas between them
    static Sequence NextSequence() noexcept;
};

}  // namespace Kelvo::Framework::Managers
