/*
 * Builds the panel's object tree in code and stores in the panel component the references it works
 * with: the content node, both texts and both scrollbars. Page makes one page and hands its text
 * and scrollbar back through reference parameters, so the same helper fills the fields of either
 * page. The tabs and the close button call the panel's methods directly, while the full-document
 * buttons pass through ParentalGate first. The pages have to be built before those buttons are
 * bound, because the buttons are looked up by name inside each page.
 */
#include "app/TermsPanelBuilder.h"

#include "app/FormBuilder.h"
#include "app/PanelParts.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "ui/ParentalGate.h"

#include <tuple>

namespace PimAppContent {

using Kelvo::Framework::UI::ParentalGate;
using Kelvo::Framework::UI::TermsAndPrivacyPanel;
using Platform::GameObject;
using Platform::Vector2;
using namespace Platform::Toolkit;

namespace {

constexpr const char* TERMS_ADDRESS = "https://kelvo.example/pimapp/terms";
constexpr const char* PRIVACY_ADDRESS = "https://kelvo.example/pimapp/privacy";
// The two tabs share a row around the centre: with a width of 360 they span -366 to -6 and 6 to
// 366, which leaves a gap of 12.
constexpr float TAB_Y = 232.0f;
constexpr float TAB_X = 186.0f;
constexpr Vector2 TAB_SIZE{360.0f, 56.0f};

// A page: its tab's underline, the scrolled text and the full-document button.
GameObject& Page(FormBuilder& form, GameObject& content, const std::string& name, float tabX,
                 const std::string& fullDocumentKey, Platform::Ref<Text>& label, Platform::Ref<Scrollbar>& scrollbar) {
    auto& page = content.engine().CreateObject(name + " Page", &content);
    page.AddComponent<RectTransform>().Stretch();
    // The underline's y is 232 - 28 - 2 = 202, just below the tab's lower edge at 204, and it is
    // 40 units narrower than the tab. It belongs to the page, so it shows and hides with it and
    // marks the chosen tab without code of its own.
    form.Placed("Selected Tab", page, {tabX, TAB_Y - TAB_SIZE.y / 2 - 2}, {TAB_SIZE.x - 40, 5})
        .AddComponent<Image>()
        .color = PanelParts::MAKER_MAGENTA;
    auto& area = form.Placed("Scroll Area", page, {0, 18}, {740, 330});
    area.AddComponent<Image>().color = Platform::Color::White();
    Text* text = nullptr;
    auto& bar = form.ScrolledText(area, text);
    label = text;
    scrollbar = bar;
    // The scrollbar's parent is the page itself, so that showing a page is one switch.
    bar.gameObject().SetParent(&page);
    auto* barRect = bar.gameObject().GetComponent<RectTransform>();
    // Counted from the page's centre now: x is 370 - 25 = 345, inside the area's right edge, y is
    // the area's own 18, and the height of 294 stops 18 units short of the area at both ends. A
    // change to the area's place or size has to be repeated here.
    barRect->anchorMin = barRect->anchorMax = {0.5f, 0.5f};
    barRect->Place({0.5f, 0.5f}, {740.0f / 2 - 25, 18}, {14, 330 - 36});
    // Both pages use this same object name, and the binding below finds the button by it.
    form.Button("Full Document Button", page, fullDocumentKey, {-170, -228}, true, {380, 64});
    return page;
}

}  // namespace

TermsAndPrivacyPanel& BuildTermsAndPrivacyPanel(TermsAndPrivacyPanel& panel) {
    auto& engine = panel.engine();
    FormBuilder form(engine, "REGISTER_PANEL");
    auto& content = engine.CreateObject("PanelTP", &panel.gameObject());
    content.AddComponent<RectTransform>().Stretch();
    panel.panelTP = content;
    panel.termsConditions = TERMS_ADDRESS;
    panel.noticePrivacy = PRIVACY_ADDRESS;

    // The click callbacks hold a Ref instead of a plain reference and test it at each click, so a
    // click with no panel behind it does nothing.
    const Platform::Ref<TermsAndPrivacyPanel> self(panel);
    auto bind = [self](Button& button, void (TermsAndPrivacyPanel::*operation)()) {
        button.onClick
            .Connect([self, operation] {
                if (auto* p = self.Get()) (p->*operation)();
            })
            .Release();
    };
    // The full documents leave the app: through the parental gate.
    auto bindWayOut = [self](Button& button, void (TermsAndPrivacyPanel::*operation)()) {
        button.onClick
            .Connect([self, operation] {
                if (auto* p = self.Get()) ParentalGate::Request(*p, [self, operation] { (self.Get()->*operation)(); });
            })
            .Release();
    };
    for (const auto& [name, key, x, operation] :
         {std::tuple{"Terms Tab", "TERMS_TAB", -TAB_X, &TermsAndPrivacyPanel::ShowPanelTerms},
          std::tuple{"Privacy Tab", "PRIVACY_TAB", TAB_X, &TermsAndPrivacyPanel::ShowPanelNotice}}) {
        // The tabs hang on the content node and not on a page, so they stay visible whichever page
        // is switched off.
        auto& tab = form.Button(name, content, key, {x, TAB_Y}, true, TAB_SIZE);
        tab.gameObject().GetComponentInChildren<Text>()->fontSize = 20;
        bind(tab, operation);
    }

    auto& terms =
        Page(form, content, "Terms", -TAB_X, "FULL_TERMS_BUTTON", panel.termsText, panel.termsVerticalScrollbar);
    auto& privacy =
        Page(form, content, "Privacy", TAB_X, "FULL_PRIVACY_BUTTON", panel.privacyText, panel.privacyVerticalScrollbar);
    bindWayOut(*terms.FindChild("Full Document Button")->GetComponent<Button>(),
               &TermsAndPrivacyPanel::ShowTermsConditions);
    bindWayOut(*privacy.FindChild("Full Document Button")->GetComponent<Button>(),
               &TermsAndPrivacyPanel::ShowNoticePrivacy);
    // The pages lie on top of each other, so just one may be active. Switching off the page object
    // takes its underline, text, scrollbar and button along.
    privacy.SetActive(false);

    bind(form.Button("Close Button", content, "CLOSE_BUTTON", {230, -228}), &TermsAndPrivacyPanel::Close);
    return panel;
}

}  // namespace PimAppContent
