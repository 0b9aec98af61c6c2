#include "harness/ServiceHarness.h"
#include "platform/storage/FileReader.h"

#include <gtest/gtest.h>

namespace {

using Testing::ServiceHarness;

TEST(TlsTest, ClientsVerifyTheServiceAgainstTheDevelopmentAuthority) {
    ServiceHarness service;
    Testing::HttpsClient trusting(service.ApiUrl(), service.CaFile(), ServiceHarness::TOKEN);
    EXPECT_EQ(trusting.Get("/catalog/question").status, 200);

    ServiceHarness other;
    Testing::HttpsClient fooled(service.ApiUrl(), other.CaFile(), ServiceHarness::TOKEN);
    const auto refused = fooled.Get("/catalog/question");
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.transportError.find("certificate"), std::string::npos) << refused.transportError;
}

TEST(TlsTest, TheServerCertificateIsValidForLocalhostToo) {
    ServiceHarness service;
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
    EXPECT_EQ(std::filesystem::status(service.DataDir() / "tls" / "ca.key").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    service.Restart();
    EXPECT_EQ(Platform::FileReader::ReadAll(service.CaFile()).bytes, authority.bytes);
    Testing::HttpsClient client(service.ApiUrl(), caOut.string(), ServiceHarness::TOKEN);
    EXPECT_EQ(client.Get("/catalog/question").status, 200);
}

TEST(TlsTest, AServerCertificateNotFromTheAuthorityIsIssuedAgain) {
    ServiceHarness service;
    const auto tls = service.DataDir() / "tls";
    ASSERT_NO_THROW(std::filesystem::copy_file(tls / "ca.pem", tls / "server.pem",
                                               std::filesystem::copy_options::overwrite_existing));
    service.Restart();
    Testing::HttpsClient client(service.ApiUrl(), service.CaFile(), ServiceHarness::TOKEN);
    EXPECT_EQ(client.Get("/catalog/question").status, 200);
}

TEST(TlsTest, AConfiguredCertificateIsServedInsteadOfTheDevelopmentOne) {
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

}  // namespace
