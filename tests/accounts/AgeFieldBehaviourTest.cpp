/*
 * Checks what AgeFieldBehaviour does to a registration row when its object becomes active: on the
 * iOS player it hides the age, sets it to "0" and widens the answer field, while on three other
 * platforms both fields stay as they were. The fixture wires the behaviour on an inactive object,
 * so a test can choose the platform first and then trigger it by activating the holder.
 */
#include "accounts/AgeFieldBehaviour.h"
#include "platform/toolkit/RectTransform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using Kelvo::Framework::UI::AgeFieldBehaviour;
using Platform::RuntimePlatform;
using namespace Platform::Toolkit;

class AgeField : public Testing::EngineFixture {
protected:
    Platform::GameObject& row = engine.CreateObject("Row");
    InputField& age = engine.CreateObject("Age", &row).AddComponent<InputField>();
    InputField& answer = engine.CreateObject("Answer", &row).AddComponent<InputField>();
    RectTransform& answerRect = answer.gameObject().AddComponent<RectTransform>();
    Platform::GameObject& holder = engine.CreateObject("Holder");

    AgeField() {
        // The anchors stretch the answer across its parent, so an offsetMax.x of -160 puts its
        // right edge 160 units inside the parent's. Moving it to -20 makes the field 140 units
        // wider.
        answerRect.anchorMin = {0.0f, 0.0f};
        answerRect.anchorMax = {1.0f, 1.0f};
        answerRect.offsetMin = {0.0f, 3.0f};
        answerRect.offsetMax = {-160.0f, -3.0f};
        // Switched off before the component is added; otherwise the behaviour could act before its
        // fields and the platform are set.
        holder.SetActive(false);
        auto& behaviour = holder.AddComponent<AgeFieldBehaviour>();
        behaviour.ageField = age;
        behaviour.recoverPasswordAnswerField = answer;
    }
};

TEST_F(AgeField, OnTheIosPlayerTheAgeIsHiddenAndSentAsZero) {
    engine.system().platform = RuntimePlatform::IPhonePlayer;
    std::vector<std::string> changes;
    age.onValueChanged.Connect([&](const std::string& text) { changes.push_back(text); }).Release();
    holder.SetActive(true);
    EXPECT_FALSE(age.gameObject().activeSelf());
    EXPECT_EQ(age.text(), "0");
    EXPECT_EQ(answerRect.offsetMax.x, -20.0f);  // only the right offset moves
    EXPECT_EQ(answerRect.offsetMax.y, -3.0f);
    EXPECT_EQ(answerRect.offsetMin.y, 3.0f);
    // The field was already hidden when it changed, so the age check takes it for no age typed.
    EXPECT_EQ(changes, std::vector<std::string>{"0"});
}

TEST_F(AgeField, OnEveryOtherPlayerNothingChanges) {
    for (const auto platform :
         {RuntimePlatform::Android, RuntimePlatform::WindowsPlayer, RuntimePlatform::LinuxPlayer}) {
        engine.system().platform = platform;
        holder.SetActive(true);
        EXPECT_TRUE(age.gameObject().activeSelf());
        EXPECT_EQ(age.text(), "");
        EXPECT_EQ(answerRect.offsetMax.x, -160.0f);
        // Switched off again so that the next platform gets an activation of its own.
        holder.SetActive(false);
    }
}
