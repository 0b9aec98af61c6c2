/*
 * Checks how the store finds pictures by resource name, without the extension: a decoded picture
 * is kept and handed out again, and a shared placeholder replaces one that can't be loaded.
 */
#include "platform/graphics/PngCodec.h"
#include "platform/render/TextureStore.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace Platform;

namespace {

class Pictures : public Testing::EngineFixture {};

TEST_F(Pictures, AResourcePictureIsDecodedOnceAndShared) {
    std::string error;
    ASSERT_TRUE(PngCodec::Write(resourceDir.path() / "dot.png", Texture2D{1, 1, {9, 8, 7, 255}}, error));
    auto& store = TextureStore::Of(engine);
    const auto first = store.Get("dot");
    EXPECT_EQ(first->rgba, (std::vector<std::uint8_t>{9, 8, 7, 255}));
    // Compares pointers, not pixels: a second decoding would give equal bytes at another address.
    EXPECT_EQ(store.Get("dot"), first);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Pictures, AMissingOrBrokenPictureIsSaidOnceAndAPlaceholderStandsIn) {
    std::ofstream(resourceDir.path() / "broken.png") << "not a picture";
    auto& store = TextureStore::Of(engine);
    EXPECT_EQ(store.Get("gone"), TextureStore::Placeholder());
    EXPECT_EQ(store.Get("gone"), TextureStore::Placeholder());
    EXPECT_EQ(store.Get("broken"), TextureStore::Placeholder());
    // Three requests, two lines: asking for 'gone' again adds none. For 'broken' only the start is
    // compared, so the wording of the decoder's own reason stays free.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0],
              (Testing::LogCapture::Line{
                  LogLevel::Error, "Picture 'gone' couldn't be loaded: no such resource; a placeholder stands in"}));
    EXPECT_THAT(log.Lines()[1].text, ::testing::StartsWith("Picture 'broken' couldn't be loaded: "));
}

}  // namespace
