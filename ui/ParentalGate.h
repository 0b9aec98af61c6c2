#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/Text.h"
#include "ui/PanelBase.h"
#include "ui/ParentalGateQuestion.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Kelvo::Framework::UI {

// What stands before every way out of the app (a store page, a link, another app, the
// hosting page): a question in words for a grown-up, answered on a keypad or the keyboard.
// Three wrong answers shut it for a minute, which it says until it is closed.
class ParentalGate : public PanelBase {
public:
    static constexpr int WRONG_ANSWERS_ALLOWED = 3;
    // Counted in unscaled time: a game that pauses or slows its clock must not shorten
    // the wait, and unscaled time never runs ahead of the real clock (a frame the player
    // stalls on counts at most 0.1 s), so the pause lasts a minute or longer.
    static constexpr double LOCKOUT_SECONDS = 60.0;
    // One more than any answer has, so that mashing the keys fills the field past it.
    static constexpr std::size_t ENTRY_DIGITS = 3;

    // Scene-configured.
    Platform::Ref<Platform::Toolkit::Text> questionLabel;
    Platform::Ref<Platform::Toolkit::Text> entryLabel;
    // The keys and the entry field, hidden while the gate only says it is shut.
    Platform::Ref<Platform::GameObject> keypad;
    std::shared_ptr<Platform::AudioClip> wrongAnswerClip;

    ParentalGate();

    // Runs `action` once a grown-up has answered, if `owner` still exists by then; at once
    // when the settings turn the gate off. Nothing happens when the gate is closed or
    // failed, when it is shut, or when there is no gate in the UI root.
    static void Request(Platform::Behaviour& owner, std::function<void()> action);

    // Opens with a new question for `action`; shows that it is shut during a lockout. An
    // open or closing gate keeps the request it has and ignores this one.
    void Ask(Platform::Behaviour& owner, std::function<void()> action);
    // The keypad's keys.
    void PressDigit(int digit);
    void Erase();
    void Submit();
    // The close button: the request is dropped.
    void Close();

    // From its opening until it has finished closing.
    [[nodiscard]] bool IsOpen() const noexcept { return _state != State::Closed; }
    [[nodiscard]] bool IsAsking() const noexcept { return _state == State::Asking; }
    [[nodiscard]] bool IsLockedOut() const;
    [[nodiscard]] const ParentalGateQuestion& question() const noexcept { return _question; }
    [[nodiscard]] const std::string& entry() const noexcept { return _entry; }

    void OnFrame() override;
    void OnDeactivated() override;

private:
    enum class State { Closed, Asking, ShowingLockout, Closing };

    void NewQuestion(bool afterWrongAnswer);
    void ShowTexts();
    // Until closed, the gate only says it is shut; the request is dropped.
    void ShowLockout();
    void Leave();

    State _state = State::Closed;
    ParentalGateQuestion _question;
    bool _afterWrongAnswer = false;
    std::string _entry;
    int _wrongAnswers = 0;
    double _lockedUntil = -1.0;
    Platform::Ref<Platform::Behaviour> _owner;
    std::function<void()> _action;
};

}  // namespace Kelvo::Framework::UI
