/*
 * Encodes small pictures as PNG and JPEG, decodes them again and compares pixels or sizes, then
 * gives the decoder damaged, cut and oversized input and checks the reason it reports. Most bad
 * inputs start as valid encodings whose bytes are patched at offsets the formats fix. PNG
 * checksums are recomputed after a patch, so that a wrong checksum is not what gets the picture
 * refused. The progressive JPEGs are written with libjpeg directly, since the number of scans is
 * what those cases vary.
 */
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PictureCodec.h"
#include "platform/graphics/PngCodec.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
// The test writes a progressive JPEG of its own scan script, beyond what the codec offers.
#include <jpeglib.h>

using namespace Platform;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Left half red, right half blue, top row a grey ramp; opaque.
Texture2D Sample(int width, int height) {
    Texture2D picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = &picture.rgba[static_cast<std::size_t>((y * width + x) * 4)];
            // Integer division: a picture one pixel wide has no left half and is blue throughout.
            const bool left = x < width / 2;
            p[0] = left ? 230 : 20;
            p[1] = 20;
            p[2] = left ? 20 : 230;
            p[3] = 255;
        }
    return picture;
}

// A failed encode is recorded as a test failure but does not stop the test, which goes on with an
// empty string.
std::string Png(const Texture2D& picture) {
    std::string error;
    auto bytes = PngCodec::Encode(picture, error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

std::string Jpeg(const Texture2D& picture, int quality = 90) {
    std::string error;
    auto bytes = JpegCodec::Encode(picture, quality, error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

// The CRC-32 that ends a PNG chunk, worked out bit by bit from the lowest. `0u - (crc & 1u)` is
// all ones when the bit about to be shifted out is set and zero otherwise, so the polynomial is
// mixed in without a branch.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites `size` bytes in place, highest first, and never grows the string, so `at + size` must
// lie within it. 4097 in four bytes becomes 00 00 10 01.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * (size - 1 - i))) & 0xffu);
}

// A small PNG whose header claims `width` x `height`, with a valid checksum: what a
// decompression bomb looks like to a decoder before it inflates anything.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    auto bytes = Png(Sample(2, 2));
    // The signature takes 8 bytes, the header chunk's length and type 4 each, so the width is at
    // 16 and the height at 20.
    PutBigEndian(bytes, 16, width, 4);
    PutBigEndian(bytes, 20, height, 4);
    // The checksum covers the chunk's type and its 13 data bytes, 17 from offset 12, and is stored
    // right behind them at 29. It has to be computed after both sizes are patched.
    PutBigEndian(bytes, 29, Crc32(std::string_view(bytes).substr(12, 17)), 4);
    return bytes;
}

// A small PNG with a chunk after its header: `length` as it claims, `data` as it holds.
std::string PngWithChunk(const std::string& type, std::uint32_t length, const std::string& data) {
    auto bytes = Png(Sample(3, 3));
    std::string chunk(4, '\0');
    // Writes the claimed length, which need not be `data.size()`; the checksum below is taken over
    // the bytes really there.
    PutBigEndian(chunk, 0, length, 4);
    chunk += type + data;
    std::string crc(4, '\0');
    PutBigEndian(crc, 0, Crc32(type + data), 4);
    // 33 is the first byte after the header: 8 of signature, then a chunk of 4 + 4 + 13 + 4 bytes.
    return bytes.insert(33, chunk + crc);
}

// A JPEG whose frame header claims `width` x `height`.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
    auto bytes = Jpeg(Sample(16, 16));
    // The marker of a baseline frame header. Behind its two bytes come a two-byte length and one
    // byte of precision, which puts the height at 5 and the width at 7; the height comes first,
    // unlike in PNG.
    const auto sof = bytes.find("\xff\xc0");
    PutBigEndian(bytes, sof + 5, height, 2);
    PutBigEndian(bytes, sof + 7, width, 2);
    return bytes;
}

// A progressive JPEG sending each AC coefficient of each component in a scan of its own.
std::string ProgressiveJpeg(int acScansPerComponent) {
    const auto picture = Sample(16, 16);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Has to be set before jpeg_create_compress, which may already report through it. This
    // standard handler exits the process on a fatal error, so the scan script below must be one
    // libjpeg accepts.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = info.image_height = 16;
    info.input_components = 4;
    // The input format must be known before jpeg_set_defaults, which chooses the file's colour
    // space from it. The defaults also clear any scan script, so that is set later.
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    std::vector<jpeg_scan_info> scans;
    // The DC coefficients of all three components share the first scan; in a progressive JPEG an
    // AC scan may hold only one component.
    scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k <= 63; ++k) {
            // The last scan of a component takes all the coefficients left. With 8, coefficients 1
            // to 7 get a scan each and 8 to 63 share one, giving 1 + 3 * 8 = 25 scans; with 63
            // there are 1 + 3 * 63 = 190, beyond the limit of 100.
            const int last = k == acScansPerComponent ? 63 : k;
            scans.push_back({1, {c, 0, 0, 0}, k, last, 0, 0});
            if (last == 63) break;
        }
    // libjpeg keeps this pointer, so `scans` may not grow or go away until compression has
    // finished.
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = 16 * 4;
    while (info.next_scanline < info.image_height) {
        // The interface takes rows that are not const, but compression only reads them.
        auto* row = const_cast<JSAMPROW>(picture.rgba.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // `buffer` and `size` are final only after jpeg_finish_compress. Destroying the compressor
    // leaves the buffer to the caller, so it is copied here and then freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace

TEST(PictureCodec, APngAndAJpegDecodeToTheirPixels) {
    const auto picture = Sample(64, 48);
    std::string error;
    const auto png = PictureCodec::Decode(Png(picture), error);
    ASSERT_TRUE(png) << error;
    // PNG is lossless, so every byte has to match, alpha included.
    EXPECT_EQ(png->rgba, picture.rgba);

    const auto jpeg = PictureCodec::Decode(Jpeg(picture), error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_EQ(jpeg->width, 64);
    EXPECT_EQ(jpeg->height, 48);
    ASSERT_EQ(jpeg->rgba.size(), picture.rgba.size());
    // Lossy: near the colours, well inside each half, and opaque.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{58, 40}}) {
        const auto at = static_cast<std::size_t>((y * 64 + x) * 4);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(jpeg->rgba[at + c], picture.rgba[at + c], 12) << x << "," << y << " channel " << c;
        EXPECT_EQ(jpeg->rgba[at + 3], 255);
    }
}

TEST(PictureCodec, AProgressiveJpegWithAFewScansDecodes) {
    std::string error;
    const auto picture = PictureCodec::Decode(ProgressiveJpeg(8), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 16);
}

TEST(PictureCodec, PicturesOfTheLargestSizeDecode) {
    std::string error;
    // One side at the limit and the other at 1 keeps the picture small; the PNG tries the width
    // and the JPEG the height.
    const auto png = PictureCodec::Decode(Png(Sample(Texture2D::MAX_DECODED_SIDE, 1)), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, Texture2D::MAX_DECODED_SIDE);
    const auto jpeg = PictureCodec::Decode(Jpeg(Sample(1, Texture2D::MAX_DECODED_SIDE)), error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_EQ(jpeg->height, Texture2D::MAX_DECODED_SIDE);
}

TEST(PictureCodec, WhatIsNoWholePictureIsNoPictureWithAReason) {
    const auto png = Png(Sample(32, 32));
    const auto jpeg = Jpeg(Sample(32, 32));
    std::string flipped = png;
    flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x55);
    // The scan's data ends a few bytes in, at an end-of-picture marker.
    const auto scan = jpeg.find("\xff\xda");
    // Keeps the two marker bytes, the 12 bytes of a scan header for three components (2 + 1 + 3 *
    // 2 + 3) and 4 bytes of coded data, then ends the picture.
    const std::string endedEarly = jpeg.substr(0, scan + 2 + 12 + 4) + "\xff\xd9";
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"nothing", "", "no bytes"},
        {"text", "<html><body>Not found</body></html>", "not a PNG or JPEG picture"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG picture"},
        {"a PNG signature alone", png.substr(0, 8), ""},
        {"a PNG cut short", png.substr(0, png.size() - 20), ""},
        {"a PNG with a flipped byte", flipped, ""},
        {"a JPEG marker alone", jpeg.substr(0, 3), ""},
        {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2), ""},
        {"a JPEG whose data ends early", endedEarly, "Corrupt JPEG data"},
        {"a PNG bomb", PngClaiming(30000, 30000), "the picture is 30000 x 30000; at most 4096 on a side is decoded"},
        {"a PNG one pixel too wide", PngClaiming(4097, 1), "the picture is 4097 x 1; at most 4096"},
        {"a PNG of fewer rows than it claims", PngClaiming(2, 3), "the image data ends before the picture does"},
        {"a chunk claiming 2 GB", PngWithChunk("zTXt", 0x7a7a7a7a, "zzzz"),
         "the picture is cut short or a chunk runs past its end"},
        {"a JPEG bomb", JpegClaiming(65000, 65000), "the picture is 65000 x 65000; at most 4096"},
        {"a JPEG one pixel too high", JpegClaiming(1, 4097), "the picture is 1 x 4097"},
        {"a JPEG of endless scans", ProgressiveJpeg(63), "more than 100 progressive scans"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by the case before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(PictureCodec::Decode(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_THAT(error, StartsWith(c.reason)) << c.what;
    }
}

TEST(PictureCodec, AJpegIsEncodedOnlyFromMatchingPixels) {
    std::string error;
    // 2 x 2 pixels take 16 bytes and only 4 are given.
    EXPECT_FALSE(JpegCodec::Encode(Texture2D{2, 2, {0, 0, 0, 255}}, 90, error));
    EXPECT_EQ(error, "the picture's pixels do not match its size");
    EXPECT_FALSE(PngCodec::Encode(Texture2D{}, error));
    EXPECT_THAT(error, HasSubstr("do not match"));
}
