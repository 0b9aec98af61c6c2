#pragma once

#include "core/KelvoMonoSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/signal/Signal.h"

#include <functional>
#include <string>

namespace Kelvo::Framework::Managers {

// The on-screen console of the platform layer: a hidden scrolling list of lines that the
// up-arrow key shows and hides. Lines are added while it is hidden too; when it holds
// more than maxLines, the oldest line goes. A console made by the accessor has no parts to
// show lines with: its lines go to the engine log instead.
class PimDebug : public Utils::KelvoMonoSingleton<PimDebug> {
public:
    int maxLines = 25;
    // Makes one console line: a new object with a text label somewhere below it.
    std::function<Platform::GameObject&(Platform::Engine&)> debugTextTemplate;
    Platform::Ref<Platform::GameObject> scrollView;
    Platform::Ref<Platform::GameObject> content;  // the lines, laid out in child order
    bool visible = false;
    // Every line the console shows, as it is added (a headless run prints them).
    Platform::Signal<const std::string&> lineAdded;

    static void Log(const std::string& logString);
    // A new line object with `text` in its label; none without a template.
    [[nodiscard]] static Platform::GameObject* GetNewText(const std::string& text);

    void OnSceneStart() override;
    void OnFrame() override;

private:
    void Add(Platform::GameObject& line);
};

}  // namespace Kelvo::Framework::Managers
