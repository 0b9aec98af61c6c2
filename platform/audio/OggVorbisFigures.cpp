/*
 * Reads channel count, rate and length straight from the bytes of an Ogg file, decoding no audio.
 * The first page must carry the Vorbis identification packet, which gives channels, rate and, from
 * the page header, the stream's serial number. A scan backwards from the end then finds the last
 * page of that stream with a usable frame count.
 */
#include "platform/audio/OggVorbisFigures.h"

#include <cstdint>
#include <limits>

namespace Platform {

namespace {

constexpr std::string_view CAPTURE = "OggS";
constexpr std::size_t PAGE_HEADER = 27;  // up to the segment count
constexpr std::string_view IDENTIFICATION = "\x01vorbis";

// The caller makes sure that at + size stays inside the bytes, and size is at most 8. The highest
// byte is taken first: 44 AC 00 00 in hex gives 0xAC44, or 44100.
std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// `at` must not exceed the size, as the subtraction is unsigned. The byte after the capture
// pattern is the Ogg version, 0.
bool PageAt(std::string_view bytes, std::size_t at) {
    return bytes.size() - at >= PAGE_HEADER && bytes.substr(at, CAPTURE.size()) == CAPTURE && bytes[at + 4] == 0;
}

}  // namespace

std::optional<AudioClip::Figures> OggVorbisFigures(std::string_view bytes) {
    if (!PageAt(bytes, 0)) return std::nullopt;
    // Byte 26 counts the entries of the segment table, one byte each, which precedes the packet:
    // with one entry the packet starts at 28.
    const std::size_t packet = PAGE_HEADER + static_cast<unsigned char>(bytes[26]);
    // The packet type and name, the version (4 bytes), channels (1), rate (4).
    if (bytes.size() < packet + IDENTIFICATION.size() + 9 ||
        bytes.substr(packet, IDENTIFICATION.size()) != IDENTIFICATION)
        return std::nullopt;
    const std::size_t fields = packet + IDENTIFICATION.size();
    if (LittleEndian(bytes, fields, 4) != 0) return std::nullopt;
    const auto channels = static_cast<int>(static_cast<unsigned char>(bytes[fields + 4]));
    const auto rate = LittleEndian(bytes, fields + 5, 4);
    const auto serial = LittleEndian(bytes, 14, 4);
    // The last page of the stream holds the count of frames decoded up to its end.
    for (std::size_t at = bytes.size() - PAGE_HEADER + 1; at-- > 0;) {
        // The first place tried is size - 27, the last where a header still fits. Pages of other
        // streams are passed over by their serial number.
        if (!PageAt(bytes, at) || LittleEndian(bytes, at + 14, 4) != serial) continue;
        const auto frames = LittleEndian(bytes, at + 6, 8);
        if (frames == std::numeric_limits<std::uint64_t>::max()) continue;  // no packet ends on it
        // The figures are held as int, so larger values are refused instead of being cut short.
        if (frames == 0 || frames > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ||
            rate > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return AudioClip::Figures{static_cast<int>(frames), channels, static_cast<int>(rate)};
    }
    return std::nullopt;
}

}  // namespace Platform
