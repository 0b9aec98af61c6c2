#include "core/KelvoSerialization.h"
#include "persistence/SessionCache.h"
#include "platform/text/Utf16Size.h"

#include <gmock/gmock.h>

using Kelvo::Framework::Managers::SessionCache;
using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::GameSessionData;
using Kelvo::Framework::Web::ReportSessionsData;

namespace {

GameSessionData Session(int n, std::string save = "{\"nivel\":1}") {
    GameSessionData s;
    s.player_id = "7";
    s.game_id = 3;
    s.game_info = std::vector<std::string>{"estrella ★ " + std::to_string(n), "Рівень 😀"};
    s.game_data = std::move(save);
    s.date_start = "2024-03-05 07:08:09";
    s.date_end = "2024-03-05 07:18:09";
    s.user_agent = "Android OS 13 / API-33";
    return s;
}

std::int64_t FullSize(const ReportSessionsData& data) {
    return Platform::Utf16ByteCount(KelvoSerialization::ToJson(data));
}

}  // namespace

TEST(Utf16Size, CountsCodeUnitsOfTheText) {
    EXPECT_EQ(Platform::Utf16ByteCount(""), 0);
    EXPECT_EQ(Platform::Utf16ByteCount("abc"), 6);
    EXPECT_EQ(Platform::Utf16ByteCount("ñ"), 2);  // two UTF-8 bytes, one unit
    EXPECT_EQ(Platform::Utf16ByteCount("Рів"), 6);
    EXPECT_EQ(Platform::Utf16ByteCount("★"), 2);  // three bytes, one unit
    EXPECT_EQ(Platform::Utf16ByteCount("😀"), 4);  // a surrogate pair
    // Long enough for the eight-byte steps, with every kind at every offset.
    const std::string mixed = "aé★😀bРі😀★éa\\x\x80\xFF";
    std::int64_t expected = 0;  // one byte at a time, as the rule reads
    for (const char ch : mixed) {
        const auto c = static_cast<unsigned char>(ch);
        expected += ((c & 0xC0) != 0x80) + ((c & 0xF8) == 0xF0);
    }
    std::string text;
    for (int shift = 0; shift < 8; ++shift) {
        text = std::string(static_cast<std::size_t>(shift), 'z') + mixed + mixed;
        EXPECT_EQ(Platform::Utf16ByteCount(text), 2 * (shift + 2 * expected)) << shift;
    }
}

TEST(SessionCacheTest, TextAndSizeEqualSerializingTheWholeRecord) {
    ReportSessionsData data;
    SessionCache cache;
    EXPECT_EQ(cache.text(), KelvoSerialization::ToJson(data));
    EXPECT_EQ(cache.utf16Size(), FullSize(data));
    for (int i = 0; i < 4; ++i) {
        data.game_sessions.push_back(Session(i, i == 2 ? std::string("\"quoted\"\n\\") : "{}"));
        cache.Append(data.game_sessions.back());
        EXPECT_EQ(cache.text(), KelvoSerialization::ToJson(data));
        EXPECT_EQ(cache.utf16Size(), FullSize(data));
    }
    EXPECT_EQ(SessionCache(data).text(), cache.text());
}

TEST(SessionCacheTest, TrimsTheOldestUntilAtMostTheLimitReportingEachNewSize) {
    ReportSessionsData data;
    SessionCache cache;
    for (int i = 0; i < 5; ++i) {
        data.game_sessions.push_back(Session(i));
        cache.Append(data.game_sessions.back());
    }
    const auto limit = FullSize(data) - 1;  // one byte too many
    std::vector<std::int64_t> sizes;
    cache.ApplyLimit(limit, [&](std::int64_t size) { sizes.push_back(size); });
    data.game_sessions.erase(data.game_sessions.begin());
    EXPECT_EQ(sizes, std::vector<std::int64_t>{FullSize(data)});
    EXPECT_EQ(cache.text(), KelvoSerialization::ToJson(data));

    cache.ApplyLimit(cache.utf16Size(), nullptr);  // exactly at the limit stays
    EXPECT_EQ(cache.count(), 4u);
}

TEST(SessionCacheTest, ASessionLargerThanTheLimitAloneEmptiesTheCache) {
    SessionCache cache;
    cache.Append(Session(0));
    cache.Append(Session(1, std::string(1000, 'x')));
    int drops = 0;
    cache.ApplyLimit(500, [&](std::int64_t) { ++drops; });
    EXPECT_EQ(drops, 2);
    EXPECT_TRUE(cache.empty());
    EXPECT_EQ(cache.text(), "{\"game_sessions\":[]}");
}

TEST(SessionCacheTest, DroppingThroughASequenceKeepsLaterSessions) {
    SessionCache cache;
    cache.Append(Session(0));
    const auto carried = cache.Append(Session(1));
    cache.Append(Session(2));  // appended while the report was in flight
    cache.DropThrough(carried);
    ASSERT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.text(), KelvoSerialization::ToJson(ReportSessionsData{{Session(2)}}));
    EXPECT_EQ(cache.lastSequence(), carried + 1);
}
