/*
 * Exercises the game endpoints: version checks, trophies, recommendations and the pictures these
 * link to. Each request is a form post whose reply is parsed into a record, with one code for
 * success and the next one up for missing or malformed fields. Well-formed ids that match nothing
 * are not errors: they give "no new version" or zero trophies. Expected values rest on the seeded
 * games, so changes to those games' versions, links or pictures have to be matched here.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "platform/storage/FileReader.h"
#include "records/EngagementRecords.h"
#include "service/options/ServiceOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::Fields;
using Testing::ServiceHarness;

class EngagementTest : public testing::Test {
protected:
    ServiceHarness service;
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
};

struct VersionCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    Fields form;
    // True when the store for the device's system has a higher version than the form reports.
    bool newer;
};

// Inherits the running service from EngagementTest and takes its form from the parameter, so each
// case starts with a service of its own.
class VersionCheckTest : public EngagementTest, public testing::WithParamInterface<VersionCase> {};

// Game 2 is at 2.1.0 on iOS, 2.1.3 on Android and 2.0.0 on Windows.
TEST_P(VersionCheckTest, ListsTheStoresOnlyWhenTheDevicesStoreHasANewerVersion) {
    const auto reply =
        Testing::ReadReply<GameVersionUpdateData>(client->Post("/game/validate_version", GetParam().form));
    EXPECT_EQ(reply.s, 500);
    // The code is 500 either way; only the message and the presence of the version list tell the
    // two outcomes apart.
    if (GetParam().newer) {
        EXPECT_EQ(reply.m, "MSG_500");
        ASSERT_TRUE(reply.version);
        ASSERT_EQ(reply.version->size(), 1u);
        // The reply lists the links and versions of the three stores, not just the one that
        // triggered it. An Android device on 2.1.2 also receives the iOS and Windows entries.
        EXPECT_EQ((*reply.version)[0],
                  (VersionData{"https://store.example/ios/colores", "2.1.0", "https://store.example/android/colores",
                               "2.1.3", "https://store.example/windows/colores", "2.0.0"}));
    } else {
        EXPECT_EQ(reply.m, "No hay version nueva");
        EXPECT_FALSE(reply.version);
    }
}

// Versions compare part by part as numbers, with missing parts as zero: 2.10 beats 2.1.3 because
// 10 is more than 1, and 2.1 equals the iOS store's 2.1.0. Only the device's own store counts, so
// Windows at 2.1.2 is ahead of its 2.0.0 although Android already has 2.1.3. An unknown game or a
// version without numbers reads as "nothing newer", not as an error.
INSTANTIATE_TEST_SUITE_P(
    Stores, VersionCheckTest,
    testing::Values(
        VersionCase{"AndroidOlder", {{"so", "android"}, {"game_id", "2"}, {"version", "2.1.2"}}, true},
        VersionCase{"AndroidSame", {{"so", "android"}, {"game_id", "2"}, {"version", "2.1.3"}}, false},
        VersionCase{"AndroidNewer", {{"so", "android"}, {"game_id", "2"}, {"version", "2.10"}}, false},
        VersionCase{"IosOlder", {{"so", "ios"}, {"game_id", "2"}, {"version", "2.0.9"}}, true},
        VersionCase{"IosSame", {{"so", "ios"}, {"game_id", "2"}, {"version", "2.1"}}, false},
        VersionCase{"WindowsSameAsAndroidIsNewer", {{"so", "windows"}, {"game_id", "2"}, {"version", "2.1.2"}}, false},
        VersionCase{"WindowsOlder", {{"so", "windows"}, {"game_id", "2"}, {"version", "1.9"}}, true},
        VersionCase{"UnknownGame", {{"so", "android"}, {"game_id", "77"}, {"version", "0.1"}}, false},
        VersionCase{"UnreadableVersion", {{"so", "android"}, {"game_id", "2"}, {"version", "beta"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngagementTest, AVersionCheckWithoutItsFieldsIs501) {
    // The first three forms each lack one field; the last two have an unknown system and a game id
    // that is not a number. Compare game 77 above, which is well formed but unknown and so gets
    // 500.
    for (const Fields& form :
         {Fields{{"game_id", "2"}, {"version", "1"}}, Fields{{"so", "android"}, {"version", "1"}},
          Fields{{"so", "android"}, {"game_id", "2"}}, Fields{{"so", "linux"}, {"game_id", "2"}, {"version", "1"}},
          Fields{{"so", "android"}, {"game_id", "two"}, {"version", "1"}}}) {
        const auto reply = Testing::ReadReply<GameVersionUpdateData>(client->Post("/game/validate_version", form));
        EXPECT_EQ(reply.s, 501);
        EXPECT_EQ(reply.m, "MSG_501");
    }
}

TEST_F(EngagementTest, TrophiesArePerPlayerAndGame) {
    const auto trophies = [&](const char* player, const char* game) {
        return Testing::ReadReply<TrophiesData>(
            client->Post("/game/trophies", {{"game_id", game}, {"player_id", player}}));
    };
    // Ids are looked up by name and password, so the test does not depend on the numbers the
    // database hands out.
    const std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
    const std::string demo2 = Testing::PlayerId(*client, "demo2", "demo2-pim-2024");
    // Only demo has trophies in game 1. The next checks vary the game and then the player, so a
    // count that ignored either one would show up as 3 instead of 0.
    EXPECT_EQ(trophies(demo.c_str(), "1"), (TrophiesData{600, "MSG_600", 3}));
    EXPECT_EQ(trophies(demo.c_str(), "2").trophies, 0);
    EXPECT_EQ(trophies(demo2.c_str(), "1").trophies, 0);
    EXPECT_EQ(trophies("999", "1").trophies, 0);
    EXPECT_EQ(Testing::ReadReply<TrophiesData>(client->Post("/game/trophies", {{"game_id", "1"}})).s, 601);
    EXPECT_EQ(Testing::ReadReply<TrophiesData>(client->Post("/game/trophies", {{"player_id", demo}})).s, 601);
    // Ids must be plain decimal digits, so a hexadecimal prefix is refused instead of being read
    // as 0 or 1.
    EXPECT_EQ(trophies("0x1", "1").s, 601);
    // This is 2^63, one more than a signed 64-bit integer can hold. It must be rejected rather
    // than wrapped or clamped to some other player's id.
    EXPECT_EQ(trophies("9223372036854775808", "1").s, 601);
}

TEST_F(EngagementTest, RecommendationsAreTheOtherGamesWithTheDevicesStoreLink) {
    const auto reply = Testing::ReadReply<RecommendationsOnlineData>(
        client->Post("/game/recomendations", {{"so", "ios"}, {"game_id", "1"}}));
    EXPECT_EQ(reply.s, 700);
    EXPECT_EQ(reply.m, "MSG_700");
    ASSERT_TRUE(reply.list_recom);
    // The game asked about is left out and the other three follow in id order, from 2 to 4.
    ASSERT_EQ(reply.list_recom->size(), 3u);
    const auto& first = (*reply.list_recom)[0];
    EXPECT_EQ(first.id, "2");
    EXPECT_EQ(first.title, "Colores");
    EXPECT_EQ(first.link_descarga, "https://store.example/ios/colores");
    EXPECT_EQ(first.imagename, service.BaseUrl() + "/media/colores.png");
    EXPECT_EQ((*reply.list_recom)[2].id, "4");

    const auto android = Testing::ReadReply<RecommendationsOnlineData>(
        client->Post("/game/recomendations", {{"so", "android"}, {"game_id", "2"}}));
    // The link follows the "so" field: this reply has Android links where the one above had iOS
    // ones. With game 2 left out, the first entry is a different game.
    EXPECT_EQ(android.list_recom.value()[0].link_descarga, "https://store.example/android/sonidos");
}

TEST_F(EngagementTest, RecommendedPicturesAreServedAsTheSeedHasThem) {
    const auto reply = Testing::ReadReply<RecommendationsOnlineData>(
        client->Post("/game/recomendations", {{"so", "android"}, {"game_id", "1"}}));
    const auto anyone = service.Client(std::nullopt);
    for (const auto& game : reply.list_recom.value()) {
        // The address is used exactly as the reply gave it, and by a client without a token, as
        // pictures are public.
        const auto picture = anyone->Get(game.imagename);
        EXPECT_EQ(picture.status, 200) << game.imagename;
        EXPECT_EQ(picture.contentType, "image/png");
        // Keeps what follows the last slash, so an address ending in /media/colores.png gives
        // colores.png, the name to read from the seed's media folder.
        const std::string file = game.imagename.substr(game.imagename.rfind('/') + 1);
        EXPECT_EQ(picture.body, Platform::FileReader::ReadAll(Service::ServiceOptions::DefaultSeedFile().parent_path() /
                                                              "media" / file)
                                    .bytes);
    }
    // The last path spells ../content/seed.json with percent escapes. It must be a 404 like a
    // missing picture, or files outside the media folder could be fetched.
    for (const char* path : {"/media/missing.png", "/media/", "/media/%2e%2e%2fcontent%2fseed.json"}) {
        EXPECT_EQ(anyone->Get(service.BaseUrl() + path).status, 404) << path;
    }
}

TEST_F(EngagementTest, RecommendationsWithoutTheirFieldsAre701) {
    for (const Fields& form :
         {Fields{{"game_id", "1"}}, Fields{{"so", "ios"}}, Fields{{"so", "web"}, {"game_id", "1"}}}) {
        const auto reply = Testing::ReadReply<RecommendationsOnlineData>(client->Post("/game/recomendations", form));
        EXPECT_EQ(reply.s, 701);
        EXPECT_FALSE(reply.list_recom);
    }
}

TEST_F(EngagementTest, PublicPictureAddressesFollowTheConfiguredUrl) {
    // Needs a second service because options are handed over when the harness is built; the
    // fixture's one keeps its own address.
    ServiceHarness published([](Service::ServiceOptions& o) { o.publicUrl = "https://pim.example:9443"; });
    const auto reply = Testing::ReadReply<RecommendationsOnlineData>(
        published.Client()->Post("/game/recomendations", {{"so", "ios"}, {"game_id", "1"}}));
    // Only the address written into replies changes. The request itself still goes through the
    // harness's client, so the public host need not exist.
    EXPECT_EQ(reply.list_recom.value()[0].imagename, "https://pim.example:9443/media/colores.png");
}

}  // namespace
