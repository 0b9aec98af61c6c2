/*
 * Hashes and verifies secrets with libsodium's Argon2id at a cost fixed when the object is made.
 * The constructor also prepares a decoy hash, so that a check with no account behind it can cost
 * as much as a real one.
 */
#include "service/security/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace Service {

PasswordHasher::PasswordHasher(unsigned long long opsLimit, std::size_t memLimitBytes)
    : _opsLimit(opsLimit), _memLimit(memLimitBytes) {
    // A return of 1 means already initialized, so only negative values are failures.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot start");
    }
    if (opsLimit < crypto_pwhash_OPSLIMIT_MIN || opsLimit > crypto_pwhash_OPSLIMIT_MAX ||
        memLimitBytes < crypto_pwhash_MEMLIMIT_MIN || memLimitBytes > crypto_pwhash_MEMLIMIT_MAX) {
        throw std::invalid_argument("Argon2id cost out of range");
    }
    // Comes after the range check, because Hash uses the limits.
    _decoyHash = Hash("");
}

std::string PasswordHasher::Hash(std::string_view secret) const {
    ++_computed;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, secret.data(), secret.size(), _opsLimit, _memLimit, crypto_pwhash_ALG_ARGON2ID13) !=
        0) {
        throw std::runtime_error("out of memory while hashing");
    }
    return hash;
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view secret) const {
    ++_computed;
    // Salt and cost are read from the hash string itself, so hashes made under other limits still
    // verify.
    return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

// The result is dropped on purpose; only the time spent matters.
void PasswordHasher::VerifyNothing(std::string_view secret) const { (void)Verify(_decoyHash, secret); }

}  // namespace Service
