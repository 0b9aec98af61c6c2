/*
 * Shows diagnostic lines in a scrolling list on screen. Log gets a line object from GetNewText,
 * Add puts it last and trims the list, and lineAdded then announces the text. A console without
 * content or template writes to the engine log instead and does not emit the signal.
 */
#include "core/PimDebug.h"

#include "platform/input/Input.h"
#include "platform/toolkit/Text.h"

#include <algorithm>
#include <vector>

namespace Kelvo::Framework::Managers {

void PimDebug::Log(const std::string& logString) {
    PimDebug* console = Instance();
    if (console == nullptr) return;
    Platform::GameObject* line = console->content ? GetNewText(logString) : nullptr;
    if (line == nullptr) {
        console->engine().log().Info(logString);
        return;
    }
    console->Add(*line);
    console->lineAdded.Emit(logString);
}

Platform::GameObject* PimDebug::GetNewText(const std::string& text) {
    PimDebug* console = Instance();
    if (console == nullptr || !console->debugTextTemplate) return nullptr;
    Platform::GameObject& line = console->debugTextTemplate(console->engine());
    if (auto* label = line.GetComponentInChildren<Platform::Toolkit::Text>(true)) label->text = text;
    return &line;
}

void PimDebug::Add(Platform::GameObject& line) {
    line.SetParent(content.Get());
    line.transform().localScale = Platform::Vector3::One();
    line.SetAsLastSibling();
    std::vector<Platform::GameObject*> lines;
    // Lines already marked for destruction can still be children; skipping them keeps them from
    // being counted and destroyed again.
    for (auto* child : content->children())
        if (!child->IsPendingDestroy()) lines.push_back(child);
    // The oldest lines go; they are the first children.
    for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(maxLines, 0)) < lines.size(); ++i)
        engine().Destroy(*lines[i]);
}

void PimDebug::OnSceneStart() {
    if (scrollView) scrollView->SetActive(false);
}

void PimDebug::OnFrame() {
    if (!Platform::Input::Of(engine()).GetKeyUp(Platform::KeyCode::UpArrow)) return;
    visible = !visible;
    if (scrollView) scrollView->SetActive(visible);
}

}  // namespace Kelvo::Framework::Managers
