/*
 * Sends three GET requests down one TLS connection in a single write and checks that the replies
 * come back complete and in the order asked. The replies are examined as one raw text: status
 * lines are counted, and a marker from each body shows where its reply lies.
 */
#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"

#include <gtest/gtest.h>

namespace {

using Testing::ServiceHarness;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(PipeliningTest, RequestsSentTogetherAreAllAnsweredInOrder) {
    ServiceHarness service;
    Testing::TlsConnection connection(service.Service().port(), service.CaFile(), {});
    ASSERT_EQ(connection.handshakeError(), "");
    const std::string token = std::string("X-pimpimpim-app-token: ") + ServiceHarness::TOKEN + "\r\n";
    const auto get = [&](const std::string& item) {
        return "GET /wsmobile/v1/catalog/" + item + " HTTP/1.1\r\nHost: localhost\r\n" + token + "\r\n";
    };
    // Each request ends in its own blank line, which is what separates it from the next one.
    ASSERT_TRUE(connection.Write(get("terms") + get("question") + get("privacy")));
    const std::string replies = connection.ReadAll(2000);
    EXPECT_EQ(Count(replies, "HTTP/1.1 200"), 3) << replies;
    const auto terms = replies.find("\"terms\"");
    const auto question = replies.find("\"cat_question\"");
    const auto privacy = replies.find("\"privacy\"");
    // Only the last marker needs this check. npos is the largest value, so a missing "terms" or
    // "cat_question" already fails a comparison below, but a missing "privacy" would pass.
    ASSERT_NE(privacy, std::string::npos);
    EXPECT_LT(terms, question);
    EXPECT_LT(question, privacy);
}

}  // namespace
