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

namespace {

// Values at the edges of what the writer writes: every escape, no save, no info, an
// empty info, the int range, text beyond the basic plane.
ReportSessionsData EdgeSessions() {
    std::string controls;
    for (char c = 0; c < 0x20; ++c) controls += c;
    ReportSessionsData data;
    data.game_sessions.push_back(Session(0, controls + "\"\\/\x7f"));
    GameSessionData bare;
    bare.game_id = std::numeric_limits<int>::min();
    data.game_sessions.push_back(bare);
    bare.game_id = std::numeric_limits<int>::max();
    bare.game_info = std::vector<std::string>{};
    bare.game_data = "";
    data.game_sessions.push_back(bare);
    bare.game_id = -1;
    bare.user_agent = "😀 ★ Рів";
    data.game_sessions.push_back(bare);
    return data;
}

}  // namespace

TEST(SessionCacheTest, WhatTheWriterWritesIsTakenOverAsItIs) {
    for (const auto& data : {ReportSessionsData{}, ReportSessionsData{{Session(1)}}, EdgeSessions()}) {
        const auto text = KelvoSerialization::ToJson(data);
        auto taken = text;
        auto cache = SessionCache::OfOwnText(std::move(taken));
        ASSERT_TRUE(cache) << text;
        EXPECT_EQ(cache->text(), text);
        EXPECT_EQ(cache->utf16Size(), FullSize(data));
        EXPECT_EQ(cache->count(), data.game_sessions.size());
        // Taken over, it goes on as a cache built from the record does.
        SessionCache built(data);
        cache->Append(Session(9));
        built.Append(Session(9));
        cache->ApplyLimit(cache->utf16Size() - 1, nullptr);
        built.ApplyLimit(built.utf16Size() - 1, nullptr);
        EXPECT_EQ(cache->text(), built.text());
        EXPECT_EQ(cache->utf16Size(), built.utf16Size());
    }
}

// Read with room, as the cache's file is, the first pause's session goes in place: the
// whole text is not moved.
TEST(SessionCacheTest, ATextWithRoomTakesTheFirstSessionInPlace) {
    auto text = KelvoSerialization::ToJson(ReportSessionsData{{Session(1), Session(2)}});
    text.reserve(text.size() + SessionCache::ROOM);
    auto cache = SessionCache::OfOwnText(std::move(text));
    ASSERT_TRUE(cache);
    const char* const before = cache->text().data();
    cache->Append(Session(3));
    EXPECT_EQ(cache->text().data(), before);
    EXPECT_EQ(cache->text(), KelvoSerialization::ToJson(ReportSessionsData{{Session(1), Session(2), Session(3)}}));
}

// Texts that read as a session cache but are not the writer's bytes: they are read as a
// record, and the cache holds the writer's text of it, so a claim still knows each session.
TEST(SessionCacheTest, AnyOtherTextIsReadAsARecordAndHeldAsTheWriterWritesIt) {
    const std::string session = KelvoSerialization::ToJson(Session(1));
    const auto replace = [&](std::string_view from, std::string_view to) {
        std::string text = session;
        text.replace(text.find(from), from.size(), to);
        return "{\"game_sessions\":[" + text + "]}";
    };
    const std::vector<std::string> texts = {
        "{\"game_sessions\":[ " + session + "]}",
        "{\"game_sessions\":[" + session + "]}\n",
        "{ \"game_sessions\":[]}",
        replace("\"player_id\":\"7\"", "\"player_id\":\"\\u0037\""),
        replace("\"7\"", "\"\\/7\""),
        replace("{\\\"nivel", "{\\u0022nivel"),
        replace("\"game_id\":3", "\"game_id\":3e0"),
        replace("\"game_id\":3", "\"game_id\":3.0"),
        replace("\"player_id\":\"7\",", ""),                                                // a member missing
        replace("\"player_id\"", "\"extra\":1,\"player_id\""),                              // one unknown
        replace("\"player_id\":\"7\",\"game_id\":3", "\"game_id\":3,\"player_id\":\"7\""),  // moved
        "{\"game_sessions\":[" + session + "," + session + "],\"more\":true}",
    };
    for (const auto& text : texts) {
        auto copy = text;
        EXPECT_FALSE(SessionCache::OfOwnText(std::move(copy))) << text;
        EXPECT_EQ(copy, text);
        auto record = KelvoSerialization::TryFromJson<ReportSessionsData>(text);
        ASSERT_TRUE(record) << text;
        copy = text;
        const auto cache = SessionCache::Read(std::move(copy));
        ASSERT_TRUE(cache) << text;
        EXPECT_EQ(cache->text(), KelvoSerialization::ToJson(*record)) << text;
        EXPECT_EQ(cache->count(), record->game_sessions.size());
    }
    // Escapes in other forms, one character each: \u000a, \u001F and \u00e9 for n, x1f, é.
    std::string controls = replace("Android", "\\u000a\\u001F\\u00e9");
    const auto read = SessionCache::Read(std::move(controls));
    ASSERT_TRUE(read);
    EXPECT_NE(read->text().find("\\n\\u001fé"), std::string_view::npos);
}

TEST(SessionCacheTest, ATextThatIsNoSessionCacheIsAnErrorAndStaysForTheCopyAside) {
    const std::string session = KelvoSerialization::ToJson(Session(1));
    const std::vector<std::string> texts = {
        "",
        "{\"game_sessions\":[" + session,  // cut short
        "{\"game_sessions\":[" + session + "]}x",
        "{\"game_sessions\":[\"" + std::string("\xC3\x28") + "\"]}",  // ill-formed UTF-8
        "{\"game_sessions\":[{\"player_id\":\"\xED\xA0\x80\"}]}",     // a surrogate in UTF-8
        "{\"game_sessions\":[{\"game_id\":2147483648}]}",
        "{\"game_sessions\":[{\"player_id\":\"a\tb\"}]}",  // a raw control character
    };
    for (const auto& text : texts) {
        auto copy = text;
        EXPECT_FALSE(SessionCache::Read(std::move(copy))) << text;
        EXPECT_EQ(copy, text);
    }
    // The same, in a text that is otherwise the writer's.
    auto data = ReportSessionsData{{Session(1)}};
    std::string bad = KelvoSerialization::ToJson(data);
    bad.replace(bad.find("Android"), 1, "\xFF");
    EXPECT_FALSE(SessionCache::Read(std::move(bad)));
}

// A byte that ends a run of plain text is found wherever it stands in a long string: an
// escape there is still the writer's, a raw control character or a stray quote still not.
TEST(SessionCacheTest, AStringIsCheckedAtEveryPlaceOfALongRun) {
    const std::string plain(40, 'u');
    for (std::size_t at = 0; at <= plain.size(); ++at) {
        auto escaped = Session(1);
        escaped.user_agent = plain.substr(0, at) + "\"\\\n\x01" + plain.substr(at);
        auto own = KelvoSerialization::ToJson(ReportSessionsData{{escaped}});
        ASSERT_TRUE(SessionCache::OfOwnText(std::move(own))) << at;
        for (const std::string_view raw : {"\x01", "\x1f", "\""}) {
            std::string text = KelvoSerialization::ToJson(ReportSessionsData{{Session(1)}});
            const auto field = text.find("Android");
            text.replace(field, 7, plain.substr(0, at) + std::string(raw) + plain.substr(at));
            auto copy = text;
            EXPECT_FALSE(SessionCache::Read(std::move(copy))) << at;
            EXPECT_EQ(copy, text);
        }
    }
}

// The size of a text taken over is counted while its strings are checked: every kind of
// character and escape, at every place of a run, counts as the whole text's size does.
TEST(SessionCacheTest, ATakenOverTextsSizeCountsEveryCharacterWhereverItStands) {
    const std::string plain(40, 'u');
    for (std::size_t at = 0; at <= plain.size(); ++at) {
        auto session = Session(1);
        session.user_agent = plain.substr(0, at) + "é\"★\\😀\n\x01Р" + plain.substr(at) + "😀";
        session.game_data = plain.substr(at) + "{\"ключ\":\"😀\"}" + plain.substr(0, at);
        const ReportSessionsData data{{session, Session(2)}};
        auto own = KelvoSerialization::ToJson(data);
        const auto cache = SessionCache::OfOwnText(std::move(own));
        ASSERT_TRUE(cache) << at;
        EXPECT_EQ(cache->utf16Size(), FullSize(data)) << at;
    }
}

// Many pauses on one cache: its text is trimmed at the front in place and now and then
// moved down; after each step it is what serializing the record gives.
TEST(SessionCacheTest, ALongRunOfPausesKeepsTheTextOfTheRecord) {
    ReportSessionsData data;
    for (int i = 0; i < 20; ++i) data.game_sessions.push_back(Session(i));
    auto text = KelvoSerialization::ToJson(data);
    auto cache = std::move(*SessionCache::OfOwnText(std::move(text)));
    const auto limit = FullSize(data);
    for (int i = 20; i < 400; ++i) {
        // Sizes vary, so one pause drops none, one or several.
        data.game_sessions.push_back(Session(i, std::string(static_cast<std::size_t>(i * 37 % 900), 'k')));
        cache.Append(data.game_sessions.back());
        const auto trim = cache.ApplyLimit(limit, nullptr);
        data.game_sessions.erase(data.game_sessions.begin(),
                                 data.game_sessions.begin() + static_cast<std::ptrdiff_t>(trim.sessions));
        ASSERT_EQ(cache.text(), KelvoSerialization::ToJson(data)) << i;
        ASSERT_EQ(cache.utf16Size(), FullSize(data)) << i;
    }
    EXPECT_EQ(SessionCache::Read(std::string(cache.text()))->text(), cache.text());
}

TEST(SessionCacheTest, AClaimAddsOnlySessionsTheCacheDoesNotHoldOnce) {
    auto text = KelvoSerialization::ToJson(ReportSessionsData{{Session(0), Session(1)}});
    auto cache = std::move(*SessionCache::OfOwnText(std::move(text)));
    EXPECT_EQ(cache.AppendNew({Session(1), Session(2), Session(2), Session(0), Session(3)}), 2u);
    EXPECT_EQ(cache.text(),
              KelvoSerialization::ToJson(ReportSessionsData{{Session(0), Session(1), Session(2), Session(3)}}));
}
