/*
 * Runs DevCertificate::Ensure on a fresh temporary folder and inspects what it leaves on disk: the
 * modes of the folder and its files, the authority and server certificates, and the absence of the
 * authority's key. Load and Printed turn the written PEM files into OpenSSL objects and readable
 * extension text. UmaskScope sets the process's mask for the one test that depends on it.
 */
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "service/security/DevCertificate.h"
#include "support/TempDir.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Service::DevCertificate;
namespace fs = std::filesystem;

using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// The memory BIO reads the bytes in place, so pem has to live until the parse is done. A file
// without a readable certificate gives a null pointer, which callers check before use.
CertPtr Load(const fs::path& file) {
    const auto pem = Platform::FileReader::ReadAll(file);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.bytes.data(), static_cast<int>(pem.bytes.size())),
                                                  &BIO_free);
    return CertPtr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), &X509_free);
}

// The extension as OpenSSL prints it, empty when the certificate lacks it.
std::string Printed(X509* cert, int nid) {
    const int at = X509_get_ext_by_NID(cert, nid, -1);
    if (at < 0) return {};
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    X509V3_EXT_print(bio.get(), X509_get_ext(cert, at), 0, 0);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, which has no terminating zero, so the text is
    // copied by its size before the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// The umask belongs to the whole process, so the old one is put back at the end of the scope,
// before other tests create files.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : _old(::umask(mask)) {}
    ~UmaskScope() { ::umask(_old); }

private:
    mode_t _old;
};

TEST(DevCertificateTest, TheFolderIsTheOwnersOnlyWhateverTheUmask) {
    Testing::TempDir data;
    // The parent is open to others (0755), so the owner-only mode expected below has to be set on
    // tls itself.
    fs::permissions(data.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    {
        // With a mask of 0 the kernel takes no bits away: a folder made with the usual 0777 would
        // stay open to everyone.
        UmaskScope open(0);
        (void)DevCertificate::Ensure(data.path() / "tls", "127.0.0.1");
    }
    EXPECT_EQ(fs::status(data.path() / "tls").permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* file : {"server.key", "server.pem", "ca.pem"}) {
        EXPECT_EQ(fs::status(data.path() / "tls" / file).permissions() &
                      (fs::perms::group_write | fs::perms::others_write),
                  fs::perms::none)
            << file;
    }
}

TEST(DevCertificateTest, TheAuthoritySignsOnlyForLoopbackAndItsKeyIsNotKept) {
    Testing::TempDir data;
    const auto files = DevCertificate::Ensure(data.path() / "tls", "127.0.0.1");
    EXPECT_FALSE(fs::exists(data.path() / "tls" / "ca.key"));
    const CertPtr authority = Load(files.authority);
    const CertPtr server = Load(files.certificate);
    ASSERT_TRUE(authority && server);
    // X509_verify gives 1 for a good signature and 0 or a negative number otherwise, hence the
    // exact comparison. It looks at the signature alone, not at dates or names.
    EXPECT_EQ(X509_verify(server.get(), X509_get0_pubkey(authority.get())), 1);

    const std::string constraints = Printed(authority.get(), NID_name_constraints);
    EXPECT_NE(constraints.find("DNS:localhost"), std::string::npos) << constraints;
    EXPECT_NE(constraints.find("IP:127.0.0.0/255.0.0.0"), std::string::npos) << constraints;
    EXPECT_NE(constraints.find("Permitted"), std::string::npos) << constraints;
    const int at = X509_get_ext_by_NID(authority.get(), NID_name_constraints, -1);
    // A critical extension must be understood by whoever verifies the chain, or the chain is
    // refused; otherwise the name limits could be ignored.
    EXPECT_TRUE(at >= 0 && X509_EXTENSION_get_critical(X509_get_ext(authority.get(), at)) == 1);
    // It can sign nothing after the server certificate, so it need not outlive it.
    EXPECT_LE(ASN1_TIME_compare(X509_get0_notAfter(authority.get()), X509_get0_notAfter(server.get())), 0);
}

TEST(DevCertificateTest, AnAuthorityKeyLeftByAnEarlierStartIsRemoved) {
    Testing::TempDir data;
    (void)DevCertificate::Ensure(data.path() / "tls", "127.0.0.1");
    // The folder is already complete here, so the second Ensure has to remove the key even when it
    // has certificates to find.
    ASSERT_TRUE(Platform::AtomicFileWriter().Write(data.path() / "tls" / "ca.key", "old key", 0600));
    (void)DevCertificate::Ensure(data.path() / "tls", "127.0.0.1");
    EXPECT_FALSE(fs::exists(data.path() / "tls" / "ca.key"));
}

}  // namespace
