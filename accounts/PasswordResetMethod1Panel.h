#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Dropdown.h"
#include "records/RecoveryRecords.h"
#include "ui/PanelBase.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Framework::UI {

// The first question method: the player picks one of the account's questions, then the
// right answer among the service's candidates for it. The scene wires SetMethod1Question
// to the question dropdown, ValidateData to the answer dropdown and
// PasswordResetContinue and Close to its buttons, TellMissing to the continue button's
// refused press.
class PasswordResetMethod1Panel : public PanelBase {
public:
    static constexpr float ERROR_DELAY = 0.5f;

    // Scene-configured.
    Platform::Ref<Platform::Toolkit::Dropdown> method1QuestionDropdown;
    Platform::Ref<Platform::Toolkit::Dropdown> method1AnswerDropdown;
    Platform::Ref<Platform::Toolkit::Button> method1QuestionContinueButton;
    Platform::Ref<Platform::GameObject> panel1Method;

    // n1 to n4 of the start reply: the candidates of the first to fourth question.
    std::array<std::optional<std::vector<Web::AnswerData>>, 4> answers;

    void SetData(const Web::RecoverProcessBeginData& record);
    void SetMethod1Question(int index);
    void ValidateData();
    void PasswordResetContinue();
    void TellMissing();
    // Back to the login panel.
    void Close();
    void PasswordResetEndMethod1Handler(const std::optional<Web::RecoverProcessEndData>& record);

private:
    Platform::Task ErrorTask(std::string message);
};

}  // namespace Kelvo::Framework::UI
