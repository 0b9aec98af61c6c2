/*
 * Checks the online recommendations from the request form to the pressed slot, including the
 * fallback to installed apps. A test first queues an answer with AnswerRecommendations, then
 * FetchOnline sends the request and steps the engine until no task runs, and the expectations read
 * the slots, the links, the opened addresses and the log. The holder and the wrapper fill the same
 * slots, so what a slot shows depends on which of them filled it last. Tests that go through
 * PimApp's static calls need Settle before they count requests that those calls start.
 */
#include "RecommendationsFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using OnlineRecommendations = RecommendationsFixture;

// The 7 in the form and in the log line is the gameID the fixture's Build sets, and both log lines
// appear because Build also turns debug on.
TEST_F(OnlineRecommendations, TheFormNamesTheSystemAndTheGame) {
    AnswerRecommendations({200, Reply(1)});
    FetchOnline();
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, RECOMMENDATIONS);
    EXPECT_EQ(requests[0].body, "so=android&game_id=7");
    EXPECT_TRUE(log.Contains("Sending: -----> SO: android GameID: 7"));
    EXPECT_TRUE(log.Contains("Request recommendations received: " + Reply(1)));
}

// Five entries meet three slots, so entries 3 and 4 are dropped. The second reply has two entries,
// so slots 0 and 1 change while slot 2 keeps "Game 2" and its link ending in a2.
TEST_F(OnlineRecommendations, SlotsTakeTheListsFirstEntriesAndKeepTheirContentBeyondIt) {
    AnswerRecommendations({200, Reply(5, "a")});
    FetchOnline();
    EXPECT_THAT(Names(), ElementsAre("Game 0", "Game 1", "Game 2"));
    EXPECT_THAT(holder->downloadLink,
                ElementsAre("https://store.example/a0", "https://store.example/a1", "https://store.example/a2"));

    AnswerRecommendations({200, R"({"s":1000,"list_recom":[{"title":"New 0","link_descarga":"https://x/0"},
                                                            {"title":"New 1","link_descarga":"https://x/1"}]})"});
    FetchOnline();
    EXPECT_THAT(Names(), ElementsAre("New 0", "New 1", "Game 2"));
    EXPECT_THAT(holder->downloadLink, ElementsAre("https://x/0", "https://x/1", "https://store.example/a2"));
    // Filling does not show the slots; ActiveObjects does.
    for (const auto& slot : holder->game) EXPECT_TRUE(slot.go->activeSelf());
}

// Filling twice before one press shows that a new fill replaces the button's earlier action. If
// the actions piled up, the browser would have opened first1 as well and ElementsAre with one link
// would fail.
TEST_F(OnlineRecommendations, APressOpensTheLatestFillsLinkOnce) {
    AnswerRecommendations({200, Reply(3, "first")});
    FetchOnline();
    AnswerRecommendations({200, Reply(3, "second")});
    FetchOnline();
    Press(*holder->game[1].button);
    EXPECT_THAT(browser.opened(), ElementsAre("https://store.example/second1"));
}

// The link still fills its slot; the address is only checked at the press, which logs the refusal
// instead of opening it.
TEST_F(OnlineRecommendations, ALinkThatIsNoWebAddressIsNotOpened) {
    AnswerRecommendations({200, R"({"s":1000,"list_recom":[{"title":"Bad","link_descarga":"file:///etc/passwd"}]})"});
    FetchOnline();
    Press(*holder->game[0].button);
    EXPECT_THAT(browser.opened(), IsEmpty());
    EXPECT_TRUE(log.Contains("Address not opened: 'file:///etc/passwd' is not an http or https address"));
}

TEST_F(OnlineRecommendations, AFailedRequestFillsTheSlotsFromInstalledApps) {
    UseMakerApps(1);
    // One reply fails by its status, although it arrives whole, and the other breaks off while its
    // body is being sent. Both have to end in the same fallback.
    for (auto reply : {Testing::Reply{500, "{}"}, Testing::Reply::CutShort(Reply(3))}) {
        // The first round leaves these set, so without the reset the second round could pass on
        // the first one's results.
        wrapper->dataCollected = false;
        wrapper->appData.clear();
        wrapper->recommendationsAvailable = false;
        AnswerRecommendations(reply);
        FetchOnline();
        EXPECT_TRUE(wrapper->recommendationsAvailable);
        // A single installed app goes to the single slot, and the three list slots must be hidden
        // for Shown to return just this one name.
        EXPECT_THAT(Shown(), ElementsAre("only: App 0"));
    }
}

TEST_F(OnlineRecommendations, AnUnreadableReplyFallsBackToInstalledAppsAsAFailedOneDoes) {
    UseMakerApps(1);
    // A good fill comes first so that the links hold known values, kept0 to kept2, which the
    // failing replies below must leave alone.
    AnswerRecommendations({200, Reply(3, "kept")});
    FetchOnline();
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"HTML", "<html><body>502 Bad Gateway</body></html>"},
        {"empty", ""},
        {"truncated", Reply(3, "cut").substr(0, 40)},
        {"wrong shape", R"({"s":1000,"list_recom":{"title":"Game"}})"},
        {"no list", R"({"s":1000,"m":"ok"})"},
        {"null list", R"({"s":1000,"list_recom":null})"},
        {"not an object", R"([1,2,3])"},
    };
    for (const auto& c : cases) {
        // Clearing per case makes the count below mean one error line for this reply and not a
        // running total.
        log.Clear();
        wrapper->dataCollected = false;
        wrapper->appData.clear();
        wrapper->recommendationsAvailable = false;
        AnswerRecommendations({200, c.body});
        FetchOnline();
        EXPECT_EQ(log.Count("Error deserializing data"), 1u) << c.what;
        EXPECT_TRUE(wrapper->recommendationsAvailable) << c.what;
        EXPECT_THAT(Shown(), ElementsAre("only: App 0")) << c.what;
        // The online fill's links stay for its slots.
        EXPECT_EQ(holder->downloadLink[0], "https://store.example/kept0") << c.what;
    }
}

// The device has no apps here, so neither the request, the parse error nor the fallback may leave
// a line in the log.
TEST_F(OnlineRecommendations, WithoutDebugAnUnreadableReplyIsSilent) {
    app->debug = false;
    AnswerRecommendations({200, "<html></html>"});
    FetchOnline();
    EXPECT_THAT(log.Texts(), IsEmpty());
}

// The list is far longer than the slots, and the links must stop at the slot count too: 20000
// entries leave 3 links.
TEST_F(OnlineRecommendations, AHugeListFillsTheSlotsOnly) {
    AnswerRecommendations({200, Reply(20000)});
    FetchOnline();
    EXPECT_THAT(Names(), ElementsAre("Game 0", "Game 1", "Game 2"));
    EXPECT_EQ(holder->downloadLink.size(), 3u);
}

// With no apps on the device and an empty online list, both calls find nothing to show, and each
// starts a new request. The count is cumulative: 1 after the availability check, 2 after the
// attempt to show.
TEST_F(OnlineRecommendations, NothingToShowAsksTheServiceAgain) {
    AnswerRecommendations({200, R"({"s":1000,"list_recom":[]})"});
    EXPECT_FALSE(PimApp::RecommendationsAvailable());
    EXPECT_TRUE(wrapper->dataCollected);  // the device was scanned first
    // The request runs as a task, so it has to finish before it is counted and before the next
    // call is made.
    Settle();
    EXPECT_EQ(RecommendationRequests(), 1u);
    PimApp::ShowRecommendations();
    EXPECT_FALSE(PimApp::ishowingRecommendations());
    Settle();
    EXPECT_EQ(RecommendationRequests(), 2u);
}

TEST_F(OnlineRecommendations, ReadyOnlineContentShowsTheSlotsAndHidesTheSingleOne) {
    // The starting state is the reverse of the expected one, single slot shown and list slots
    // hidden, so the checks pass only if ShowRecommendations switches them itself.
    holder->available = true;
    wrapper->onlyOne.go->SetActive(true);
    for (const auto& slot : holder->game) slot.go->SetActive(false);
    PimApp::ShowRecommendations();
    EXPECT_TRUE(PimApp::ishowingRecommendations());
    for (const auto& slot : holder->game) EXPECT_TRUE(slot.go->activeSelf());
    EXPECT_FALSE(holder->onlyOne->activeSelf());
    EXPECT_EQ(RecommendationRequests(), 0u);
}

TEST_F(OnlineRecommendations, InstalledAppsStandInWhenNothingOnlineIsReady) {
    UseMakerApps(2);
    EXPECT_TRUE(PimApp::RecommendationsAvailable());
    // Two apps go to the list slots instead of the single one, and the match ignores which app
    // lands in which slot.
    EXPECT_THAT(Shown(), testing::UnorderedElementsAre("App 0", "App 1"));
    Settle();
    EXPECT_EQ(RecommendationRequests(), 0u);
}

// The wait counts from Close: at 1.9 s the old content is still ready and nothing was sent, and at
// 1.9 + 0.2 = 2.1 s the refresh has begun.
TEST_F(OnlineRecommendations, ClosingThePanelAsksAgainTwoSecondsLater) {
    AnswerRecommendations({200, Reply(3)});
    holder->available = true;
    PimApp::ShowRecommendations();
    engine.RunFor(0.6, 0.1f);
    panel->Close();
    EXPECT_FALSE(panel->panelRecomendations->activeSelf());
    EXPECT_TRUE(PimApp::ishowingRecommendations());  // during its hide animation
    engine.RunFor(1.9, 0.1f);
    EXPECT_FALSE(PimApp::ishowingRecommendations());
    EXPECT_TRUE(holder->available);
    EXPECT_EQ(RecommendationRequests(), 0u);
    engine.RunFor(0.2, 0.1f);
    EXPECT_FALSE(holder->available);  // the refresh forgets what was ready before it asks
    Settle();
    EXPECT_EQ(RecommendationRequests(), 1u);
}

TEST_F(OnlineRecommendations, AnotherSystemIsNamedInTheForm) {
    // The platform has to change before the fetch, because the form is filled in when the request
    // is made.
    engine.system().platform = Platform::RuntimePlatform::WindowsPlayer;
    AnswerRecommendations({200, Reply(1)});
    FetchOnline();
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_THAT(service.Requests()[0].body, HasSubstr("so=windows"));
}
