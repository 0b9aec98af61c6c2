/*
 * Keeps a TLS key, server certificate and authority certificate in one directory and replaces all
 * three together when they fail a check. Ensure prepares the directory, works out which host must
 * be covered and lets ServerCertificateUsable judge the stored files; if that says no,
 * IssueWithNewAuthority makes and writes a new set. The loaders report a missing or unparsable
 * file as an empty optional, which simply leads to a new issue, while Fail throws
 * std::runtime_error out of Ensure. OpenSSL objects are owned by unique_ptr with their own free
 * functions.
 */
#include "service/security/DevCertificate.h"

#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <ctime>
#include <functional>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Service {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;

// In seconds: 825 days come to 71,280,000, which fits even a 32-bit long.
constexpr long DAY = 24L * 60 * 60;
// Apple platforms refuse server certificates valid for longer than this.
constexpr long SERVER_DAYS = 825;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("development certificate: " + what); }

// inet_pton returns 1 only for a well-formed literal. Sixteen bytes hold an IPv6 address, the
// larger of the two forms; the parsed bytes themselves are not used.
bool IsIpAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// A listener on every address is reached through loopback on this machine.
std::string HostToCover(const std::string& host) {
    return host.empty() || host == "0.0.0.0" || host == "::" ? "127.0.0.1" : host;
}

std::string ToPem(const std::function<int(BIO*)>& write) {
    BioPtr bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || write(bio.get()) != 1) Fail("cannot encode PEM");
    char* data = nullptr;
    // The pointer leads into memory that the BIO owns, so the text is copied into the string
    // before bio is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::optional<CertPtr> LoadCertificate(const std::filesystem::path& file) {
    const auto pem = Platform::FileReader::ReadAll(file);
    if (!pem) return std::nullopt;
    // The BIO reads straight from pem.bytes without copying, so pem has to outlive it.
    BioPtr bio(BIO_new_mem_buf(pem.bytes.data(), static_cast<int>(pem.bytes.size())), &BIO_free);
    X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    if (!cert) return std::nullopt;
    return CertPtr(cert, &X509_free);
}

std::optional<KeyPtr> LoadKey(const std::filesystem::path& file) {
    const auto pem = Platform::FileReader::ReadAll(file);
    if (!pem) return std::nullopt;
    BioPtr bio(BIO_new_mem_buf(pem.bytes.data(), static_cast<int>(pem.bytes.size())), &BIO_free);
    // No passphrase is passed because WriteKey stores the key unencrypted.
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (!key) return std::nullopt;
    return KeyPtr(key, &EVP_PKEY_free);
}

bool ValidForAnotherDay(X509* cert) {
    time_t tomorrow = time(nullptr) + DAY;
    // X509_cmp_time gives 1 for a later time, -1 for an earlier or equal one and 0 on error, so a
    // date that cannot be read counts as expired. A certificate with 23 hours left is already
    // replaced.
    return X509_cmp_time(X509_get0_notAfter(cert), &tomorrow) > 0;
}

bool Covers(X509* cert, const std::string& host) {
    // Addresses and DNS names are separate kinds of subjectAltName entry, each with its own check.
    // Both calls can also return negative error codes, hence the comparison with 1.
    return IsIpAddress(host) ? X509_check_ip_asc(cert, host.c_str(), 0) == 1
                             : X509_check_host(cert, host.c_str(), host.size(), 0, nullptr) == 1;
}

// The value is in OpenSSL's configuration syntax. The context supplies the certificates that
// "hash" and "keyid" are worked out from, so the public key of `cert` and the issuer's key
// identifier must be in place before the call. X509_add_ext stores a copy, which is why the
// extension is freed here.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension || X509_add_ext(cert, extension, -1) != 1) Fail("cannot add extension " + value);
    X509_EXTENSION_free(extension);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key) Fail("cannot make a key");
    return key;
}

// The result is unfinished: the caller still has to set the issuer, add the extensions and sign.
CertPtr NewCertificate(EVP_PKEY* key, const std::string& commonName, long days) {
    CertPtr cert(X509_new(), &X509_free);
    if (!cert) Fail("out of memory");
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), &BN_free);
    // Each new authority has the same subject name, so random serials are what tell apart the
    // certificates issued under it. 127 bits fit in 16 bytes.
    if (!serial || BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get()))) {
        Fail("cannot make a serial number");
    }
    // An hour of slack for clocks that run behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * DAY);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    return cert;
}

// Has to come last: the signature covers the issuer, the key and the extensions, so a later change
// would invalidate it. X509_sign returns the signature's size, or 0 on failure.
void Sign(X509* cert, EVP_PKEY* key) {
    if (X509_sign(cert, key, EVP_sha256()) <= 0) Fail("cannot sign");
}

void WritePem(const std::filesystem::path& file, const std::string& pem, mode_t mode) {
    if (auto written = Platform::AtomicFileWriter().Write(file, pem, mode); !written) Fail(written.error);
}

void WriteCertificate(const std::filesystem::path& file, X509* cert) {
    WritePem(file, ToPem([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); }), 0644);
}

void WriteKey(const std::filesystem::path& file, EVP_PKEY* key) {
    // The null cipher and passphrase arguments write the key in plain PEM; mode 0600 leaves it
    // readable to its owner only.
    WritePem(file, ToPem([key](BIO* bio) {
                 return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
             }),
             0600);
}

// The names and addresses a server certificate is issued for, as a subjectAltName
// value, and those its authority may sign for, as name constraints.
struct Names {
    std::string altNames = "DNS:localhost,IP:127.0.0.1,IP:::1";
    std::string permitted =
        "permitted;DNS:localhost,permitted;IP:127.0.0.0/255.0.0.0,"
        "permitted;IP:::1/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
};

// Both strings must grow together: a name missing from `permitted` makes clients that apply name
// constraints refuse the certificate. For the host "devbox" they gain ",DNS:devbox" and
// ",permitted;DNS:devbox".
Names NamesFor(const std::string& host) {
    Names names;
    if (host == "localhost" || host == "127.0.0.1" || host == "::1") return names;
    unsigned char v4[4];
    // A constraint is an address and a mask of the same length, so IPv4 and IPv6 need separate
    // branches. The all-ones mask permits just this one address.
    if (inet_pton(AF_INET, host.c_str(), v4) == 1) {
        names.altNames += ",IP:" + host;
        names.permitted += ",permitted;IP:" + host + "/255.255.255.255";
    } else if (IsIpAddress(host)) {
        names.altNames += ",IP:" + host;
        names.permitted += ",permitted;IP:" + host + "/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
    } else {
        names.altNames += ",DNS:" + host;
        names.permitted += ",permitted;DNS:" + host;
    }
    return names;
}

bool ServerCertificateUsable(const TlsFiles& files, const std::string& host) {
    auto authority = LoadCertificate(files.authority);
    auto cert = LoadCertificate(files.certificate);
    auto key = LoadKey(files.privateKey);
    // The && chain reaches the dereferences only when all three files have loaded. X509_verify
    // checks nothing but the signature, so expiry and host are tested separately. A lost authority
    // file also forces a new issue, since no key is kept to sign with again.
    return authority && cert && key && X509_check_private_key(cert->get(), key->get()) == 1 &&
           X509_verify(cert->get(), X509_get0_pubkey(authority->get())) == 1 && ValidForAnotherDay(cert->get()) &&
           Covers(cert->get(), host);
}

// A new authority signs one server certificate and is forgotten: its key never reaches
// the disk, so nothing else can ever be signed by the authority that clients trust,
// and it lives no longer than that certificate.
void IssueWithNewAuthority(const TlsFiles& files, const std::string& host) {
    const Names names = NamesFor(host);
    KeyPtr authorityKey = NewKey();
    CertPtr authority = NewCertificate(authorityKey.get(), "pimapp-service development authority", SERVER_DAYS);
    X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
    // pathlen:0 lets this authority sign end certificates but no further authorities.
    AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Needed before the server certificate is built: "keyid:always" below copies this identifier
    // and fails when the issuer has none.
    AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
    AddExtension(authority.get(), authority.get(), NID_name_constraints, "critical," + names.permitted);
    Sign(authority.get(), authorityKey.get());

    KeyPtr key = NewKey();
    // The common name stays "localhost" for any host; the configured one is carried by
    // names.altNames, which Covers checks.
    CertPtr cert = NewCertificate(key.get(), "localhost", SERVER_DAYS);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(authority.get()));
    AddExtension(cert.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), authority.get(), NID_subject_alt_name, names.altNames);
    AddExtension(cert.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
    Sign(cert.get(), authorityKey.get());
    // A stop between these writes leaves files that do not match: the new key fails against the
    // old certificate, or the new certificate against the old authority. The next Ensure then
    // issues a whole new set.
    WriteKey(files.privateKey, key.get());
    WriteCertificate(files.certificate, cert.get());
    WriteCertificate(files.authority, authority.get());
}

}  // namespace

TlsFiles DevCertificate::Ensure(const std::filesystem::path& directory, const std::string& host) {
    const TlsFiles files{directory / "server.pem", directory / "server.key", directory / "ca.pem"};
    std::filesystem::create_directories(directory);
    // The umask or a folder made earlier must not let another user swap the files.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    // Earlier versions kept the authority's key.
    std::error_code ignored;
    std::filesystem::remove(directory / "ca.key", ignored);
    const std::string covered = HostToCover(host);
    if (!ServerCertificateUsable(files, covered)) IssueWithNewAuthority(files, covered);
    return files;
}

}  // namespace Service
