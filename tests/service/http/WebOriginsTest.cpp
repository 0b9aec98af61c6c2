#include "service/http/WebOrigins.h"
#include "service/options/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Service::FormFields;
using Service::HttpRequest;
using Service::Reply;
using Service::WebOrigins;

constexpr const char* PAGE = "http://127.0.0.1:8000";

// Answers every request with a JSON body, and a bare GET of "/refused" at admission.
class Answering final : public Service::HttpHandler {
public:
    Admission Admit(const HttpRequest& request) override {
        if (request.path == "/refused") return {Reply::Empty(403), 0, nullptr};
        return {std::nullopt, 1024, nullptr};
    }
    Reply Respond(const HttpRequest&, std::optional<FormFields>) override {
        return Reply{200, "{}", "application/json", {}};
    }
};

HttpRequest From(std::string method, std::string path, std::vector<std::string> origins) {
    HttpRequest request{std::move(method), std::move(path), "127.0.0.1", {}};
    for (auto& origin : origins) request.headers.emplace_back("Origin", std::move(origin));
    return request;
}

std::optional<std::string> Named(const Reply& reply, std::string_view header) {
    for (const auto& [name, value] : reply.headers)
        if (name == header) return value;
    return std::nullopt;
}

TEST(WebOriginsTest, AConfiguredPageIsAnsweredAndNamedBack) {
    Answering inner;
    WebOrigins web(inner, {PAGE});
    const auto preflight = web.Admit(From("OPTIONS", "/wsmobile/v1/user/session", {PAGE}));
    ASSERT_TRUE(preflight.answer);
    EXPECT_EQ(preflight.answer->status, 204);
    EXPECT_EQ(Named(*preflight.answer, "Access-Control-Allow-Origin"), PAGE);
    EXPECT_EQ(Named(*preflight.answer, "Access-Control-Allow-Headers"), "X-pimpimpim-app-token, Content-Type");
    EXPECT_EQ(Named(*preflight.answer, "Access-Control-Allow-Credentials"), std::nullopt);

    const auto request = From("POST", "/wsmobile/v1/user/session", {PAGE});
    ASSERT_FALSE(web.Admit(request).answer);
    EXPECT_EQ(Named(web.Respond(request, std::nullopt), "Access-Control-Allow-Origin"), PAGE);
    const auto refused = web.Admit(From("GET", "/refused", {PAGE}));
    ASSERT_TRUE(refused.answer);
    EXPECT_EQ(Named(*refused.answer, "Access-Control-Allow-Origin"), PAGE);
}

TEST(WebOriginsTest, AnyOtherOriginGetsWhatTheServiceAnswersAlone) {
    Answering inner;
    WebOrigins web(inner, {PAGE});
    const std::vector<std::vector<std::string>> others = {
        {},                                  // no page: the app itself
        {"http://127.0.0.1:8001"},           // another port
        {"http://127.0.0.1:8000.example"},   // a longer host
        {"HTTP://127.0.0.1:8000"},           // not as browsers send it
        {"null"},                            // a sandboxed frame
        {PAGE, "http://elsewhere.example"},  // two of them
    };
    for (const auto& origins : others) {
        SCOPED_TRACE(origins.empty() ? "none" : origins.back());
        const auto preflight = web.Admit(From("OPTIONS", "/wsmobile/v1/user/session", origins));
        EXPECT_FALSE(preflight.answer && preflight.answer->status == 204);
        const auto request = From("POST", "/wsmobile/v1/user/session", origins);
        const Reply reply = web.Respond(request, std::nullopt);
        EXPECT_EQ(reply.body, "{}");
        EXPECT_EQ(Named(reply, "Access-Control-Allow-Origin"), std::nullopt);
    }
}

TEST(WebOriginsTest, TheFlagTakesOriginsOnly) {
    const auto taken = Service::CommandLine::Parse({"--web-origins", "http://127.0.0.1:8000,https://pim.example"});
    ASSERT_EQ(taken.error, "");
    EXPECT_EQ(taken.options.webOrigins, (std::vector<std::string>{"http://127.0.0.1:8000", "https://pim.example"}));
    for (const char* wrong : {"", "127.0.0.1:8000", "http://", "http://a/", "http://a,", "http://a b", "ftp://a"}) {
        SCOPED_TRACE(wrong);
        EXPECT_NE(Service::CommandLine::Parse({"--web-origins", wrong}).error, "");
    }
}

}  // namespace
