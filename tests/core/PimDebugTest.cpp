/*
 * Checks the on-screen console: static Log calls become line objects under its content, the up
 * arrow toggles its view, and the oldest line goes when it is full. The fixture swaps in a
 * scripted input device and builds the console by hand. Without a console object the lines go to
 * the engine log instead.
 */
#include "core/PimDebug.h"
#include "platform/backends/null/NullInput.h"
#include "platform/input/Input.h"
#include "platform/toolkit/Text.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <optional>

using namespace Platform;
using Kelvo::Framework::Managers::PimDebug;
using ::testing::ElementsAre;

class Console : public Testing::EngineFixture {
protected:
    // Declared before the console because members are initialised in order, so the scripted device
    // is in place when the console is built.
    NullInput& keys = Input::Of(engine).SetDevice(std::make_unique<NullInput>());
    PimDebug& console = Build();

    PimDebug& Build() {
        auto scope = engine.Construct();
        auto& object = engine.CreateObject("PimDebug");
        auto& c = object.AddComponent<PimDebug>();
        auto& view = engine.CreateObject("Scroll View", &object);
        c.scrollView = view;
        c.content = engine.CreateObject("Content", &view);
        c.debugTextTemplate = [](Engine& e) -> GameObject& {
            auto& line = e.CreateObject("Line");
            // The odd scale is deliberate: Lines expects a scale of one, which holds only if the
            // console resets each line it adds.
            line.transform().localScale = {2, 2, 2};
            e.CreateObject("Text", &line).AddComponent<Toolkit::Text>();
            return line;
        };
        return c;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto* line : console.content->children()) {
            // The argument includes inactive objects, since lines are also read while the console
            // is hidden.
            out.push_back(line->GetComponentInChildren<Toolkit::Text>(true)->text);
            EXPECT_EQ(line->transform().localScale, Vector3::One());
        }
        return out;
    }
    // Press and release each get a frame of their own, so that one call counts as one press and
    // the next call can be seen as a new one.
    void TapUpArrow() {
        keys.KeyDown(KeyCode::UpArrow);
        engine.Step(0.02f);
        keys.KeyUp(KeyCode::UpArrow);
        engine.Step(0.02f);
    }
};

TEST_F(Console, AFullConsoleGivesUpItsOldestLine) {
    engine.Step(0.02f);
    for (int i = 1; i <= 26; ++i) PimDebug::Log("line " + std::to_string(i));
    engine.Step(0.02f);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines.front(), "line 2");
    EXPECT_EQ(lines.back(), "line 26");
}

TEST_F(Console, TheUpArrowShowsAndHidesItWithTheLinesWrittenMeanwhile) {
    engine.Step(0.02f);
    EXPECT_FALSE(console.scrollView->activeSelf());
    PimDebug::Log("<color=cyan>Application pause True</color>");
    TapUpArrow();
    EXPECT_TRUE(console.visible);
    EXPECT_TRUE(console.scrollView->activeSelf());
    TapUpArrow();
    EXPECT_FALSE(console.scrollView->activeSelf());
    // Written while the view is hidden; it must still be there, in order, at the next opening.
    PimDebug::Log("Session ended: 2024-03-05 07:08:09");
    TapUpArrow();
    EXPECT_TRUE(console.scrollView->activeSelf());
    EXPECT_THAT(Lines(),
                ElementsAre("<color=cyan>Application pause True</color>", "Session ended: 2024-03-05 07:08:09"));
}

TEST(ConsoleWithoutParts, ItsLinesGoToTheEngineLog) {
    Testing::TempDir data, resources;
    Engine engine{EngineConfig{data.path(), resources.path()}};
    Testing::LogCapture log{engine.log()};
    PimDebug::Log("Game ID: 7");
    EXPECT_THAT(log.Texts(), ElementsAre("Game ID: 7"));
}
