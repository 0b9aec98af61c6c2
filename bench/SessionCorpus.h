/*
 * Generates the records the benchmarks work on: random sessions, a cache of them filled to a size
 * limit, and one login reply. One generator is passed by reference through all the helpers, so
 * each draw shifts those after it, and adding or reordering draws changes the whole corpus. With
 * the fixed seed in FullSessionCache the sessions come out the same each time.
 */
#pragma once

#include "core/KelvoSerialization.h"
#include "platform/text/Utf16Size.h"
#include "records/PimAppRecords.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

namespace Bench {

using Kelvo::Framework::Utils::KelvoSerialization;
using namespace Kelvo::Framework::Web;

// The session cache's measure: bytes of the text once it is UTF-16.
inline std::size_t Utf16Bytes(std::string_view utf8) {
    // The two encodings differ in size by character: a plain letter grows from 1 byte to 2, ñ
    // stays at 2, and the owl stays at 4.
    return static_cast<std::size_t>(Platform::Utf16ByteCount(utf8));
}

// The lines mix characters of one to four UTF-8 bytes, and the last has quotes and backslashes
// that JSON must escape.
constexpr std::array<std::string_view, 12> INFO_LINES = {
    "nivel 3 completado: ¡muy bien, campeón!",
    "sonido elegido: «rana» junto al estanque",
    "modo: libre — toques 27, aciertos 19",
    "рівень 2: жабка стрибнула тричі",
    "звук: пташка співає на світанку",
    "режим «пам'ять»: 14 дотиків, 9 влучань",
    "tap x=412 y=977 object=grillo",
    "mic level peak=0.83 avg=0.41",
    "scene=Game build=1.4.2 fps=59.8",
    "¿repetir? sí — la niña eligió el búho",
    "вибрано: «Сова» 🦉, гучність 70%",
    "stars: ★★☆ bonus=\"eco\" path=C:\\sonidos\\eco.wav",
};

constexpr std::array<std::string_view, 4> USER_AGENTS = {
    "Android OS 13 / API-33 (TP1A.220624.014/S911BXXU2AWF1)",
    "iOS 17.2.1 (iPad13,18)",
    "Windows 11  (10.0.22631) 64bit",
    "Android OS 10 / API-29 (QP1A.190711.020/A105MUBS9CVJ1)",
};

// Gives 0 to count - 1, so count must not be zero. A plain remainder gives the same numbers with
// each standard library, which the standard distributions don't promise.
inline unsigned Pick(std::mt19937& random, unsigned count) { return static_cast<unsigned>(random() % count); }

inline std::string Date(std::mt19937& random) {
    const unsigned month = Pick(random, 12) + 1;
    // Days stop at 28, so the date exists in any month.
    const unsigned day = Pick(random, 28) + 1;
    const unsigned hour = Pick(random, 24);
    const unsigned minute = Pick(random, 60);
    const unsigned second = Pick(random, 60);
    char text[24];
    std::snprintf(text, sizeof text, "2024-%02u-%02u %02u:%02u:%02u", month, day, hour, minute, second);
    return text;
}

// A save text as a game writes it: JSON of its own, which the session holds escaped.
inline std::string SaveText(std::mt19937& random) {
    // Each draw has its own statement, because the order of calls within one long + expression
    // isn't fixed.
    const std::string level = std::to_string(Pick(random, 40));
    const std::string first = std::to_string(Pick(random, 4));
    const std::string second = std::to_string(Pick(random, 4));
    const std::string owl = std::to_string(Pick(random, 100));
    // In a raw string the backslashes stay, so the name holds \" as JSON needs. Escaped again
    // inside the session, each of those becomes \\\".
    return R"({"level":)" + level + R"(,"stars":[)" + first + "," + second +
           R"(],"name":"Ñandú \"el rápido\"","sonidos":{"rana":true,"grillo":false,"сова":)" + owl + "}}";
}

inline GameSessionData Session(std::mt19937& random) {
    GameSessionData session;
    session.player_id = std::to_string(1000 + Pick(random, 9000));
    session.game_id = static_cast<int>(Pick(random, 64));
    session.game_info.emplace();
    // Gives 5 to 29 lines.
    for (unsigned lines = 5 + Pick(random, 25); lines != 0; --lines) {
        session.game_info->emplace_back(INFO_LINES[Pick(random, INFO_LINES.size())]);
    }
    // About one session in eight has no save, so the absent case is in the corpus too.
    if (Pick(random, 8) != 0) {
        session.game_data = SaveText(random);
    }
    session.date_start = Date(random);
    session.date_end = Date(random);
    session.user_agent = USER_AGENTS[Pick(random, USER_AGENTS.size())];
    return session;
}

// A session cache filled up to the limit, 10485760 UTF-16 bytes of its JSON.
inline ReportSessionsData FullSessionCache() {
    constexpr std::size_t LIMIT = 10485760;
    std::mt19937 random(20240305);
    ReportSessionsData cache;
    std::size_t size = Utf16Bytes(KelvoSerialization::ToJson(cache));
    while (true) {
        GameSessionData session = Session(random);
        // Counts only the new session instead of writing the whole cache again. The extra 2 bytes
        // are the comma before each session but the first: a text of 1000 UTF-16 units adds 2000
        // bytes as the first and 2002 later.
        const std::size_t added =
            Utf16Bytes(KelvoSerialization::ToJson(session)) + (cache.game_sessions.empty() ? 0 : 2);
        // The session that would pass the limit is dropped, so the cache ends at the limit or just
        // under it.
        if (size + added > LIMIT) {
            return cache;
        }
        size += added;
        cache.game_sessions.push_back(std::move(session));
    }
}

inline std::string LoginReply() {
    UserLoginData reply;
    reply.s = 200;
    reply.m = "MSG_200";
    // The name and the avatar address hold characters outside ASCII, so the reply isn't a text of
    // single-byte characters alone.
    reply.player_data = PlayerData("48213", "valentina_ñ");
    reply.player_data->password = "$2y$10$Qm9vYmFyYmF6cXV4cXV1eHF1dXhxdXV4cXV1eHF1dXhxdQ";
    reply.player_data->avatar = "https://cdn.example.net/avatars/48213/перше-фото.png";
    reply.player_data->edad = "7";
    reply.player_data->status = "1";
    return KelvoSerialization::ToJson(reply);
}

}  // namespace Bench
