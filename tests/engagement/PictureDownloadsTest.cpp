/*
 * Checks how the pictures named in an online reply are downloaded, decoded and put into their
 * slots, and when that makes the recommendations ready. A test serves picture bytes from the probe
 * server, and FetchWithPictures then answers the recommendation request with a list pointing at
 * them and waits for the downloads to end. Success shows in the slot's texture and colour and in
 * the holder's available flag. On failure the slot keeps its earlier picture, the flag ends up
 * false and installed apps can take over.
 */
#include "RecommendationsFixture.h"

#include "platform/graphics/JpegCodec.h"

#include <gmock/gmock.h>

#include <algorithm>

using Platform::Color;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// Four bytes a pixel, with the shade in the alpha byte too: Plain(16, 10) holds 16 * 16 * 4 = 1024
// bytes of value 10.
Platform::Texture2D Plain(int side, std::uint8_t shade) {
    return {side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), shade)};
}

std::string PngBytes(int side, std::uint8_t shade) {
    std::string error;
    return Platform::PngCodec::Encode(Plain(side, shade), error).value();
}

std::string JpegBytes(int side, std::uint8_t shade) {
    std::string error;
    return Platform::JpegCodec::Encode(Plain(side, shade), 90, error).value();
}

}  // namespace

// The pictures come from the plain-HTTP server of the fixture.
class PictureDownloads : public RecommendationsFixture {
protected:
    std::string PictureUrl(const std::string& path) const { return probe.Origin() + path; }
    void ServePicture(const std::string& path, Testing::Reply reply) { probe.Answer("GET", path, std::move(reply)); }
    // A reply whose games show the pictures at `paths`, in order.
    std::string ReplyWithPictures(const std::vector<std::string>& urls) const {
        // The addresses go into the JSON unescaped, so they must not contain quotes or
        // backslashes. Entry i becomes "Game i" with a link ending in i, and the comma goes before
        // every entry but the first.
        std::string json = R"({"s":1000,"list_recom":[)";
        for (std::size_t i = 0; i < urls.size(); ++i) {
            if (i > 0) json += ',';
            json += std::string(R"({"title":"Game )") + std::to_string(i) + R"(","imagename":")" + urls[i] +
                    R"(","link_descarga":"https://store.example/)" + std::to_string(i) + R"("})";
        }
        return json + "]}";
    }
    void FetchWithPictures(const std::vector<std::string>& urls) {
        AnswerRecommendations({200, ReplyWithPictures(urls)});
        FetchOnline();
    }
    // The index isn't checked, so it must stay below SLOTS.
    const Image& ImageOf(int slot) const { return *holder->game[static_cast<std::size_t>(slot)].image; }
};

TEST_F(PictureDownloads, ThePicturesShowInTheirSlotsAndTheRecommendationsAreReady) {
    ServePicture("/0.png", {200, PngBytes(16, 10), "image/png"});
    ServePicture("/1.jpg", {200, JpegBytes(32, 128), "image/jpeg"});
    ServePicture("/2.png", {200, PngBytes(8, 250), "image/png"});
    // Starting from a clear colour proves that the fill itself turns the image white; otherwise a
    // loaded picture could stay invisible.
    for (auto& slot : holder->game) slot.image->color = Color::Clear();
    FetchWithPictures({PictureUrl("/0.png"), PictureUrl("/1.jpg"), PictureUrl("/2.png")});
    EXPECT_TRUE(holder->available);
    // The three sides differ, so a picture that landed in the wrong slot would show up as a wrong
    // width.
    const int sides[] = {16, 32, 8};
    for (int i = 0; i < SLOTS; ++i) {
        ASSERT_NE(ImageOf(i).texture, nullptr) << i;
        EXPECT_EQ(ImageOf(i).texture->width, sides[i]);
        EXPECT_EQ(ImageOf(i).color, Color::White());
    }
    holder->onlyOne->SetActive(true);
    PimApp::ShowRecommendations();
    EXPECT_TRUE(PimApp::ishowingRecommendations());
    EXPECT_FALSE(holder->onlyOne->activeSelf());
    EXPECT_FALSE(wrapper->dataCollected);  // no need for installed apps
}

TEST_F(PictureDownloads, APictureAddressThatIsNotHttpIsNotFetched) {
    // A request count of 0 on the probe and a missing texture show that the address is refused
    // before a connection is made.
    FetchWithPictures({"file:///etc/passwd"});
    EXPECT_FALSE(holder->available);
    EXPECT_EQ(ImageOf(0).texture, nullptr);
    EXPECT_THAT(log.Texts(), Contains("Error: 'file:///etc/passwd' is not an http or https address"));
    EXPECT_EQ(probe.RequestCount(), 0u);
}

TEST_F(PictureDownloads, APictureThatNeverComesIsAbandonedAfterTenSecondsAndInstalledAppsStandIn) {
    UseMakerApps(1);
    ServePicture("/0.png", {200, PngBytes(4, 1), "image/png"});
    ServePicture("/slow.png", Testing::Reply::Held());
    // FetchWithPictures can't be used here: it settles until no task runs, and the held reply
    // keeps its download task running.
    AnswerRecommendations({200, ReplyWithPictures({PictureUrl("/0.png"), PictureUrl("/slow.png")})});
    app->GetGameRecommendationsOnline();
    // Stepping by zero seconds lets the first picture arrive over the network without using up any
    // of the ten seconds on the engine's clock.
    ASSERT_TRUE(StepUntil([&] { return ImageOf(0).texture != nullptr; }, 0.0f));
    EXPECT_TRUE(holder->available);
    // The limit is bracketed: after 9.9 s the download is still waiting and the content counts as
    // ready, and after 9.9 + 0.3 = 10.2 s it is aborted and the ready flag is withdrawn.
    engine.RunFor(9.9, 0.1f);
    EXPECT_TRUE(holder->available);
    EXPECT_FALSE(log.Contains("Error: Request aborted"));
    engine.RunFor(0.3, 0.1f);
    EXPECT_FALSE(holder->available);
    EXPECT_TRUE(log.Contains("Error: Request aborted"));
    EXPECT_EQ(ImageOf(1).texture, nullptr);  // the slot keeps what it had

    EXPECT_TRUE(PimApp::RecommendationsAvailable());
    EXPECT_THAT(Shown(), ElementsAre("only: App 0"));
    probe.Release();
}

TEST_F(PictureDownloads, BytesThatAreNoPictureFailAsAFailedDownloadDoesAndSaySo) {
    UseMakerApps(1);
    std::string bomb = JpegBytes(16, 9);
    // FF C0 marks the JPEG frame header. After the marker come two length bytes and one precision
    // byte, so the height is at offsets 5 and 6 and the width at 7 and 8. Writing 7F to all four
    // gives 0x7F7F = 32639 for both, while the file stays tiny.
    const auto sof = bomb.find("\xff\xc0");
    bomb[sof + 5] = bomb[sof + 6] = bomb[sof + 7] = bomb[sof + 8] = '\x7f';  // 32639 x 32639
    ServePicture("/page", {200, "<html>Not here</html>", "text/html"});
    ServePicture("/bomb.jpg", {200, bomb, "image/jpeg"});
    // The first 60 bytes still contain the PNG signature and header, which take 33, so this file
    // is recognised as a PNG and fails later than the HTML page does.
    ServePicture("/cut.png", {200, PngBytes(64, 3).substr(0, 60), "image/png"});
    // One texture is shared by the slots, so comparing pointers afterwards proves that no slot was
    // given another one.
    const auto earlier = std::make_shared<const Platform::Texture2D>(Plain(2, 2));
    for (auto& slot : holder->game) {
        slot.image->texture = earlier;
        slot.image->color = Color::White();
    }
    app->debug = false;  // said whatever debug says
    FetchWithPictures({PictureUrl("/page"), PictureUrl("/bomb.jpg"), PictureUrl("/cut.png")});
    for (int i = 0; i < SLOTS; ++i) {
        EXPECT_EQ(ImageOf(i).texture, earlier) << i;
        EXPECT_EQ(ImageOf(i).color, Color::White()) << i;
    }
    EXPECT_FALSE(holder->available);
    EXPECT_TRUE(log.Contains("Picture " + PictureUrl("/page") + " couldn't be decoded: not a PNG or JPEG picture"));
    EXPECT_TRUE(log.Contains("Picture " + PictureUrl("/bomb.jpg") +
                             " couldn't be decoded: the picture is 32639 x 32639; at most 4096 on a side is decoded"));
    const auto texts = log.Texts();
    // One line per bad picture is expected. The cut PNG is covered by this count alone, as its
    // exact reason isn't pinned down above.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("couldn't be decoded: ") != std::string::npos; }),
              3);

    // Nothing online is ready, so the installed apps show.
    EXPECT_TRUE(PimApp::RecommendationsAvailable());
    EXPECT_THAT(Shown(), ElementsAre("only: App 0"));
}

// The fixture leaves debug on, which this message needs, unlike the decoding errors in the test
// before.
TEST_F(PictureDownloads, AFailedPictureSaysWhyWithDebug) {
    ServePicture("/gone.png", {404, "", "text/plain"});
    FetchWithPictures({PictureUrl("/gone.png")});
    EXPECT_FALSE(holder->available);
    EXPECT_TRUE(log.Contains("Error: 404 Not Found"));
}

// Here the picture comes from the same server as the recommendation reply, not from the plain-HTTP
// probe, so the download has to work over that server's connection as well.
TEST_F(PictureDownloads, TheServicesOwnPicturesAreTrustedAsTheServiceIs) {
    service.Answer("GET", "/media/0.png", {200, PngBytes(4, 77), "image/png"});
    FetchWithPictures({service.Origin() + "/media/0.png"});
    EXPECT_TRUE(holder->available);
    ASSERT_NE(ImageOf(0).texture, nullptr);
}
