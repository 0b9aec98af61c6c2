/*
 * Builds two siblings under the UI object: the visible panel, and a holder with the two components
 * that receive the slots. MakeSlot creates the objects inside the panel's content, and the
 * pointers it returns are handed to both components, which thus share the same slots. The content
 * must exist before the slots are made, and the root gets its references to the holder and the
 * panel at the end.
 */
#include "app/RecommendationsPanelBuilder.h"

#include "app/PanelParts.h"

#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/PluginWrapper.h"
#include "platform/audio/AudioFile.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppSplash.h"
#include "ui/PimAppUI.h"

#include <string>

namespace PimAppContent {

namespace {

using Kelvo::Framework::Managers::GameRecommendationsReceived;
using Kelvo::Framework::Managers::PluginWrapper;
using Kelvo::Framework::UI::GameRecommendationsPanel;
using Platform::Color;
using Platform::Engine;
using Platform::GameObject;
using Platform::Vector2;
using namespace Platform::Toolkit;
using PanelParts::PANEL_COLOR;
using PanelParts::Placed;

constexpr Color NAME_COLOR{0.2f, 0.2f, 0.2f, 1.0f};
constexpr int SLOTS = 3;
constexpr float SLOT_SIDE = 200.0f;

Text& Label(Engine& engine, const std::string& name, GameObject& parent, Vector2 position, Vector2 size, int fontSize) {
    auto& label = Placed(engine, name, parent, position, size).AddComponent<Text>();
    label.fontSize = fontSize;
    label.color = NAME_COLOR;
    label.raycastTarget = false;
    return label;
}

// Plain pointers that own nothing. They carry the new parts from MakeSlot to the two components,
// which store them in their own form.
struct Slot {
    GameObject* go;
    Text* name;
    Image* image;
    Button* button;
};

// A picture that is also the slot's button, in a rounded frame, its name below it.
Slot MakeSlot(Engine& engine, GameObject& parent, const std::string& name, Vector2 position, float side) {
    // The extra 60 units of height make room for the name. With side 200 the slot spans -130 to
    // 130, the frame, raised by 30, takes -70 to 130, and the name lies between -122 and -78.
    auto& go = Placed(engine, name, parent, position, {side, side + 60.0f});
    // The picture is 24 units smaller than the frame, 12 on each side, so a side of 200 gives a
    // picture of 176.
    auto& picture = Placed(engine, "Picture", go, {0.0f, 30.0f}, {side - 24.0f, side - 24.0f});
    auto& image = picture.AddComponent<Image>();
    image.color = Color::Clear();  // until a picture or an icon arrives
    auto& button = picture.AddComponent<Button>();
    auto& frame = Placed(engine, "Frame", go, {0.0f, 30.0f}, {side, side}).AddComponent<Image>();
    frame.sprite = "PimApp/RecommendationsFrame";
    // The frame covers the whole picture, which carries the button, so it must not take the
    // pointer itself.
    frame.raycastTarget = false;
    // For a side of 200 the name is 240 wide, just under the 250 between slot centres, so
    // neighbouring names do not overlap.
    auto& label = Label(engine, "Name", go, {0.0f, -side / 2.0f}, {side + 40.0f, 44.0f}, 24);
    return {&go, &label, &image, &button};
}

}  // namespace

void BuildRecommendations(Engine& engine, GameObject& uiObject, Kelvo::Framework::UI::PimAppUI& root) {
    auto& object = engine.CreateObject("GameRecommendationsPanel", &uiObject);
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {820, 560});
    object.AddComponent<Image>().color = PANEL_COLOR;
    object.AddComponent<InteractionGroup>();
    auto& panel = object.AddComponent<GameRecommendationsPanel>();
    panel.showAudioCLip = Platform::AudioFile::Load(engine.resources(), "PimApp/PanelOpen", engine.log());
    panel.hideAudioClip = Platform::AudioFile::Load(engine.resources(), "PimApp/PanelClose", engine.log());

    // This object holds the slots and the title. The close button further down hangs on the panel
    // itself, so hiding the content does not hide the button.
    auto& content = engine.CreateObject("PanelRecomendations", &object);
    content.AddComponent<RectTransform>().Stretch();
    panel.panelRecomendations = content;

    auto& holderObject = engine.CreateObject("GameRecommendations", &uiObject);
    auto& holder = holderObject.AddComponent<GameRecommendationsReceived>();
    auto& wrapper = holderObject.AddComponent<PluginWrapper>();
    for (int i = 0; i < SLOTS; ++i) {
        // Centres the row on the middle slot: i = 0, 1, 2 gives x = -250, 0, 250. The - 1.0f fits
        // three slots and must change along with SLOTS.
        const float x = (static_cast<float>(i) - 1.0f) * (SLOT_SIDE + 50.0f);
        const Slot slot = MakeSlot(engine, content, "Game " + std::to_string(i), {x, -10.0f}, SLOT_SIDE);
        // Both lists grow in the same pass, so an index means the same slot in each. Only the
        // holder's entry includes the image.
        holder.game.push_back({slot.go, slot.name, slot.image, slot.button});
        wrapper.game.push_back({slot.go, slot.name, slot.button});
    }
    // A larger slot, 250 a side, centred on the same point as the middle one of the three, so
    // showing it together with them would overlap.
    const Slot single = MakeSlot(engine, content, "OnlyOne", {0.0f, -10.0f}, SLOT_SIDE * 1.25f);
    holder.onlyOne = single.go;
    wrapper.onlyOne = {single.go, single.name, single.button};

    auto& title = Label(engine, "Title", content, {0.0f, 220.0f}, {600.0f, 70.0f}, 48);
    // The title is fixed text with no localization component, so it stays the same in every
    // language.
    title.text = "Kelvo";
    title.color = Kelvo::Framework::UI::PimAppSplash::CAPTION_COLOR;

    auto& close = Placed(engine, "CloseButton", object, {370, 240}, {64, 64});
    close.AddComponent<Image>().sprite = "PimApp/RecommendationsClose";
    Platform::Ref<GameRecommendationsPanel> closing(panel);
    close.AddComponent<Button>()
        .onClick
        .Connect([closing] {
            if (closing) closing->Close();
        })
        .Release();

    root.gameRecommendationsReceived = holder;
    root.gameRecommendationsPanel = panel;
}

}  // namespace PimAppContent
