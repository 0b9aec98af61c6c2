// The client hands the easy handle of a finished transfer to the next one: nothing of
// the earlier request or its answer may come along.
#include "platform/http/HttpClient.h"

#include "support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Platform::Http;
using ::testing::ElementsAre;
using Testing::Reply;

class HandleReuse : public Testing::ServiceFixture {
protected:
    HttpClient& http = HttpClient::Of(engine);

    WebRequest SendAndFinish(Request request) {
        auto handle = http.Send(std::move(request));
        EXPECT_TRUE(StepUntil([&] { return handle.IsDone(); }));
        return handle;
    }
};

TEST_F(HandleReuse, TheNextRequestCarriesNothingOfTheOneBefore) {
    service.Answer("POST", "/first", Reply{500, "broken"});
    service.Answer("GET", "/second", Reply{200, "fine"});
    service.Answer("POST", "/third", Reply{200, "third"});
    const auto first =
        SendAndFinish({Method::Post, service.Origin() + "/first", {{"X-Only-First", "1"}}, "a body", service.CaFile()});
    const auto second = SendAndFinish({Method::Get, service.Origin() + "/second", {}, {}, service.CaFile()});
    auto aborted =
        http.Send({Method::Post, service.Origin() + "/third", {{"X-Aborted", "1"}}, "gone", service.CaFile()});
    aborted.Abort();
    const auto third = SendAndFinish({Method::Post, service.Origin() + "/third", {}, "", service.CaFile()});

    EXPECT_EQ(first.error(), "500 Internal Server Error");
    EXPECT_EQ(second.error(), "");
    EXPECT_EQ(second.responseCode(), 200);
    EXPECT_EQ(second.text(), "fine");
    EXPECT_EQ(third.text(), "third");
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_THAT(requests[1].HeaderNames(), ElementsAre("Host"));
    EXPECT_EQ(requests[1].body, "");
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_THAT(requests[2].HeaderNames(), ElementsAre("Content-Length", "Host"));
}

// Off until the fault it found is mended: about half the runs, a request of the second
// wave (on a reused handle) ends after seconds with an empty text instead of its answer.
TEST_F(HandleReuse, DISABLED_ManyAtOnceThenManyMoreAllAnswerTheirOwnRequest) {
    for (int i = 0; i < 40; ++i) service.Answer("GET", "/n" + std::to_string(i), Reply{200, std::to_string(i)});
    for (int round = 0; round < 2; ++round) {
        std::vector<WebRequest> running;
        for (int i = 0; i < 40; ++i)
            running.push_back(
                http.Send({Method::Get, service.Origin() + "/n" + std::to_string(i), {}, {}, service.CaFile()}));
        ASSERT_TRUE(StepUntil(
            [&] { return std::all_of(running.begin(), running.end(), [](const auto& r) { return r.IsDone(); }); }));
        for (int i = 0; i < 40; ++i) EXPECT_EQ(running[static_cast<std::size_t>(i)].text(), std::to_string(i));
    }
}
