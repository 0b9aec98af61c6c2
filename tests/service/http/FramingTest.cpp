#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Testing::ServiceHarness;

const std::string TOKEN_LINE = std::string("X-pimpimpim-app-token: ") + ServiceHarness::TOKEN + "\r\n";

// Heads whose body length two readers could take differently: behind a proxy that
// reads it the other way, the rest of the body would become a request of its own.
struct AmbiguousHead {
    const char* what;
    std::string framing;
    std::string body;
    int status;
};

TEST(FramingTest, AnAmbiguousBodyLengthIsRefusedAndTheConnectionClosed) {
    ServiceHarness service;
    const std::string smuggled = "us=demo&ps=Secreto-Framing";
    for (const AmbiguousHead& head : {
             AmbiguousHead{"two lengths", "Content-Length: 7\r\nContent-Length: 26\r\n", smuggled, 400},
             AmbiguousHead{"length and chunks", "Content-Length: 26\r\nTransfer-Encoding: chunked\r\n",
                           "1a\r\n" + smuggled + "\r\n0\r\n\r\n", 400},
             AmbiguousHead{"unknown coding", "Transfer-Encoding: gzip\r\n", smuggled, 501},
             AmbiguousHead{"coding after chunks", "Transfer-Encoding: chunked, gzip\r\n", smuggled, 501},
         }) {
        Testing::TlsConnection connection(service.Service().port(), service.CaFile(), {});
        ASSERT_EQ(connection.handshakeError(), "");
        ASSERT_TRUE(connection.Write("POST /wsmobile/v1/user/session HTTP/1.1\r\nHost: localhost\r\n" + TOKEN_LINE +
                                     "Content-Type: application/x-www-form-urlencoded\r\n" + head.framing + "\r\n" +
                                     head.body));
        // The service answers at once and closes: reading ends on the close, not on silence.
        const std::string replies = connection.ReadAll(30'000);
        EXPECT_EQ(replies.rfind("HTTP/1.1 " + std::to_string(head.status), 0), 0u) << head.what << ": " << replies;
        EXPECT_EQ(replies.find("HTTP/1.1", 1), std::string::npos) << head.what << ": " << replies;
        EXPECT_NE(replies.find("Connection: close"), std::string::npos) << head.what << ": " << replies;
    }
    EXPECT_EQ(service.Log().All().find("Secreto"), std::string::npos) << service.Log().All();
}

TEST(FramingTest, TheLoggedMethodIsMaskedAndShort) {
    ServiceHarness service;
    for (const std::string& method : {std::string("G\x1b[2J\rET"), std::string(30'000, 'M')}) {
        Testing::TlsConnection connection(service.Service().port(), service.CaFile(), {});
        ASSERT_EQ(connection.handshakeError(), "");
        ASSERT_TRUE(connection.Write(method + " /wsmobile/v1/catalog/terms HTTP/1.1\r\nHost: localhost\r\n" +
                                     TOKEN_LINE + "\r\n"));
        (void)connection.ReadAll(30'000);
    }
    for (const std::string& line : service.Log().Texts()) {
        EXPECT_LE(line.size(), 400u);
        for (const char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line;
    }
}

}  // namespace
