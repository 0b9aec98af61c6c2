// PNGs of the colour types and depths libpng writes, made here with its own writer, against
// the 8-bit RGBA they stand for.
#include "platform/graphics/PngCodec.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>
// The test writes PNGs of every depth and of Adam7, beyond what the codec offers.
#include <png.h>
#include <zlib.h>

using namespace Platform;

namespace {

// The write callback for libpng: the io pointer is the string handed to png_set_write_fn, and each
// piece is added at its end.
void Append(png_structp png, png_bytep data, std::size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

struct Made {
    std::string bytes;
    Texture2D expected;
};

// `depth` counts the bits of one sample, not of a pixel; for a palette picture the one sample is
// the index.
struct Kind {
    const char* what;
    int colourType;
    int depth;
};

// Samples over the whole range of `depth` bits; neighbours differ, and so do rows.
unsigned SampleAt(int x, int y, int channel, int depth) {
    // The remainder keeps each sample below 2^depth, so it fits its bits in the row and, for a
    // palette, is a valid index.
    const unsigned values = 1u << depth;
    return (static_cast<unsigned>(x) * 2731u + static_cast<unsigned>(y) * 7919u +
            static_cast<unsigned>(channel) * 12343u + static_cast<unsigned>(x * y) * 31u) %
           values;
}

// A picture of `kind`, written by libpng, and the 8-bit RGBA it stands for: 16-bit samples
// scaled to the nearest 8-bit value, fewer bits stretched to the full range, palette
// entries with their tRNS alpha.
Made Write(const Kind& kind, int width, int height, bool interlaced) {
    const bool palette = kind.colourType == PNG_COLOR_TYPE_PALETTE;
    const int channels = palette                                        ? 1
                         : kind.colourType == PNG_COLOR_TYPE_GRAY       ? 1
                         : kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : kind.colourType == PNG_COLOR_TYPE_RGB        ? 3
                                                                        : 4;
    const unsigned max = (1u << kind.depth) - 1;
    const auto to8 = [&](unsigned v) {
        // Adding 32767, half the divisor, rounds 16-bit samples to the nearest value: 128 gives 0
        // and 129 gives 1. For the smaller depths 255 is a multiple of `max`, so the division is
        // exact: a 2-bit 2 becomes 2 * 255 / 3 = 170.
        return static_cast<std::uint8_t>(kind.depth == 16 ? (v * 255u + 32767u) / 65535u : v * 255u / max);
    };
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    // Makes an entry for every index the depth can hold, and none for other colour types. The
    // casts wrap at 256, which spreads the values: entry 7 has red 259 - 256 = 3.
    for (unsigned i = 0; palette && i <= max; ++i) {
        colours.push_back(
            {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 101)});
        alphas.push_back(static_cast<png_byte>(i * 53));
    }

    Made made;
    made.expected = {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        // Rows end on a whole byte: 13 pixels of 2 bits are 26 bits, so 4 bytes. Starting from
        // zero matters, because packed samples are ORed in below and the padding bits stay as they
        // are.
        row.assign((static_cast<std::size_t>(width * channels * kind.depth) + 7) / 8, 0);
        for (int x = 0; x < width; ++x) {
            unsigned v[4] = {};
            for (int c = 0; c < channels; ++c) {
                v[c] = SampleAt(x, y, c, kind.depth);
                const auto bit = static_cast<std::size_t>((x * channels + c) * kind.depth);
                if (kind.depth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    row[bit / 8] = static_cast<png_byte>(v[c] >> 8);
                    row[bit / 8 + 1] = static_cast<png_byte>(v[c] & 0xff);
                } else {
                    // Samples fill a byte from its top bits down. The 2-bit sample at bit 10 is
                    // shifted by 8 - 2 - 2 = 4 and lands in bits 5 and 4 of the second byte; at
                    // depth 8 the shift is 0.
                    row[bit / 8] |= static_cast<png_byte>(v[c] << (8 - kind.depth - static_cast<int>(bit % 8)));
                }
            }
            auto* out = &made.expected.rgba[static_cast<std::size_t>((y * width + x) * 4)];
            if (palette) {
                const auto& colour = colours[v[0]];
                out[0] = colour.red, out[1] = colour.green, out[2] = colour.blue, out[3] = alphas[v[0]];
            } else if (channels <= 2) {
                // A grey sample stands for all three colours; a second channel, if there is one,
                // is alpha.
                out[0] = out[1] = out[2] = to8(v[0]);
                out[3] = channels == 2 ? to8(v[1]) : 255;
            } else {
                for (int c = 0; c < 3; ++c) out[c] = to8(v[c]);
                out[3] = channels == 4 ? to8(v[3]) : 255;
            }
        }
    }

    // With no handlers of its own and no setjmp, an error in libpng would end the test process
    // instead of returning here.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &made.bytes, Append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kind.depth,
                 kind.colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alphas must be set before png_write_info, which writes the chunks that
    // precede the image data.
    if (palette) {
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // Takes the rows in plain order even for Adam7: png_write_image makes the passes itself,
    // reading the rows again for each, so they must stay alive and unchanged.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return made;
}

// Needs four bytes from `at` on; the cast to an unsigned byte keeps a negative char from filling
// the upper bits.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::string Chunk(const std::string& type, const std::string& data) {
    std::string chunk;
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) chunk += static_cast<char>(length >> (24 - 8 * i));
    chunk += type + data;
    // The checksum leaves out the length: it starts 4 bytes in and covers the 4 bytes of type and
    // the data.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(data.size() + 4));
    for (int i = 0; i < 4; ++i) chunk += static_cast<char>(crc >> (24 - 8 * i));
    return chunk;
}

// The inflated image data of a PNG, its IDAT chunks taken together.
std::string ImageData(const std::string& png) {
    std::string deflated;
    // Starts behind the 8-byte signature. Each chunk has its length at 0, type at 4 and data at 8,
    // with 4 bytes of checksum after, so the next one is 12 + length further on.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        // Together the IDAT chunks form a single zlib stream that may break anywhere, so they are
        // joined before inflating.
        if (png.compare(at + 4, 4, "IDAT") == 0) deflated += png.substr(at + 8, length);
        at += 12 + length;
    }
    std::string data(std::size_t{1} << 20, '\0');
    uLongf size = data.size();
    // `size` goes in as the buffer's capacity, 1 MiB, and comes back as the number of bytes
    // inflated; the string is then cut to that.
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(deflated.data()),
                         deflated.size()),
              Z_OK);
    data.resize(size);
    return data;
}

// The PNG's chunks before its image data, then `data` deflated in one IDAT, and the end.
std::string WithImageData(const std::string& png, const std::string& data) {
    // compressBound gives the most that deflating can need, so the buffer cannot be too small;
    // compress2 puts the real size in `size`.
    std::string deflated(compressBound(data.size()), '\0');
    uLongf size = deflated.size();
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                        data.size(), 9),
              Z_OK);
    deflated.resize(size);
    // The search finds the chunk's type, and the chunk itself begins with its length 4 bytes
    // before.
    return png.substr(0, png.find("IDAT") - 4) + Chunk("IDAT", deflated) + Chunk("IEND", "");
}

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const Texture2D& got, const Texture2D& expected) {
    // Equal sizes keep the index below in range for both pictures.
    if (got.rgba.size() != expected.rgba.size()) return "sizes differ";
    for (std::size_t i = 0; i < got.rgba.size(); ++i)
        if (got.rgba[i] != expected.rgba[i]) {
            // Four bytes make a pixel: in a picture 13 wide, byte 57 belongs to pixel 14, reported
            // as 1,1 channel 1.
            const auto pixel = static_cast<int>(i / 4);
            return "pixel " + std::to_string(pixel % got.width) + "," + std::to_string(pixel / got.width) +
                   " channel " + std::to_string(i % 4) + ": " + std::to_string(got.rgba[i]) + " for " +
                   std::to_string(expected.rgba[i]);
        }
    return "";
}

TEST(PngColourTypes, EveryKindDecodesToItsEightBitPixelsInterlacedOrNot) {
    const Kind kinds[] = {
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
        {"grey and alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"RGB 16", PNG_COLOR_TYPE_RGB, 16},
        {"RGBA 16", PNG_COLOR_TYPE_RGBA, 16},
        {"palette 8 with alpha", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette 4 with alpha", PNG_COLOR_TYPE_PALETTE, 4},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
        {"RGBA 8", PNG_COLOR_TYPE_RGBA, 8},
    };
    // Adam7 leaves some of its passes empty in narrow and short pictures.
    const std::pair<int, int> sizes[] = {{13, 11}, {1, 1}, {1, 6}, {6, 1}, {40, 33}};
    for (const auto& kind : kinds)
        for (const bool interlaced : {false, true})
            for (const auto& [width, height] : sizes) {
                const auto made = Write(kind, width, height, interlaced);
                const std::string what = std::string(kind.what) + (interlaced ? " interlaced " : " ") +
                                         std::to_string(width) + "x" + std::to_string(height);
                std::string error;
                const auto decoded = PngCodec::Decode(made.bytes, error);
                ASSERT_TRUE(decoded) << what << ": " << error;
                EXPECT_EQ(decoded->width, width) << what;
                EXPECT_EQ(decoded->height, height) << what;
                // Comparing the description with an empty one makes a failure name the first wrong
                // pixel and both its values.
                EXPECT_EQ(FirstDifference(*decoded, made.expected), "") << what;
            }
}

TEST(PngColourTypes, ImageDataBeyondWhatTheHeaderNeedsIsRefused) {
    for (const bool interlaced : {false, true}) {
        // Not interlaced, the rows are 16 times 64 samples and a filter byte, 1040 bytes. Adam7
        // spreads the same samples over 30 shorter rows, 1054 bytes.
        const auto png = Write({"grey 8", PNG_COLOR_TYPE_GRAY, 8}, 64, 16, interlaced).bytes;
        auto data = ImageData(png);
        std::string error;
        // The untouched data, packed anew, has to decode first; this shows that the later refusal
        // comes from the extra bytes and not from the rebuilding.
        ASSERT_TRUE(PngCodec::Decode(WithImageData(png, data), error)) << error;
        // About a kilobyte that inflates to 4 MB past the rows' 1 KB.
        data.append(std::size_t{4} << 20, '\0');
        EXPECT_FALSE(PngCodec::Decode(WithImageData(png, data), error)) << interlaced;
        EXPECT_EQ(error, "the image data is longer than the picture needs") << interlaced;
    }
}

}  // namespace
