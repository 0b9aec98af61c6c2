/*
 * Writes small pictures to a temporary folder through PngCodec and reads them back, then checks
 * that bad bytes, an unreachable path and mismatched pixels are each refused with a message.
 */
#include "platform/graphics/PngCodec.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace Platform;

namespace {

class Pictures : public ::testing::Test {
protected:
    Testing::TempDir dir;
};

TEST_F(Pictures, APngReadsBackAsItWasWritten) {
    // The third pixel is blue with alpha 0. Its colour must survive the round trip, which it would
    // not if the colours were multiplied by alpha on the way.
    Texture2D picture{3, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    const auto path = dir.path() / "picture.png";
    std::string error;
    ASSERT_TRUE(PngCodec::Write(path, picture, error)) << error;
    const auto read = PngCodec::Read(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgba, picture.rgba);
    // No file with ".tmp" in its name may remain beside the picture after a successful write.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Pictures, WhatIsNoPngIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(PngCodec::Decode("GIF89a not a png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PngCodec::Write(dir.path() / "no/such/folder/x.png", Texture2D{1, 1, {0, 0, 0, 255}}, error));
    EXPECT_THAT(error, ::testing::HasSubstr("cannot create"));
    EXPECT_FALSE(PngCodec::Write(dir.path() / "x.png", Texture2D{2, 2, {0, 0, 0, 255}}, error));
    EXPECT_EQ(error, "the picture's pixels do not match its size");
}

}  // namespace
