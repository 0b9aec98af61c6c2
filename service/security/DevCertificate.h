#pragma once

#include <filesystem>
#include <string>

namespace Service {

// Where the HTTPS listener's certificate chain and key live, and the authority that a
// client must trust to verify them.
struct TlsFiles {
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
    std::filesystem::path authority;
};

// The self-signed development authority and the server certificate it signs, kept in
// one directory of the owner's only: "ca.pem", "server.pem", "server.key". The
// authority may sign only for loopback and the configured host, and its key is dropped
// once it has signed. Existing files are reused, so the authority that clients were
// pointed at stays valid across restarts; a server certificate that is near its end,
// signed by another authority or not valid for the host is issued again, by a new
// authority that clients must then be pointed at.
class DevCertificate {
public:
    static TlsFiles Ensure(const std::filesystem::path& directory, const std::string& host);
};

}  // namespace Service
