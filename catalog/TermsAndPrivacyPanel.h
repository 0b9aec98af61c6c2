#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/Scrollbar.h"
#include "platform/toolkit/Text.h"
#include "records/CatalogRecords.h"
#include "ui/PanelBase.h"

#include <string>

namespace Kelvo::Framework::UI {

// The service's terms of use and privacy notice as two scrollable pages, in English or
// French on a device set to one of these and in the base text otherwise. Opened from the
// registration panel, to which it returns; two buttons open the full documents in the
// browser. Each scrollbar's parent is its page.
class TermsAndPrivacyPanel : public PanelBase {
public:
    // Laying out and drawing a label costs with its length; beyond this many characters
    // a page shows the beginning and the full-document button the rest.
    static constexpr std::size_t MAX_SHOWN_CHARACTERS = 100000;

    // Scene-configured.
    Platform::Ref<Platform::Toolkit::Text> termsText;
    Platform::Ref<Platform::Toolkit::Scrollbar> termsVerticalScrollbar;
    Platform::Ref<Platform::Toolkit::Text> privacyText;
    Platform::Ref<Platform::Toolkit::Scrollbar> privacyVerticalScrollbar;
    Platform::Ref<Platform::GameObject> panelTP;
    std::string noticePrivacy;    // web address of the full privacy notice
    std::string termsConditions;  // web address of the full terms and conditions

    // Asks for both texts once, when the scene loads.
    void OnCreated() override;
    // Back to the beginning of both pages, and both texts asked for again.
    void OnShow() override;

    void Close();
    void ShowPanelNotice();
    void ShowPanelTerms();
    void ShowNoticePrivacy();
    void ShowTermsConditions();

    void GetPrivacyPolicyHandler(const Web::PrivacyData& privacyData);
    void GetTermsHandler(const Web::TermsData& termsData);
    void ChangeLanguagePrivacy(const Web::PrivacyData& privacyData);
    void ChangeLanguageTerms(const Web::TermsData& termsData);

private:
    void RequestTexts();
    void ShowText(Platform::Toolkit::Text* label, const std::string& base, const std::string& en,
                  const std::string& fr);
};

}  // namespace Kelvo::Framework::UI
