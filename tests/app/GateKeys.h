#pragma once

#include "ui/PimAppUI.h"

#include <string>
#include <vector>

namespace Testing {

// The first scene's parental gate, as a grown-up answers it.
struct GateKeys {
    static constexpr double OPENING = 0.6;  // open or closed, with time to spare
    static constexpr const char* GATE = "PimApp/PimAppUI/ParentalGate";
    static constexpr const char* CLOSE = "PimApp/PimAppUI/ParentalGate/Card/CloseButton";

    // The objects to tap for `digits` and the answer key.
    static std::vector<std::string> For(const std::string& digits) {
        std::vector<std::string> taps;
        for (char digit : digits) taps.emplace_back(GATE).append("/Card/Keypad/Key ").push_back(digit);
        taps.push_back(std::string(GATE) + "/Card/Keypad/Answer");
        return taps;
    }
    // Answers the open gate rightly through its keys' operations, for tests that press by code.
    static void AnswerRightly(Kelvo::Framework::UI::ParentalGate& gate) {
        for (char digit : std::to_string(gate.question().answer())) gate.PressDigit(digit - '0');
        gate.Submit();
    }
    // For the answer to the question the open gate asks.
    static std::vector<std::string> RightAnswer() {
        return For(std::to_string(Kelvo::Framework::UI::PimAppUI::Instance()->parentalGate->question().answer()));
    }
};

}  // namespace Testing
