#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"
#include "service/http/ForwardedFor.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using Service::ClientAddressOf;
using Service::HttpRequest;
using Testing::ServiceHarness;

HttpRequest WithForwarded(std::vector<std::string> values) {
    HttpRequest request;
    for (auto& value : values) request.headers.emplace_back("x-forwarded-for", std::move(value));
    return request;
}

TEST(ForwardedForTest, OnlyATrustedBalancerNamesTheClient) {
    const std::vector<std::string> trusted{"127.0.0.1", "::1"};
    struct Case {
        const char* what;
        std::string peer;
        std::vector<std::string> headers;
        std::string client;
    };
    for (const Case& c : {
             Case{"a client naming another", "127.0.0.9", {"203.0.113.7"}, "127.0.0.9"},
             Case{"the balancer's entry", "127.0.0.1", {"203.0.113.7"}, "203.0.113.7"},
             Case{"the last entry, the balancer's own", "127.0.0.1", {"198.51.100.1, 203.0.113.7"}, "203.0.113.7"},
             Case{"the last of two headers", "127.0.0.1", {"198.51.100.1", " 203.0.113.7 "}, "203.0.113.7"},
             Case{"one spelling of an address", "::1", {"2001:DB8:0::1"}, "2001:db8::1"},
             Case{"no header", "127.0.0.1", {}, "127.0.0.1"},
             Case{"no address", "127.0.0.1", {"unknown"}, "127.0.0.1"},
             Case{"a forged line", "127.0.0.1", {"203.0.113.7\r\nX-Other: 1"}, "127.0.0.1"},
             Case{"a balancer's client forging an entry first", "127.0.0.1", {"127.0.0.1, 203.0.113.7"}, "203.0.113.7"},
         }) {
        EXPECT_EQ(ClientAddressOf(c.peer, WithForwarded(c.headers), trusted), c.client) << c.what;
    }
}

// A login sent from `source` saying it is for `forwarded`; the result code of the reply.
int LoginAs(ServiceHarness& service, const std::string& source, const std::string& forwarded,
            const std::string& password) {
    Testing::TlsConnection connection(service.Service().port(), service.CaFile(), {}, source);
    EXPECT_EQ(connection.handshakeError(), "");
    const std::string body = "us=demo&ps=" + password;
    EXPECT_TRUE(connection.Write(
        "POST /wsmobile/v1/user/session HTTP/1.1\r\nHost: localhost\r\n"
        "X-pimpimpim-app-token: " +
        std::string(ServiceHarness::TOKEN) + "\r\nConnection: close\r\nX-Forwarded-For: " + forwarded +
        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body));
    const std::string reply = connection.ReadAll(30'000);
    std::smatch code;
    return std::regex_search(reply, code, std::regex("\"s\":\"?(\\d+)")) ? std::stoi(code[1]) : 0;
}

// Behind a balancer, one guesser's block must not shut out the name's owner elsewhere.
TEST(ForwardedForTest, ABlockEarnedBehindABalancerHoldsForThatClientOnly) {
    ServiceHarness service([](Service::ServiceOptions& o) { o.trustedProxies = {"127.0.0.1"}; });
    for (int attempt = 0; attempt < 6; ++attempt) (void)LoginAs(service, "127.0.0.1", "198.51.100.66", "guess");
    EXPECT_EQ(LoginAs(service, "127.0.0.1", "198.51.100.66", "demo-pim-2024"), 201);
    EXPECT_EQ(LoginAs(service, "127.0.0.1", "198.51.100.7", "demo-pim-2024"), 200);
}

// A client that is no balancer gains nothing by naming a new address at every guess.
TEST(ForwardedForTest, AForgedHeaderFromAClientEscapesNoBlock) {
    ServiceHarness service([](Service::ServiceOptions& o) { o.trustedProxies = {"127.0.0.1"}; });
    for (int attempt = 0; attempt < 6; ++attempt) {
        (void)LoginAs(service, "127.0.0.66", "198.51.100." + std::to_string(attempt + 1), "guess");
    }
    EXPECT_EQ(LoginAs(service, "127.0.0.66", "198.51.100.200", "demo-pim-2024"), 201);
}

}  // namespace
