// What a child's play gives away, as the README's "Children's privacy" states it: a
// logged-in player records a voice, listens to it, and the app goes to the background and
// back (which reports the sessions); every request the service receives, and every file
// left in the data folder, is then looked at.
#include "RoadFixture.h"
#include "app/HeadlessPlayer.h"
#include "app/ScriptPlayer.h"
#include "game/SoundObject.h"
#include "platform/backends/null/NullInput.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

constexpr const char* RECOMMENDATIONS = "/wsmobile/v1/game/recomendations";

// The fields of a form body, decoded.
std::map<std::string, std::string> FormOf(const std::string& body) {
    const auto decode = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    std::istringstream parts(body);
    for (std::string part; std::getline(parts, part, '&');) {
        const auto equals = part.find('=');
        fields[decode(part.substr(0, equals))] = equals == std::string::npos ? "" : decode(part.substr(equals + 1));
    }
    return fields;
}

std::vector<std::string> NamesOf(const std::map<std::string, std::string>& fields) {
    std::vector<std::string> names;
    for (const auto& [name, value] : fields) names.push_back(name);
    return names;
}

class Privacy : public AppTesting::RoadFixture {
protected:
    Platform::NullInput& input = UseHeadlessDevices(engine);  // the microphone hums

    void Play(const std::string& script) {
        ScriptPlayer player(engine, Script::Parse(script), [this](const Platform::InputEvent& e) { input.Queue(e); });
        ASSERT_TRUE(RunUntil(
            [&] {
                player.BeforeFrame();
                return player.done();
            },
            60.0));
        ASSERT_FALSE(player.failed());
    }
};

}  // namespace

TEST_F(Privacy, ARecordingNeverLeavesTheDeviceAndTheServiceGetsOnlyThePlayersSessions) {
    service.Answer("POST", RECOMMENDATIONS, {200, R"({"s":1000,"m":"","list_recom":[]})"});
    service.Answer("POST", REPORT, {200, R"({"s":1000,"m":"","processed":1,"noprocessed":0,"trophies":0})"});
    PlayAs("7", "ana");
    Play(
        "wait 1\n"
        "tap Modes/03 Record\n"
        "wait 0.5\n"
        "tap Scroll View/Picture/cat/Rec/RecPanel/RecButton\n"
        "wait 6\n"
        "tap Modes/04 Playback\n"
        "wait 0.5\n"
        "tap Scroll View/Picture/cat\n"
        "wait 3\n"
        "pause\n"
        "wait 1\n"
        "resume\n");
    const auto* cat = engine.Find("Scroll View/Picture/cat")->GetComponent<SoundObject>();
    ASSERT_NE(cat->recordedAudioClip, nullptr);
    ASSERT_GT(cat->recordedAudioClip->samples(), 44100);  // a voice of over a second was recorded
    // The flush at the login, then the one on the return from the background.
    ASSERT_TRUE(RunUntil([&] { return RequestsTo(REPORT) == 2; }));
    std::size_t sessionsSent = 0;

    const std::string os = engine.system().operatingSystem;
    for (const auto& request : service.Requests()) {
        // Every request names the app by its token and nothing by the device.
        EXPECT_TRUE(request.Header("X-pimpimpim-app-token")) << request.target;
        EXPECT_LT(request.body.size(), 4096u) << request.target;  // a recording is hundreds of kilobytes
        if (request.method == "GET") {
            EXPECT_THAT(request.target, ::testing::AnyOf("/wsmobile/v1/catalog/terms", "/wsmobile/v1/catalog/privacy",
                                                         "/wsmobile/v1/catalog/question"));
            EXPECT_EQ(request.body, "");
            continue;
        }
        const auto form = FormOf(request.body);
        if (request.target == VERSION) {
            EXPECT_THAT(NamesOf(form), ElementsAre("game_id", "so", "version"));
        } else if (request.target == TROPHIES) {
            EXPECT_THAT(NamesOf(form), ElementsAre("game_id", "player_id"));
            EXPECT_EQ(form.at("player_id"), "7");
        } else if (request.target == RECOMMENDATIONS) {
            EXPECT_THAT(NamesOf(form), ElementsAre("game_id", "so"));
        } else if (request.target == REPORT) {
            ASSERT_THAT(NamesOf(form), ElementsAre("game_sessions"));
            using Kelvo::Framework::Utils::KelvoSerialization;
            const auto sessions =
                KelvoSerialization::TryFromJson<Kelvo::Framework::Web::ReportSessionsData>(form.at("game_sessions"));
            ASSERT_TRUE(sessions);
            // Nothing but the session record's seven fields: written again, it is the same text.
            EXPECT_EQ(KelvoSerialization::ToJson(*sessions), form.at("game_sessions"));
            sessionsSent += sessions->game_sessions.size();
            for (const auto& session : sessions->game_sessions) {
                EXPECT_EQ(session.player_id, "7");
                EXPECT_EQ(session.game_id, 1);
                EXPECT_EQ(session.user_agent, os);
                EXPECT_FALSE(session.game_data);  // the sound game keeps no save
            }
        } else {
            ADD_FAILURE() << "a request to " << request.target;
        }
    }

    EXPECT_GE(sessionsSent, 1u);

    // Nor is the recording written anywhere: the data folder holds small texts only.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_LT(bytes.size(), 16384u) << entry.path();
        for (const char* audio : {"RIFF", "OggS", "fLaC"})
            EXPECT_EQ(bytes.find(audio), std::string::npos) << entry.path() << " holds " << audio;
    }
}
