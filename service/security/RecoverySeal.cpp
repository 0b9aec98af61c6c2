/*
 * Turns text into a printable sealed form and back. Seal writes the prefix and then, in
 * hexadecimal, the nonce, the ciphertext and its tag; Open takes the same layout apart and returns
 * text only when the tag verifies. The purpose is authenticated but not stored, so both calls must
 * pass identical bytes.
 */
#include "service/security/RecoverySeal.h"

#include <sodium.h>

#include <vector>

namespace Service {

namespace {

constexpr std::string_view PREFIX = "sealed:";

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string ToHex(const std::vector<unsigned char>& bytes) {
    // sodium_bin2hex also writes a terminating null, so two bytes need five characters, of which
    // pop_back leaves four.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

}  // namespace

RecoverySeal::RecoverySeal(std::string_view key) : _key(crypto_aead_xchacha20poly1305_ietf_KEYBYTES, '\0') {
    crypto_generichash(reinterpret_cast<unsigned char*>(_key.data()), _key.size(), Bytes(key), key.size(), nullptr, 0);
}

bool RecoverySeal::IsSealed(std::string_view stored) { return stored.starts_with(PREFIX); }

std::string RecoverySeal::Seal(std::string_view purpose, std::string_view text) const {
    constexpr std::size_t NONCE = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    // Ten bytes of text take 24 + 10 + 16 = 50 bytes, so 100 digits follow the prefix.
    std::vector<unsigned char> sealed(NONCE + text.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    randombytes_buf(sealed.data(), NONCE);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + NONCE, &length, Bytes(text), text.size(), Bytes(purpose),
                                               purpose.size(), nullptr, sealed.data(), Bytes(_key));
    sealed.resize(NONCE + length);
    return std::string(PREFIX) + ToHex(sealed);
}

std::optional<std::string> RecoverySeal::Open(std::string_view purpose, std::string_view stored) const {
    if (!IsSealed(stored)) return std::string(stored);
    constexpr std::size_t NONCE = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    constexpr std::size_t TAG = crypto_aead_xchacha20poly1305_ietf_ABYTES;
    const std::string_view hex = stored.substr(PREFIX.size());
    std::vector<unsigned char> sealed(hex.size() / 2);
    std::size_t length = 0;
    // Refuses odd or non-hexadecimal input. The minimum length keeps the subtraction below from
    // wrapping around; a sealed empty text has exactly that length.
    if (sodium_hex2bin(sealed.data(), sealed.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
        length != sealed.size() || length < NONCE + TAG) {
        return std::nullopt;
    }
    std::string text(length - NONCE - TAG, '\0');
    unsigned long long opened = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(text.data()), &opened, nullptr,
                                                   sealed.data() + NONCE, length - NONCE, Bytes(purpose),
                                                   purpose.size(), sealed.data(), Bytes(_key)) != 0) {
        return std::nullopt;
    }
    text.resize(opened);
    return text;
}

}  // namespace Service
