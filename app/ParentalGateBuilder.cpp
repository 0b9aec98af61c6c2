/*
 * Builds the parental gate as a tree of a shade, a card and its controls, and wires the controls
 * to one ParentalGate component on the shade. The gate is made before the card because the later
 * steps store the question label, the entry label and the keypad in it. Input goes the other way:
 * the keys and the close button hold a checked reference to the gate and call its PressDigit,
 * Erase, Submit or Close. Nothing here judges an answer; that is left to the gate.
 */
#include "app/ParentalGateBuilder.h"

#include "app/PanelParts.h"

#include "localization/KelvoLocalize.h"
#include "platform/audio/AudioFile.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "ui/ButtonScale.h"
#include "ui/ButtonSound.h"
#include "ui/ParentalGate.h"
#include "ui/ParentalGateTexts.h"
#include "ui/PimAppSplash.h"

#include <functional>
#include <string>

namespace PimAppContent {

namespace {

using Kelvo::Framework::Localization::KelvoLocalize;
using Kelvo::Framework::UI::ParentalGate;
using Platform::Color;
using Platform::Engine;
using Platform::GameObject;
using Platform::TextAnchor;
using Platform::Vector2;
using namespace Platform::Toolkit;
using PanelParts::INK;
using PanelParts::MAKER_MAGENTA;
using PanelParts::PANEL_COLOR;
using PanelParts::Placed;
using PanelParts::Sound;
namespace Texts = Kelvo::Framework::UI::ParentalGateTexts;

constexpr Color DIGIT_INK{0.45f, 0.0f, 0.34f, 1.0f};
constexpr Color ANSWER_KEY_TINT{0.62f, 0.9f, 0.66f, 1.0f};
constexpr Color ERASE_KEY_TINT{0.9f, 0.88f, 0.94f, 1.0f};
// Keep this smaller than the steps of the key grid. Columns are 130 apart and rows 110, so keys of
// 118 by 100 leave gaps of 12 and 10 units.
constexpr Vector2 KEY_SIZE{118, 100};
// The keypad's columns and rows on the card, right of the question: 1 2 3 / 4 5 6 / 7 8 9 / erase 0 answer.
constexpr float KEY_X[] = {100, 230, 360};
constexpr float KEY_Y[] = {170, 60, -50, -160};

// PanelParts has a Label too, but it is not among the names imported above, so the two do not
// clash. This one takes a colour and names every object "Label".
Text& Label(Engine& engine, GameObject& parent, const std::string& text, int fontSize, Color color) {
    auto& object = engine.CreateObject("Label", &parent);
    object.AddComponent<RectTransform>().Stretch();
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// Adds the lookup to the label's own object. The labels passed in start with empty text, and the
// sheet is the gate's own constant, not PanelParts::SHEET.
void Localized(Text& label, const char* key) {
    auto& localize = label.gameObject().AddComponent<KelvoLocalize>();
    localize.key = key;
    localize.sheet = Texts::SHEET;
}

// A key face that swells and clicks when pressed.
Button& Key(Engine& engine, GameObject& parent, const std::string& name, Vector2 position, Color tint,
            std::function<void()> press) {
    auto& object = Placed(engine, name, parent, position, KEY_SIZE);
    auto& face = object.AddComponent<Image>();
    face.sprite = "PimApp/GateKey";
    face.color = tint;
    auto& button = object.AddComponent<Button>();
    button.onClick.Connect(std::move(press)).Release();
    object.AddComponent<Kelvo::Framework::UI::ButtonScale>();
    object.AddComponent<Kelvo::Framework::UI::ButtonSound>().audioClip = Sound(engine, "Key");
    return button;
}

// Fills gate.keypad and gate.entryLabel. The keypad object spans the card, so the positions of the
// entry field and keys below count from the card's centre.
void Keypad(Engine& engine, GameObject& card, ParentalGate& gate) {
    auto& keypad = engine.CreateObject("Keypad", &card);
    keypad.AddComponent<RectTransform>().Stretch();
    gate.keypad = keypad;
    // Each handler copies this reference and tests it before use, so a press that comes after the
    // gate is gone does nothing.
    Platform::Ref<ParentalGate> target(gate);

    // The entry field covers x from -400 to -100, left of the first key column, whose edge is at
    // 100 - 59 = 41.
    auto& entry = Placed(engine, "Entry", keypad, {-250, -130}, {300, 100});
    auto& field = entry.AddComponent<Image>();
    field.sprite = "PimApp/GateEntry";
    field.raycastTarget = false;
    gate.entryLabel = Label(engine, entry, "", 60, DIGIT_INK);

    for (int digit = 0; digit <= 9; ++digit) {
        // Digits 1 to 9 fill the rows from the top, and 0 goes to the middle of the last row. For
        // 5, column is 4 % 3 = 1 and row is 4 / 3 = 1, which gives {230, 60}; 0 gives {230, -160}.
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        // The digit is captured by value because the loop variable changes and is gone by the time
        // a key is pressed.
        auto& key = Key(engine, keypad, "Key " + std::to_string(digit), {KEY_X[column], KEY_Y[row]}, Color::White(),
                        [target, digit] {
                            if (target) target->PressDigit(digit);
                        });
        Label(engine, key.gameObject(), std::to_string(digit), 56, DIGIT_INK);
    }
    auto& erase = Key(engine, keypad, "Erase", {KEY_X[0], KEY_Y[3]}, ERASE_KEY_TINT, [target] {
        if (target) target->Erase();
    });
    Label(engine, erase.gameObject(), "\u2190", 48, DIGIT_INK);
    auto& answer = Key(engine, keypad, "Answer", {KEY_X[2], KEY_Y[3]}, ANSWER_KEY_TINT, [target] {
        if (target) target->Submit();
    });
    Localized(Label(engine, answer.gameObject(), "", 28, INK), Texts::ANSWER_BUTTON);
}

}  // namespace

ParentalGate& BuildParentalGate(Engine& engine, GameObject& uiObject) {
    auto& object = engine.CreateObject("ParentalGate", &uiObject);
    object.AddComponent<RectTransform>().Stretch();
    object.AddComponent<Image>().color = Color::Black(0.55f);
    auto& gate = object.AddComponent<ParentalGate>();
    gate.showAudioCLip = Sound(engine, "PanelOpen");
    gate.hideAudioClip = Sound(engine, "PanelClose");
    gate.wrongAnswerClip = Sound(engine, "AlertError");

    auto& card = Placed(engine, "Card", object, {0, 0}, {1040, 580});
    card.AddComponent<Image>().color = PANEL_COLOR;

    Placed(engine, "Badge", card, {-420, 200}, {96, 96}).AddComponent<Image>().sprite = "PimApp/GateBadge";
    auto& title = Placed(engine, "Title", card, {-150, 200}, {420, 70});
    auto& titleLabel = Label(engine, title, "", 38, MAKER_MAGENTA);
    titleLabel.alignment = TextAnchor::MiddleLeft;
    Localized(titleLabel, Texts::TITLE);

    // The question spans y from -35 to 135, which keeps it above the entry field, whose top is at
    // -80. Its label gets no localization key, unlike the title: the text stays empty here and the
    // gate is handed the label.
    auto& question = Placed(engine, "Question", card, {-250, 50}, {460, 170});
    gate.questionLabel = Label(engine, question, "", 30, INK);
    gate.questionLabel->alignment = TextAnchor::MiddleLeft;

    // This needs the finished gate and card: it writes into the first and hangs its objects under
    // the second.
    Keypad(engine, card, gate);

    auto& close = Placed(engine, "CloseButton", card, {470, 240}, {64, 64});
    auto& face = close.AddComponent<Image>();
    face.sprite = "PimApp/GateRound";
    face.color = MAKER_MAGENTA;
    // A checked reference again, separate from the one in Keypad, so that the close handler does
    // not rely on the gate outliving the button.
    Platform::Ref<ParentalGate> closing(gate);
    close.AddComponent<Button>()
        .onClick
        .Connect([closing] {
            if (closing) closing->Close();
        })
        .Release();
    close.AddComponent<Kelvo::Framework::UI::ButtonScale>();
    Label(engine, close, "\u2715", 34, Color::White());
    return gate;
}

}  // namespace PimAppContent
