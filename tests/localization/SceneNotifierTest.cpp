/*
 * Sends a message to the root objects of an engine and compares what two listeners recorded, one
 * on an ordinary object and one marked to survive scene loads. Both must receive the same messages
 * in the same order.
 */
#include "LanguageFixture.h"
#include "localization/SceneNotifier.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Localization;
using ::testing::ElementsAre;

class SceneNotifierTest : public Testing::EngineFixture {};

TEST_F(SceneNotifierTest, PassesOneArgumentOnAndRefusesMore) {
    auto& root = engine.CreateObject("root");
    auto& listener = root.AddComponent<Testing::LanguageListener>();
    auto& kept = engine.CreateObject("kept");
    engine.DontDestroyOnLoad(kept);
    auto& keptListener = kept.AddComponent<Testing::LanguageListener>();

    SceneNotifier::SendToRoots(engine, "KelvoChangedLanguage", {LanguageCode::UK});
    SceneNotifier::SendToRoots(engine, "KelvoChangedLanguage", {});
    // Two arguments are not passed on, yet the message itself still goes out: the listeners record
    // a second "none" and one line is logged.
    SceneNotifier::SendToRoots(engine, "KelvoChangedLanguage", {LanguageCode::UK, LanguageCode::ES});

    EXPECT_THAT(listener.received, ElementsAre("UK", "none", "none"));
    EXPECT_THAT(keptListener.received, ElementsAre("UK", "none", "none"));
    EXPECT_THAT(log.Texts(), ElementsAre("We cannot pass more than one argument currently!"));
}
