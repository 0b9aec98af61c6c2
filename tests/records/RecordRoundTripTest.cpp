/*
 * Runs the same three checks on each record type in AllRecords: the exact text of a default
 * record, a write and read back of a filled one, and a read from an empty object. The typed tests
 * take their data from the RecordCase specialization of the type, through Filled() and
 * DEFAULT_JSON. Larger cases borrow the shared constants and the Filled() of smaller records, so a
 * changed value there reaches several tests. A new record needs both a specialization and an entry
 * in AllRecords.
 */
#include "platform/json/Json.h"
#include "records/PimAppRecords.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace Kelvo::Framework::Web;
using Platform::Json::Read;
using Platform::Json::Write;

// Per record: one filled with values unlike the defaults, and the text of a default
// record, which shows the member names and their order as the service spells them.
template <class T>
struct RecordCase;

// Quotes, a backslash and letters outside ASCII make the writer escape and the reader undo it: the
// password pa\ss has to be written as pa\\ss. The constructor takes only id and username, so the
// lambda sets the rest before the constant is fixed.
const PlayerData SOFIA = [] {
    PlayerData player("1042", "sofía_\"la grande\"");
    player.password = "pa\\ss";
    player.avatar = "avatars/ранок.png";
    player.edad = "7";
    player.status = "1";
    return player;
}();

// The emoji lies outside the Basic Multilingual Plane and takes four bytes in UTF-8, which covers
// more than the two-byte letters of the other samples.
const std::vector<AnswerData> ANSWERS = {{"3", "Азор", "1"}, {"4", "Canela 🐶", "0"}};

template <>
struct RecordCase<PlayerData> {
    static PlayerData Filled() { return SOFIA; }
    static constexpr std::string_view DEFAULT_JSON =
        R"({"id":"","username":"","password":"","avatar":"","edad":"","status":""})";
};

template <>
struct RecordCase<LoggedUserData> {
    static LoggedUserData Filled() { return {SOFIA, "2024-03-05 17:04:09"}; }
    // An unset nested record is written as null; the member is not left out. The same holds for
    // each player_data below.
    static constexpr std::string_view DEFAULT_JSON = R"({"playerData":null,"date_lastLogin":""})";
};

template <>
struct RecordCase<UserLoginData> {
    static UserLoginData Filled() { return {201, "MSG_201", SOFIA}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","player_data":null})";
};

template <>
struct RecordCase<UserRegistrationData> {
    static UserRegistrationData Filled() { return {301, "MSG_301", SOFIA}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","player_data":null})";
};

template <>
struct RecordCase<TermsData> {
    // Line breaks, quotes and French guillemets stand in for real legal text; the line breaks must
    // be escaped, since JSON allows no raw control characters in a string.
    static TermsData Filled() {
        return {400, "MSG_400", "Términos:\n1. «Juega»", "Terms:\n1. \"Play\"", "Conditions : « Jouez »"};
    }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","terms":"","terms_en":"","terms_fr":""})";
};

template <>
struct RecordCase<PrivacyData> {
    // The tab is another control character that has to be escaped on the way out.
    static PrivacyData Filled() { return {401, "MSG_401", "Privacidad\tñ", "Privacy", "Confidentialité"}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","privacy":"","privacy_en":"","privacy_fr":""})";
};

template <>
struct RecordCase<QuestionData> {
    static QuestionData Filled() { return {"12", "¿Cómo se llama tu mascota?", "1"}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"id":"","question":"","status":""})";
};

template <>
struct RecordCase<AnswerData> {
    static AnswerData Filled() { return ANSWERS[0]; }
    static constexpr std::string_view DEFAULT_JSON = R"({"id":"","answer":"","status":""})";
};

template <>
struct RecordCase<SecurityCuestionData> {
    static SecurityCuestionData Filled() {
        // The message stays empty on purpose of the comparison: the code and the list already set
        // this record apart from a default one.
        return {400, "", std::vector<QuestionData>{{"1", "¿Color favorito?", "1"}, {"2", "Улюблене місто?", "0"}}};
    }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","cat_question":null})";
};

// The values follow the order of the names in DEFAULT_JSON below. They are all strings, so the
// compiler would not notice two of them swapped; the three versions differ so that a mix-up
// between platforms shows.
const AppData SOUNDS_APP = {"7",
                            "sonidos",
                            "Sonidos \"mágicos\"",
                            "Toca y escucha",
                            "s.png",
                            "https://apps.example/s",
                            "https://play.example/s",
                            "https://win.example/s",
                            "com.example.sonidos",
                            "i.png",
                            "1.2.0",
                            "1.2.1",
                            "1.0.9"};

template <>
struct RecordCase<AppData> {
    static AppData Filled() { return SOUNDS_APP; }
    static constexpr std::string_view DEFAULT_JSON =
        R"({"id":"","slug":"","title":"","brief":"","imagename":"","appstore":"","googleplay":"",)"
        R"("windows_store":"","apk":"","icon":"","ios_version":"","android_version":"","windows_version":""})";
};

template <>
struct RecordCase<GameRecommendationsData> {
    // The second app is a default one, so an element made of empty strings has to survive inside a
    // list and still count as an element.
    static GameRecommendationsData Filled() { return {700, "ok", std::vector<AppData>{SOUNDS_APP, AppData{}}}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","list_recom":null})";
};

template <>
struct RecordCase<RecoverProcessBeginData> {
    // The lists are a mix of filled, empty and unset. An empty list has to come back as a list
    // with no elements and an unset one as no list, so writing both the same way would fail the
    // read back.
    static RecoverProcessBeginData Filled() {
        return {800,
                "MSG_800",
                std::vector<QuestionData>{{"1", "¿Mascota?", "1"}},
                ANSWERS,
                std::vector<AnswerData>{},
                ANSWERS,
                std::nullopt,
                std::vector<AnswerData>{ANSWERS[1]},
                ANSWERS,
                std::nullopt,
                2};
    }
    static constexpr std::string_view DEFAULT_JSON =
        R"({"s":0,"m":"","qs":null,"n1":null,"n2":null,"n3":null,"n4":null,"a1":null,"a2":null,)"
        R"("a3":null,"tq":0})";
};

template <>
struct RecordCase<RecoverProcessEndData> {
    static RecoverProcessEndData Filled() { return {807, "MSG_807", SOFIA}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","player_data":null})";
};

template <>
struct RecordCase<PasswordResetData> {
    static PasswordResetData Filled() { return {902, "MSG_902"}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":""})";
};

template <>
struct RecordCase<VersionData> {
    static VersionData Filled() {
        // Here each store address is followed by its version, unlike AppData, which groups the
        // addresses and the versions apart. Keep to that order when adding values, as the
        // initialization goes by position.
        return {"https://apps.example/p", "2.1", "https://play.example/p", "2.2", "https://win.example/p", "2.0"};
    }
    static constexpr std::string_view DEFAULT_JSON =
        R"({"appstore":"","ios_version":"","googleplay":"","android_version":"","windows_store":"",)"
        R"("windows_version":""})";
};

template <>
struct RecordCase<GameVersionUpdateData> {
    static GameVersionUpdateData Filled() {
        // Uses the case of VersionData, which has to be specialized above this point because the
        // primary template has no body.
        return {1, "Hay version nueva", std::vector<VersionData>{RecordCase<VersionData>::Filled()}};
    }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","version":null})";
};

template <>
struct RecordCase<RecommendationsOnline> {
    static RecommendationsOnline Filled() {
        return {"i.png", "9", "https://img.example/граємо.jpg", "https://play.example/x", "m.png", "Ritmo & Sol"};
    }
    static constexpr std::string_view DEFAULT_JSON =
        R"({"icon":"","id":"","imagename":"","link_descarga":"","mobile_icon":"","title":""})";
};

template <>
struct RecordCase<RecommendationsOnlineData> {
    static RecommendationsOnlineData Filled() {
        return {700, "", std::vector<RecommendationsOnline>{RecordCase<RecommendationsOnline>::Filled()}};
    }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","list_recom":null})";
};

template <>
struct RecordCase<TrophiesData> {
    // Only trophies differs from a default record here. Its value is the largest 32-bit signed
    // integer, so a reader that went through a narrower type or a float would not return it
    // exactly.
    static TrophiesData Filled() { return {0, "", 2147483647}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","trophies":0})";
};

// The save is JSON text held in a string, so its own quotes and backslashes are escaped a second
// time: the two backslashes after Ñ become four in the written text. The list ends in an empty
// string, which must not be dropped.
const GameSessionData SESSION = {"1042",
                                 31,
                                 std::vector<std::string>{"nivel=2", "тварини: кіт, пес", ""},
                                 R"({"stars":[1,2],"name":"Ñ\\"})",
                                 "2024-03-05 17:04:09",
                                 "2024-03-05 17:09:41",
                                 "Android OS 13 / API-33 (TP1A.220624.014)"};

template <>
struct RecordCase<GameSessionData> {
    static GameSessionData Filled() { return SESSION; }
    static constexpr std::string_view DEFAULT_JSON =
        R"({"player_id":"","game_id":0,"game_info":null,"game_data":null,"date_start":"","date_end":"",)"
        R"("user_agent":""})";
};

template <>
struct RecordCase<ReportSessionsData> {
    // Three variants of one session travel in a single report: complete, without save and info,
    // and with an empty save. The last two differ in null against "" for game_data, and the order
    // of the list counts in the comparison.
    static ReportSessionsData Filled() {
        GameSessionData withoutSave = SESSION;
        withoutSave.game_data.reset();
        withoutSave.game_info.reset();
        GameSessionData emptySave = SESSION;
        emptySave.game_data = "";
        return {{SESSION, withoutSave, emptySave}};
    }
    // The list of sessions is a plain one, so its default is [] where the optional lists of other
    // records give null.
    static constexpr std::string_view DEFAULT_JSON = R"({"game_sessions":[]})";
};

template <>
struct RecordCase<ReportSessionsResultData> {
    static ReportSessionsResultData Filled() { return {1001, "MSG_1001", 3, 1, 12}; }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","processed":0,"noprocessed":0,"trophies":0})";
};

template <>
struct RecordCase<GameData> {
    static GameData Filled() {
        // This constructor leaves the code at 0 and the message empty, so both are set afterwards
        // to differ from the defaults.
        GameData save(R"({"level":3,"sounds":["rana","grillo"]})", "2024-03-05 17:09:41");
        save.s = 1;
        save.m = "loaded";
        return save;
    }
    static constexpr std::string_view DEFAULT_JSON = R"({"s":0,"m":"","game_data":"","date_end":""})";
};

template <class T>
class ServiceRecord : public testing::Test {};

using AllRecords =
    testing::Types<PlayerData, LoggedUserData, UserLoginData, UserRegistrationData, TermsData, PrivacyData,
                   QuestionData, AnswerData, SecurityCuestionData, AppData, GameRecommendationsData,
                   RecoverProcessBeginData, RecoverProcessEndData, PasswordResetData, VersionData,
                   GameVersionUpdateData, RecommendationsOnline, RecommendationsOnlineData, TrophiesData,
                   GameSessionData, ReportSessionsData, ReportSessionsResultData, GameData>;
// RecordCase has no general definition, so a type listed without its own specialization stops the
// build instead of going untested.
TYPED_TEST_SUITE(ServiceRecord, AllRecords);

// Compares whole strings, so a renamed, moved, added or dropped member fails, and so does a change
// in spacing.
TYPED_TEST(ServiceRecord, WritesItsMembersUnderTheServicesNamesInOrder) {
    EXPECT_EQ(Write(TypeParam{}), RecordCase<TypeParam>::DEFAULT_JSON);
}

TYPED_TEST(ServiceRecord, ReadsBackWhatItWrites) {
    const TypeParam filled = RecordCase<TypeParam>::Filled();
    // If the filled record equalled a default one, a reader that ignored its input would pass the
    // next check.
    ASSERT_NE(filled, TypeParam{});
    const std::string json = Write(filled);
    // The text is printed on a mismatch, which helps to tell a writing error from a reading one.
    EXPECT_EQ(Read<TypeParam>(json), filled) << json;
}

// Missing members must leave the defaults in place, so a reply that lacks some of them still
// reads.
TYPED_TEST(ServiceRecord, ReadsItsDefaultsFromAnEmptyObject) { EXPECT_EQ(Read<TypeParam>("{}"), TypeParam{}); }

}  // namespace
