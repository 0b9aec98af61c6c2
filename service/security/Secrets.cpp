#include "service/security/Secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace Service {

namespace {

// libsodium must be started before its random numbers are drawn; once is enough.
void EnsureSodium() {
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("libsodium cannot start");
}

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

bool Secrets::Equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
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

}  // namespace Service
