/*
 * Covers two ways of reaching objects without holding a pointer: named messages sent to an object
 * or its subtree, and lookups by tag, type, name or path. Listeners register for a message when
 * they are created and write what arrives into the fixture's got list. In both halves, inactive
 * objects are passed over.
 */
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class Listener : public Behaviour {
public:
    explicit Listener(std::vector<std::string>& got) : _got(got) {}
    void OnCreated() override {
        Receive("Changed", [this](const MessageArg& arg) {
            // The pointer form of any_cast gives null instead of throwing when the argument is
            // empty or of another type. The match is exact, so senders pass a std::string, not a
            // bare literal.
            const auto* text = std::any_cast<std::string>(&arg);
            _got.push_back(gameObject().name() + "=" + (text != nullptr ? *text : "<none>"));
        });
    }

private:
    std::vector<std::string>& _got;
};

class Other : public Behaviour {};

}  // namespace

class Messages : public Testing::EngineFixture {
protected:
    std::vector<std::string> got;
};

TEST_F(Messages, BroadcastReachesActiveDescendantsInTreeOrder) {
    auto& root = engine.CreateObject("root");
    auto& a = engine.CreateObject("a", &root);
    auto& a1 = engine.CreateObject("a1", &a);
    auto& b = engine.CreateObject("b", &root);
    for (auto* o : {&root, &a, &a1, &b}) o->AddComponent<Listener>(got);
    a.SetActive(false);
    root.BroadcastMessage("Changed", std::string("es"));
    EXPECT_THAT(got, ElementsAre("root=es", "b=es"));
    got.clear();
    a.SetActive(true);
    // SendMessage stays with the one object: a1 is active again but adds no entry.
    a.SendMessage("Changed");
    root.BroadcastMessage("Unknown");
    EXPECT_THAT(got, ElementsAre("a=<none>"));
}

TEST_F(Messages, RegisteringANameAgainReplacesTheReceiver) {
    auto& o = engine.CreateObject("o");
    auto& l = o.AddComponent<Listener>(got);
    // Creation has already registered the listener's own receiver, so this replaces it. Stopping
    // later leaves the name without a receiver; the first one does not return.
    l.Receive("Changed", [&] { got.push_back("replaced"); });
    o.SendMessage("Changed", std::string("x"));
    l.StopReceiving("Changed");
    o.SendMessage("Changed", std::string("y"));
    EXPECT_THAT(got, ElementsAre("replaced"));
}

TEST_F(Messages, FindingSeesActiveObjectsOnly) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b");
    auto& c = engine.CreateObject("c", &b);
    a.SetTag("TooltipS");
    c.SetTag("TooltipS");
    a.AddComponent<Other>();
    auto& otherC = c.AddComponent<Other>();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(engine.FindGameObjectsWithTag("TooltipS"), (std::vector<GameObject*>{&a, &c}));
    EXPECT_EQ(engine.FindObjectsOfType<Other>().size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("TooltipS"), &c);
    EXPECT_EQ(engine.FindObjectOfType<Other>(), &otherC);
    EXPECT_EQ(engine.Find("b/c"), &c);
    EXPECT_EQ(engine.Find("c"), &c);
    // Tag and component sit on c, which is hidden here through its parent alone.
    b.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("TooltipS"), nullptr);
    EXPECT_EQ(engine.Find("c"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr);
}
