/*
 * Wraps libsodium for random values, digests and comparison, and gives bytes back as hexadecimal
 * text through ToHex. Each function that draws or hashes starts the library first. KeyFrom keeps
 * one random key in a file, in a form that KeyedDigest can take.
 */
#include "service/security/Secrets.h"

#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace Service {

namespace {

// libsodium must be started before its random numbers are drawn; once is enough.
void EnsureSodium() {
    // sodium_init returns 1 when the library already runs, so only a negative result is a failure.
    // The static remembers it, and each later call then throws again.
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("libsodium cannot start");
}

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing zero: 2 bytes need 5 characters, and the pop leaves 4.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

bool Secrets::Equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Empty views may hold null pointers, so they are settled before sodium_memcmp.
    return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Secrets::RandomHex(std::size_t bytes) {
    EnsureSodium();
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return ToHex(buffer.data(), buffer.size());
}

std::uint32_t Secrets::RandomBelow(std::uint32_t upperBound) {
    EnsureSodium();
    return randombytes_uniform(upperBound);
}

std::string Secrets::Digest(std::string_view text) {
    EnsureSodium();
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                       0);
    return ToHex(digest, sizeof digest);
}

std::string Secrets::KeyedDigest(std::string_view key, std::string_view text) {
    EnsureSodium();
    unsigned char digest[crypto_generichash_BYTES];
    // BLAKE2b takes at most 64 key bytes. The key from KeyFrom goes in as its 64 hexadecimal
    // characters, undecoded, which just fits.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       reinterpret_cast<const unsigned char*>(key.data()), key.size());
    return ToHex(digest, sizeof digest);
}

std::int64_t Secrets::RandomId() {
    EnsureSodium();
    std::uint64_t bits = 0;
    // Clearing the top bit keeps the number from turning negative; zero is drawn again, as
    // AccountStore::Create uses it for "no id yet".
    do {
        randombytes_buf(&bits, sizeof bits);
        bits &= 0x7FFF'FFFF'FFFF'FFFFULL;
    } while (bits == 0);
    return static_cast<std::int64_t>(bits);
}

std::string Secrets::KeyFrom(const std::filesystem::path& file) {
    constexpr std::size_t KEY_BYTES = crypto_generichash_KEYBYTES;
    if (const auto stored = Platform::FileReader::ReadAll(file); stored && stored.bytes.size() == KEY_BYTES * 2) {
        return stored.bytes;
    }
    const std::string key = RandomHex(KEY_BYTES);
    if (auto written = Platform::AtomicFileWriter().Write(file, key, 0600); !written) {
        throw std::runtime_error("cannot keep the key " + file.string() + ": " + written.error);
    }
    return key;
}

}  // namespace Service
