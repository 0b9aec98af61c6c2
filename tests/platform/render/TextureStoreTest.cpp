#include "platform/graphics/PngCodec.h"
#include "platform/render/TextureStore.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace Platform;

namespace {

class Pictures : public Testing::EngineFixture {};

TEST_F(Pictures, APngReadsBackAsItWasWritten) {
    Texture2D picture{3, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    const auto path = dataDir.path() / "picture.png";
    std::string error;
    ASSERT_TRUE(PngCodec::Write(path, picture, error)) << error;
    const auto read = PngCodec::Read(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgba, picture.rgba);
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Pictures, WhatIsNoPngIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(PngCodec::Decode("GIF89a not a png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PngCodec::Write(dataDir.path() / "no/such/folder/x.png", Texture2D{1, 1, {0, 0, 0, 255}}, error));
    EXPECT_THAT(error, ::testing::HasSubstr("cannot create"));
    EXPECT_FALSE(PngCodec::Write(dataDir.path() / "x.png", Texture2D{2, 2, {0, 0, 0, 255}}, error));
    EXPECT_EQ(error, "the picture's pixels do not match its size");
}

TEST_F(Pictures, AResourcePictureIsDecodedOnceAndShared) {
    std::string error;
    ASSERT_TRUE(PngCodec::Write(resourceDir.path() / "dot.png", Texture2D{1, 1, {9, 8, 7, 255}}, error));
    auto& store = TextureStore::Of(engine);
    const auto first = store.Get("dot");
    EXPECT_EQ(first->rgba, (std::vector<std::uint8_t>{9, 8, 7, 255}));
    EXPECT_EQ(store.Get("dot"), first);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Pictures, AMissingOrBrokenPictureIsSaidOnceAndAPlaceholderStandsIn) {
    std::ofstream(resourceDir.path() / "broken.png") << "not a picture";
    auto& store = TextureStore::Of(engine);
    EXPECT_EQ(store.Get("gone"), TextureStore::Placeholder());
    EXPECT_EQ(store.Get("gone"), TextureStore::Placeholder());
    EXPECT_EQ(store.Get("broken"), TextureStore::Placeholder());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], (Testing::LogCapture::Line{LogLevel::Error,
                                                          "Picture 'gone' couldn't be loaded: no such resource; a placeholder stands in"}));
    EXPECT_THAT(log.Lines()[1].text, ::testing::StartsWith("Picture 'broken' couldn't be loaded: "));
}

}  // namespace
