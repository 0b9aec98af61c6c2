/*
 * Keeps two independent choices, the play mode and the tooltip language. The public mode setters
 * pass through SetMode and the language setters through ShowLanguage, so each choice changes as a
 * whole. OnCreated gathers the tagged objects that the language switch shows and hides, and
 * OnSceneStart opens the gate that lets OnFrame read input. The mouse branch also stores the
 * pointer's viewport position, from which edge scrolling later works.
 */
#include "game/PickingManager.h"

#include "game/SoundObjectsManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/HostPage.h"
#include "platform/input/Input.h"

using namespace Platform;

namespace {

// Empty references are skipped, so a scene may lack a check mark or tooltips for a language.
void SetShown(const Ref<GameObject>& checkMark, const std::vector<Ref<GameObject>>& tooltips, bool shown) {
    if (checkMark) checkMark->SetActive(shown);
    for (const auto& tooltip : tooltips)
        if (tooltip) tooltip->SetActive(shown);
}

std::vector<Ref<GameObject>> Tagged(const Engine& engine, std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : engine.FindGameObjectsWithTag(tag)) out.emplace_back(o);
    return out;
}

}  // namespace

void PickingManager::OnCreated() {
    checkMarkS = engine().FindWithTag("Spanish");
    tooltipS = Tagged(engine(), "TooltipS");
    checkMarkE = engine().FindWithTag("English");
    tooltipE = Tagged(engine(), "TooltipE");
    checkMarkU = engine().FindWithTag("Ukrainian");
    tooltipU = Tagged(engine(), "TooltipU");
    // Spanish is the starting language: the same state as ShowLanguage gives for 0, without its
    // log line.
    SetShown(checkMarkS, tooltipS, true);
    SetShown(checkMarkE, tooltipE, false);
    SetShown(checkMarkU, tooltipU, false);
}

void PickingManager::OnSceneStart() {
    userAccessGranted = true;
    if (homeButton) homeButton->SetActive(HostPage::Of(engine()).connected());
    // The call is delayed, so until it runs pickingMode keeps its earlier value, Orquestra by
    // default, unless another setter comes first.
    Invoke("SetNormalMode", 0.5f, [this] { SetNormalMode(); });
}

// Keeps pickingMode and pickingInt in step, and has the manager enable recording for Record mode
// and disable it for the others. The manager is optional; without it the mode still changes.
void PickingManager::SetMode(const char* message, EPickingMode mode, bool recording, std::size_t cursor) {
    engine().log().Info(message);
    pickingMode = mode;
    pickingInt = static_cast<int>(mode);
    if (soundObjectsManager) {
        if (recording) {
            soundObjectsManager->EnableRecording();
        } else {
            soundObjectsManager->DisableRecording();
        }
    }
    // An index past the end gives an empty name instead of an out-of-range read: with two cursors,
    // record mode's index 2 does so.
    SetCursor(cursor < cursors.size() ? cursors[cursor] : std::string(), {16, 16}, 0);
}

void PickingManager::SetNormalMode() { SetMode("Set normal", EPickingMode::Normal, false, 0); }
void PickingManager::SetOrquestraMode() { SetMode("Set orch", EPickingMode::Orquestra, false, 1); }
void PickingManager::SetRecordMode() { SetMode("Set rec", EPickingMode::Record, true, 2); }
void PickingManager::SetPlayBackMode() { SetMode("Set play", EPickingMode::Playback, false, 3); }

// `shown` is 0 for Spanish, 1 for English and 2 for Ukrainian; another value would hide all three
// sets.
void PickingManager::ShowLanguage(const char* message, int shown) {
    engine().log().Info(message);
    SetShown(checkMarkS, tooltipS, shown == 0);
    SetShown(checkMarkE, tooltipE, shown == 1);
    SetShown(checkMarkU, tooltipU, shown == 2);
}

void PickingManager::SetSpanishkMode() { ShowLanguage("En Español", 0); }
void PickingManager::SetEnglishkMode() { ShowLanguage("En Ingles", 1); }
void PickingManager::SetUkrainianMode() { ShowLanguage("En Ucraniano", 2); }

void PickingManager::WaterDropParticle() {
    if (waterDrop) waterDrop->Play();
}

void PickingManager::Wheel(float amount) {
    if (scrollView) scrollView->Scroll(amount);
}

void PickingManager::mouseOrillas() {
    const float x = viewPortPoint.x;
    if (x > 0.0f && x < 0.2f) {
        Wheel(-0.06f);
    } else if (x > 0.8f && x < 1.0f) {
        Wheel(0.06f);
    }
}

void PickingManager::OnFrame() {
    if (!userAccessGranted) return;
    if (UseTouch) {
        TouchInput();
    } else {
        MouseInput();
    }
    const Input& input = Input::Of(engine());
    // The arrow keys are read after either branch, so they scroll in touch mode too.
    if (input.GetKey(KeyCode::LeftArrow)) Wheel(-1.1f);
    if (input.GetKey(KeyCode::RightArrow)) Wheel(1.1f);
}

void PickingManager::TouchInput() {
    // Fingers that land in the same frame each get their own Pick; those already down are passed
    // over.
    for (const Touch& touch : Input::Of(engine()).touches())
        if (touch.phase == TouchPhase::Began) Pick(touch.position);
}

void PickingManager::MouseInput() {
    const Input& input = Input::Of(engine());
    const Vector3 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(0)) Pick({mouse.x, mouse.y});
    // Without a main camera the last viewport position stays in place.
    if (const Camera* camera = Camera::main(engine())) {
        const Vector3 v = camera->ScreenToViewportPoint(mouse);
        viewPortPoint = {v.x, v.y};
    }
}

// Cursors are drawn by the system here; the hook keeps each mode's entry at hand.
void PickingManager::SetCursor(const std::string& /*texture*/, Vector2 /*hotspot*/, int /*cursorMode*/) {}

// Taps reach the sound objects through the click notification; a press needs nothing more.
void PickingManager::Pick(Vector2 /*position*/) {}

void PickingManager::Home() { HostPage::Of(engine()).Call("Home"); }
