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

// The second question method: the right answer in each of three candidate lists, sent
// as the candidates' ids. The scene wires ValidateUserData to every answer dropdown and
// PasswordResetContinue to the continue button.
class PasswordResetMethod2Panel : public PanelBase {
public:
    static constexpr float ERROR_DELAY = 0.5f;
    static constexpr float CLOSE_AFTER_ERROR = 2.5f;

    // Scene-configured; the first three dropdowns are filled and read.
    std::vector<Platform::Ref<Platform::Toolkit::Dropdown>> method2AnswerDropdowns;
    Platform::Ref<Platform::Toolkit::Button> method2QuestionContinueButton;
    Platform::Ref<Platform::GameObject> panel2Method;

    // a1, a2 and a3 of the start reply.
    std::array<std::optional<std::vector<Web::AnswerData>>, 3> answers;

    void OnShow() override;
    void SetData(const Web::RecoverProcessBeginData& record);
    void ValidateUserData();
    void PasswordResetContinue();
    void TellMissing();
    // Back to the login panel.
    void Close();
    void PasswordResetEndMethod2Handler(const std::optional<Web::RecoverProcessEndData>& record);

private:
    Platform::Task ErrorTask(std::string message);
    // The id of the candidate chosen in list `k`, or empty.
    [[nodiscard]] std::string ChosenId(std::size_t k) const;
};

}  // namespace Kelvo::Framework::UI
