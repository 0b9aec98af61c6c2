/*
 * Holds back an action until a multiplication question is answered, moving through the states
 * Closed, Asking, ShowingLockout and Closing. Request passes the action to the gate in the UI
 * root, and Ask stores it with its owner; keypad and keyboard input then meet in the same methods,
 * which check the state themselves. A right answer runs the action, while too many wrong ones drop
 * it and start the lockout. Only OnDeactivated returns the state to Closed, so a new request has
 * to wait until the panel is gone.
 */
#include "ui/ParentalGate.h"

#include "localization/KelvoLanguage.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "ui/ParentalGateSettings.h"
#include "ui/ParentalGateTexts.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

using Localization::KelvoLanguage;

ParentalGate::ParentalGate() {
    Receive(KelvoLanguage::CHANGED_LANGUAGE_MESSAGE, [this](const Platform::MessageArg&) { ShowTexts(); });
}

void ParentalGate::Request(Platform::Behaviour& owner, std::function<void()> action) {
    auto& engine = owner.engine();
    if (!ParentalGateSettings::Load(engine.resources(), engine.log()).enabled) {
        action();
        return;
    }
    auto* root = PimAppUI::BoundInstance();
    if (auto* gate = root != nullptr ? root->parentalGate.Get() : nullptr) {
        gate->Ask(owner, std::move(action));
        return;
    }
    // Without a gate the action is dropped, not run.
    engine.log().Warning("No parental gate in the UI root: the way out stays closed");
}

void ParentalGate::Ask(Platform::Behaviour& owner, std::function<void()> action) {
    if (_state != State::Closed) return;
    if (IsLockedOut()) {
        ShowLockout();
    } else {
        _state = State::Asking;
        _owner = owner;
        _action = std::move(action);
        _wrongAnswers = 0;
        NewQuestion(false);
        if (keypad) keypad->SetActive(true);
        ShowTexts();
    }
    // Both branches need this: ShowLockout only sets the content and does not open the panel.
    Show(0.0f);
}

void ParentalGate::PressDigit(int digit) {
    if (_state != State::Asking || digit < 0 || digit > 9 || _entry.size() >= ENTRY_DIGITS) return;
    _entry += static_cast<char>('0' + digit);
    ShowTexts();
}

void ParentalGate::Erase() {
    if (_state != State::Asking || _entry.empty()) return;
    _entry.pop_back();
    ShowTexts();
}

void ParentalGate::Submit() {
    if (_state != State::Asking || _entry.empty()) return;
    // Compared as text, so for 6 times 7 only "42" passes; "042" counts as a wrong answer.
    if (_entry == std::to_string(_question.answer())) {
        // Leave clears the action and the owner, so both are read first. The action runs last, and
        // nothing here touches the gate after it.
        auto action = std::move(_action);
        const bool ownerLives = static_cast<bool>(_owner);
        Leave();
        if (ownerLives) action();
        return;
    }
    auto& source = cachedAudioSource();
    source.SetClip(wrongAnswerClip);
    source.Play();
    // The first two wrong answers bring a new question, the third the lockout: at 100 s of
    // unscaled time it lasts until 160 s.
    if (++_wrongAnswers >= WRONG_ANSWERS_ALLOWED) {
        _lockedUntil = engine().time().unscaledTime + LOCKOUT_SECONDS;
        ShowLockout();
        return;
    }
    NewQuestion(true);
    ShowTexts();
}

void ParentalGate::Close() {
    if (_state == State::Asking || _state == State::ShowingLockout) Leave();
}

void ParentalGate::OnFrame() {
    using Platform::KeyCode;
    const auto& input = Platform::Input::Of(engine());
    // Relies on the key codes for 0 to 9 being consecutive. Digits come before Return, so both in
    // one frame submit the entry with the new digit.
    for (int digit = 0; digit <= 9; ++digit)
        if (input.GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit))) PressDigit(digit);
    if (input.GetKeyDown(KeyCode::Backspace)) Erase();
    if (input.GetKeyDown(KeyCode::Return)) Submit();
    if (input.GetKeyDown(KeyCode::Escape)) Close();
}

// The initial -1 means no lockout has happened yet; a past one simply expires and needs no reset.
bool ParentalGate::IsLockedOut() const { return _lockedUntil >= 0.0 && engine().time().unscaledTime < _lockedUntil; }

void ParentalGate::OnDeactivated() {
    _state = State::Closed;
    _owner.Reset();
    _action = nullptr;
    _entry.clear();
}

void ParentalGate::NewQuestion(bool afterWrongAnswer) {
    _question = ParentalGateQuestion::After(_question, Platform::Random::Of(engine()));
    _afterWrongAnswer = afterWrongAnswer;
    _entry.clear();
}

void ParentalGate::ShowTexts() {
    if (questionLabel) {
        const auto get = [](const char* key) { return KelvoLanguage::Get(key, ParentalGateTexts::SHEET); };
        if (_state == State::ShowingLockout)
            questionLabel->text = get(ParentalGateTexts::LOCKED);
        else
            questionLabel->text =
                (_afterWrongAnswer ? get(ParentalGateTexts::WRONG_ANSWER) + "\n" : std::string()) + _question.Words();
    }
    if (entryLabel) entryLabel->text = _entry;
}

void ParentalGate::ShowLockout() {
    // Set before ShowTexts, which chooses the locked message by the state.
    _state = State::ShowingLockout;
    _owner.Reset();
    _action = nullptr;
    _entry.clear();
    if (keypad) keypad->SetActive(false);
    ShowTexts();
}

void ParentalGate::Leave() {
    _state = State::Closing;
    _owner.Reset();
    _action = nullptr;
    _entry.clear();
    ShowTexts();
    Hide();
}

}  // namespace Kelvo::Framework::UI
