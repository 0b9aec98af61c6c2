#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Service {

// Salted Argon2id hashes of passwords and recovery answers, in libsodium's string
// form (algorithm, cost and salt travel inside the hash). The cost is a setting:
// production-grade by default, minimal in tests.
class PasswordHasher {
public:
    PasswordHasher(unsigned long long opsLimit, std::size_t memLimitBytes);

    [[nodiscard]] std::string Hash(std::string_view secret) const;
    [[nodiscard]] bool Verify(const std::string& hash, std::string_view secret) const;
    // Spends a verification's time on a hash of nothing, so that an unknown user name
    // answers as slowly as a wrong password.
    void VerifyNothing(std::string_view secret) const;
    // Hashes computed so far (a verification computes one): what guessing has cost.
    [[nodiscard]] std::uint64_t computed() const { return _computed.load(); }

private:
    unsigned long long _opsLimit;
    std::size_t _memLimit;
    std::string _decoyHash;
    mutable std::atomic<std::uint64_t> _computed{0};
};

}  // namespace Service
