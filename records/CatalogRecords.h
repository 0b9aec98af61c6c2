#pragma once

#include "platform/json/JsonFields.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Kelvo::Framework::Web {

// `s` of the catalog replies is an ECatalogResult. `terms` and `privacy` are the text
// for any language other than English and French.
struct TermsData {
    int s = 0;
    std::string m;
    std::string terms;
    std::string terms_en;
    std::string terms_fr;

    bool operator==(const TermsData&) const = default;

    PIM_JSON_FIELDS(TermsData, s, m, terms, terms_en, terms_fr)
};

struct PrivacyData {
    int s = 0;
    std::string m;
    std::string privacy;
    std::string privacy_en;
    std::string privacy_fr;

    bool operator==(const PrivacyData&) const = default;

    PIM_JSON_FIELDS(PrivacyData, s, m, privacy, privacy_en, privacy_fr)
};

// Whether a question's or an answer's `status` reads as the integer 1: decimal digits
// only, leading zeros allowed, no sign, blank or other character around them. The app and
// the service both decide by it, so that they count the same questions.
[[nodiscard]] inline bool IsActiveStatus(std::string_view status) {
    int value = 0;
    const char* end = status.data() + status.size();
    const auto [last, error] = std::from_chars(status.data(), end, value);
    return error == std::errc() && last == end && value == 1;
}

// `status` holds a decimal number; one that reads as 1 means the question is offered.
struct QuestionData {
    std::string id;
    std::string question;
    std::string status;

    bool operator==(const QuestionData&) const = default;

    PIM_JSON_FIELDS(QuestionData, id, question, status)
};

// `status` holds a decimal number; one that reads as 1 means the answer is offered.
struct AnswerData {
    std::string id;
    std::string answer;
    std::string status;

    bool operator==(const AnswerData&) const = default;

    PIM_JSON_FIELDS(AnswerData, id, answer, status)
};

struct SecurityCuestionData {
    int s = 0;
    std::string m;
    std::optional<std::vector<QuestionData>> cat_question;

    bool operator==(const SecurityCuestionData&) const = default;

    PIM_JSON_FIELDS(SecurityCuestionData, s, m, cat_question)
};

// An app of the maker as the app-information endpoint sends it, without an envelope.
struct AppData {
    std::string id;
    std::string slug;
    std::string title;
    std::string brief;
    std::string imagename;
    std::string appstore;
    std::string googleplay;
    std::string windows_store;
    std::string apk;
    std::string icon;
    std::string ios_version;
    std::string android_version;
    std::string windows_version;

    bool operator==(const AppData&) const = default;

    PIM_JSON_FIELDS(AppData, id, slug, title, brief, imagename, appstore, googleplay, windows_store, apk, icon,
                    ios_version, android_version, windows_version)
};

struct GameRecommendationsData {
    int s = 0;
    std::string m;
    std::optional<std::vector<AppData>> list_recom;

    bool operator==(const GameRecommendationsData&) const = default;

    PIM_JSON_FIELDS(GameRecommendationsData, s, m, list_recom)
};

}  // namespace Kelvo::Framework::Web
