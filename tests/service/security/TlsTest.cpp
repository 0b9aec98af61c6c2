/*
 * Starts real services and connects to them as TLS clients to see which certificate is served,
 * which authority vouches for it and which protocol offers are taken. Most tests change the files
 * or options first, then make one catalogue request whose status 200 proves that the handshake and
 * verification succeeded. The parameterised test at the end stops at the handshake and compares
 * its outcome with a table of offers.
 */
#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"
#include "platform/storage/FileReader.h"

#include <openssl/ssl.h>

#include <gtest/gtest.h>

namespace {

using Testing::ServiceHarness;

TEST(TlsTest, ClientsVerifyTheServiceAgainstTheDevelopmentAuthority) {
    ServiceHarness service;
    Testing::HttpsClient trusting(service.ApiUrl(), service.CaFile(), ServiceHarness::TOKEN);
    EXPECT_EQ(trusting.Get("/catalog/question").status, 200);

    ServiceHarness other;
    // The address is right but the authority is that of the other service, so only the certificate
    // check can stop this client.
    Testing::HttpsClient fooled(service.ApiUrl(), other.CaFile(), ServiceHarness::TOKEN);
    const auto refused = fooled.Get("/catalog/question");
    // Status 0 means that no HTTP answer came; the reason is in transportError.
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.transportError.find("certificate"), std::string::npos) << refused.transportError;
}

TEST(TlsTest, TheServerCertificateIsValidForLocalhostToo) {
    ServiceHarness service;
    // The address is spelled out here so that the client checks the certificate against the name
    // localhost.
    Testing::HttpsClient byName("https://localhost:" + std::to_string(service.Service().port()) + "/wsmobile/v1",
                                service.CaFile(), ServiceHarness::TOKEN);
    EXPECT_EQ(byName.Get("/catalog/question").status, 200);
}

TEST(TlsTest, TheAuthorityIsWrittenWhereClientsLookAndKeptAcrossRestarts) {
    Testing::TempDir out;
    const auto caOut = out.path() / "config" / "service-ca.pem";
    ServiceHarness service([&](Service::ServiceOptions& o) { o.caOut = caOut; });
    const auto authority = Platform::FileReader::ReadAll(service.CaFile());
    ASSERT_TRUE(authority) << authority.error;
    EXPECT_EQ(Platform::FileReader::ReadAll(caOut).bytes, authority.bytes);
    // The comparison is exact: the key's mode must be 0600, with no bit for group or others.
    EXPECT_EQ(std::filesystem::status(service.DataDir() / "tls" / "server.key").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    service.Restart();
    // Clients hold a copy of the authority, so new bytes at a restart would make them refuse the
    // service.
    EXPECT_EQ(Platform::FileReader::ReadAll(service.CaFile()).bytes, authority.bytes);
    Testing::HttpsClient client(service.ApiUrl(), caOut.string(), ServiceHarness::TOKEN);
    EXPECT_EQ(client.Get("/catalog/question").status, 200);
}

TEST(TlsTest, AServerCertificateNotFromTheAuthorityIsIssuedAgain) {
    ServiceHarness service;
    const auto tls = service.DataDir() / "tls";
    // The replacement is a well-formed certificate, so a check that the file exists and can be
    // parsed would not notice the swap.
    ASSERT_NO_THROW(std::filesystem::copy_file(tls / "ca.pem", tls / "server.pem",
                                               std::filesystem::copy_options::overwrite_existing));
    service.Restart();
    // The authority file is taken after the restart: the authority's key is not kept, so a new
    // server certificate needs a new authority.
    Testing::HttpsClient client(service.ApiUrl(), service.CaFile(), ServiceHarness::TOKEN);
    EXPECT_EQ(client.Get("/catalog/question").status, 200);
}

TEST(TlsTest, AConfiguredCertificateIsServedInsteadOfTheDevelopmentOne) {
    // The issuer only supplies the files. It is declared first so that it outlives the service
    // that uses them.
    ServiceHarness issuer;
    const auto tls = issuer.DataDir() / "tls";
    ServiceHarness service([&](Service::ServiceOptions& o) {
        o.certificateFile = tls / "server.pem";
        o.privateKeyFile = tls / "server.key";
    });
    EXPECT_FALSE(std::filesystem::exists(service.DataDir() / "tls"));
    Testing::HttpsClient client(service.ApiUrl(), (tls / "ca.pem").string(), ServiceHarness::TOKEN);
    EXPECT_EQ(client.Get("/catalog/question").status, 200);
}

// One row of the table: the name becomes the end of the test's name, so it must be unique and made
// of letters and digits.
struct Offered {
    const char* name;
    Testing::TlsConnection::Offer offer;
    bool accepted;
};

class TlsOfferTest : public testing::TestWithParam<Offered> {};

TEST_P(TlsOfferTest, TakesOnlyTls12WithAeadSuitesOrNewer) {
    ServiceHarness service;
    Testing::TlsConnection connection(service.Service().port(), service.CaFile(), GetParam().offer);
    // An empty error means that the handshake succeeded, so one comparison serves accepted and
    // refused offers alike.
    EXPECT_EQ(connection.handshakeError().empty(), GetParam().accepted) << connection.handshakeError();
}

// The CBC rows share the ECDHE-ECDSA key exchange of the accepted ones, so their refusal comes
// from the cipher and not from the type of key.
INSTANTIATE_TEST_SUITE_P(
    Offers, TlsOfferTest,
    testing::Values(Offered{"Default", {}, true},
                    Offered{"Tls12Gcm", {TLS1_2_VERSION, 0, "ECDHE-ECDSA-AES128-GCM-SHA256"}, true},
                    Offered{"Tls12ChaCha", {TLS1_2_VERSION, 0, "ECDHE-ECDSA-CHACHA20-POLY1305"}, true},
                    Offered{
                        "Tls12CbcSha1", {TLS1_2_VERSION, 0, "ECDHE-ECDSA-AES128-SHA:ECDHE-ECDSA-AES256-SHA"}, false},
                    Offered{"Tls12CbcSha256", {TLS1_2_VERSION, 0, "ECDHE-ECDSA-AES128-SHA256"}, false},
                    Offered{"Tls11", {TLS1_1_VERSION, TLS1_VERSION, ""}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
