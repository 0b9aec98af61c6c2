#pragma once

#include "records/SessionRecords.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Framework::Managers {

// The session cache in memory, kept as each session's JSON text and its UTF-16 size, so
// appending and trimming never serialize the whole cache again: the size of the cache's
// JSON text is the sum of its parts, and text() is byte for byte what serializing the
// whole ReportSessionsData gives. The records themselves are not kept: nothing reads
// them back, and dropping a text is far cheaper than dropping a record.
class SessionCache {
public:
    using Sequence = std::uint64_t;

    SessionCache() = default;
    explicit SessionCache(Web::ReportSessionsData data);

    // What the size limit dropped.
    struct Trim {
        std::size_t sessions = 0;
        std::int64_t utf16 = 0;  // how much smaller the cache's text became
    };

    // Appends a session; returns its sequence number, which grows with every append in the
    // process, so a number taken from one cache never names a session of another.
    Sequence Append(const Web::GameSessionData& session);
    // Appends each session whose text the cache does not hold yet; returns how many. A
    // session is known by its whole content, as the service knows it.
    std::size_t AppendNew(const std::vector<Web::GameSessionData>& sessions);
    // Appends the sessions of `later`, in order, as new sessions of this cache.
    void AppendAll(const SessionCache& later);
    // Drops the oldest sessions while the cache's UTF-16 size is above `limit`, calling
    // `onTrim` with the new size after each drop.
    Trim ApplyLimit(std::int64_t limit, const std::function<void(std::int64_t)>& onTrim);
    // Drops every session up to and including `last` (an accepted report's last session).
    void DropThrough(Sequence last);

    [[nodiscard]] std::int64_t utf16Size() const noexcept;
    [[nodiscard]] std::string text() const;
    [[nodiscard]] std::size_t count() const noexcept { return _entries.size(); }
    [[nodiscard]] bool empty() const noexcept { return _entries.empty(); }
    // The sequence number of the newest session; none when empty.
    [[nodiscard]] std::optional<Sequence> lastSequence() const noexcept;

private:
    struct Entry {
        Sequence sequence;
        std::string text;
        std::int64_t utf16;
    };
    void DropFront();
    void Push(std::string text, std::int64_t utf16);

    std::deque<Entry> _entries;    // oldest first
    std::int64_t _partsUtf16 = 0;  // the sessions' texts, without the commas between them
    static Sequence NextSequence() noexcept;
};

}  // namespace Kelvo::Framework::Managers
