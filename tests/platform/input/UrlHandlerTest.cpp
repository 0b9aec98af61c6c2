/*
 * Checks which addresses the handler passes on to the system's opener and what it logs when it
 * does not. An address is first tested for being a web address; only then does the opener see it,
 * and the opener may still fail.
 */
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/input/UrlHandler.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UrlHandlerTest : public Testing::EngineFixture {
protected:
    UrlHandler& handler = UrlHandler::Of(engine);
    // It writes to the engine's log, which is how its own line shows up in the captured log.
    NullUrlOpener& opener = handler.SetOpener(std::make_unique<NullUrlOpener>(engine.log()));
};

TEST_F(UrlHandlerTest, WebAddressesReachTheSystemInOrder) {
    EXPECT_TRUE(handler.OpenURL("https://store.example/app?id=mx.kelvo.colors"));
    // The scheme matches in either case, and the address is passed on as it was written.
    EXPECT_TRUE(handler.OpenURL("HTTP://example.org"));
    EXPECT_THAT(opener.opened(), ElementsAre("https://store.example/app?id=mx.kelvo.colors", "HTTP://example.org"));
    EXPECT_EQ(log.Texts().front(), "Opening https://store.example/app?id=mx.kelvo.colors (no browser here)");
}

TEST_F(UrlHandlerTest, AnythingButAWebAddressIsRefusedAndSaid) {
    // Near misses count as well: a scheme without a host, a space or line break after a valid
    // start, and httpsx, which merely begins like https.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=mx.kelvo.colors",
                            "https://", "https:///path", "http://host/a b", "https://host/\n--x", "ftp://host/file",
                            "httpsx://host", "/relative/link"}) {
        // Cleared on each round, so that the exact match below sees this address's line alone.
        log.Clear();
        EXPECT_FALSE(handler.OpenURL(url)) << url;
        EXPECT_THAT(log.Texts(),
                    ElementsAre("Address not opened: '" + std::string(url) + "' is not an http or https address"));
    }
    EXPECT_THAT(opener.opened(), IsEmpty());
}

TEST_F(UrlHandlerTest, ASystemThatFailsIsSaid) {
    struct Failing : UrlOpener {
        // The returned text is the reason for the failure: it makes OpenURL return false and ends
        // up in the warning.
        std::string Open(const std::string&) override { return "no handler for https"; }
    };
    handler.SetOpener(std::make_unique<Failing>());
    EXPECT_FALSE(handler.OpenURL("https://example.org/"));
    EXPECT_THAT(log.Lines(),
                ElementsAre(Testing::LogCapture::Line{
                    LogLevel::Warning, "Address https://example.org/ could not be opened: no handler for https"}));
}
