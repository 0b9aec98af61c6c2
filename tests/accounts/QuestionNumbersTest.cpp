// Which security questions and answers are offered, by their status, and which question
// number is sent for an option, at registration and in the first recovery method. The
// reference service counts the same way, so both name the same question.
#include "AccountsFixture.h"
#include "accounts/PasswordResetMethod1Panel.h"
#include "accounts/RegisterPanel.h"
#include "platform/toolkit/Dropdown.h"

#include <gmock/gmock.h>

#include <functional>

using namespace AccountsTesting;
using Kelvo::Framework::UI::PasswordResetMethod1Panel;
using Kelvo::Framework::UI::RegisterPanel;
using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::AnswerData;
using Kelvo::Framework::Web::QuestionData;
using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::SecurityCuestionData;
using Platform::Toolkit::Dropdown;

namespace {

// A status is active when the whole text is a decimal number equal to 1.
struct StatusCase {
    const char* status;
    bool active;
};
const StatusCase STATUSES[] = {
    {"1", true},
    {"01", true},
    {"0001", true},
    {"00000000000000000000001", true},
    {"0", false},
    {"2", false},
    {"10", false},
    {"11", false},
    {"", false},
    {" 1", false},
    {"1 ", false},
    {"1\n", false},
    {"1x", false},
    {"+1", false},
    {"-1", false},
    {"1.0", false},
    {"0x1", false},
    {"one", false},
    {"99999999999999999999", false},
};

std::vector<std::string> TextsOf(const Dropdown& dropdown) {
    std::vector<std::string> texts;
    for (const auto& option : dropdown.options) texts.push_back(option.text);
    return texts;
}

class QuestionNumbers : public AccountsFixture {
protected:
    static constexpr const char* CATALOGUE = "/wsmobile/v1/catalog/question";
    static constexpr const char* REGISTER = "/wsmobile/v1/user/register";
    static constexpr const char* RECOVER_END = "/wsmobile/v1/user/recover/end";

    // A panel of its own for each case, left open.
    template <class Panel>
    Panel& MakePanel() {
        auto scope = engine.Construct();
        auto& panel = engine.CreateObject("Panel").AddComponent<Panel>();
        panel.startsHidden = false;
        return panel;
    }
    Dropdown& MakeDropdown(Platform::Component& panel) {
        return engine.CreateObject("Dropdown", &panel.gameObject()).AddComponent<Dropdown>();
    }
    std::size_t CountTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : service.Requests()) count += request.target == path ? 1 : 0;
        return count;
    }
    // The body of the request to `path` that `send` makes, once it has arrived.
    std::string BodySentBy(const std::string& path, const std::function<void()>& send) {
        const std::size_t before = CountTo(path);
        send();
        EXPECT_TRUE(StepUntil([&] { return CountTo(path) == before + 1; }));
        std::string body;
        for (const auto& request : service.Requests())
            if (request.target == path) body = request.body;
        return body;
    }
};

// The second catalogue question carries the status; the last option is chosen.
TEST_F(QuestionNumbers, RegistrationSendsTheOptionsPlaceAmongTheOfferedQuestions) {
    service.Answer("POST", REGISTER, {200, R"({"s":301,"m":"MSG_301"})"});
    const RegisterPanel texts;
    const auto& en = texts.QuestionEn;
    for (const auto& c : STATUSES) {
        SCOPED_TRACE(std::string("status '") + c.status + "'");
        const SecurityCuestionData catalogue{
            400, "MSG_400", std::vector<QuestionData>{{"1", "q1", "1"}, {"2", "q2", c.status}, {"3", "q3", "1"}}};
        service.Answer("GET", CATALOGUE, {200, KelvoSerialization::ToJson(catalogue)});
        auto& panel = MakePanel<RegisterPanel>();
        auto& questions = MakeDropdown(panel);
        panel.recoverPasswordQuestionDropdown = questions;
        const auto expected =
            c.active ? std::vector<std::string>{en[0], en[1], en[2]} : std::vector<std::string>{en[0], en[2]};
        ASSERT_TRUE(StepUntil([&] { return !questions.options.empty(); }));  // the panel's own fetch at its start
        EXPECT_EQ(TextsOf(questions), expected);
        questions.SetValue(static_cast<int>(expected.size()) - 1);
        const std::string body = BodySentBy(REGISTER, [&] { panel.Register(); });
        EXPECT_THAT(body, ::testing::HasSubstr("&qs=" + std::to_string(expected.size()) + "&"));
    }
}

// The second question and the second candidate of every list carry the status; the last
// question option and its last candidate are chosen.
TEST_F(QuestionNumbers, Method1TakesTheNthListForTheNthOptionAndSendsN) {
    service.Answer("POST", RECOVER_END, {200, R"({"s":807,"m":"MSG_807"})"});
    for (const auto& c : STATUSES) {
        SCOPED_TRACE(std::string("status '") + c.status + "'");
        const auto list = [&](const std::string& k) {
            return std::vector<AnswerData>{{k + "a", k + "-a", "1"}, {k + "b", k + "-b", c.status}};
        };
        RecoverProcessBeginData start;
        start.s = 800;
        start.tq = 1;
        start.qs = std::vector<QuestionData>{{"1", "Mamá", "1"}, {"2", "Papá", c.status}, {"3", "Mascota", "1"}};
        start.n1 = list("n1");
        start.n2 = list("n2");
        start.n3 = list("n3");
        auto& panel = MakePanel<PasswordResetMethod1Panel>();
        auto& questions = MakeDropdown(panel);
        auto& answers = MakeDropdown(panel);
        panel.method1QuestionDropdown = questions;
        panel.method1AnswerDropdown = answers;
        panel.SetData(start);
        const auto expected = c.active ? std::vector<std::string>{"Mamá", "Papá", "Mascota"}
                                       : std::vector<std::string>{"Mamá", "Mascota"};
        EXPECT_EQ(TextsOf(questions), expected);
        const int option = static_cast<int>(expected.size()) - 1;
        questions.SetValue(option);
        panel.SetMethod1Question(option);
        const std::string n = "n" + std::to_string(option + 1);
        const auto candidates =
            c.active ? std::vector<std::string>{n + "-a", n + "-b"} : std::vector<std::string>{n + "-a"};
        EXPECT_EQ(TextsOf(answers), candidates);
        answers.SetValue(static_cast<int>(candidates.size()) - 1);
        const std::string body = BodySentBy(RECOVER_END, [&] { panel.PasswordResetContinue(); });
        EXPECT_EQ(body, "us=&tq=1&qs=" + std::to_string(option + 1) + "&aw=" + candidates.back());
    }
}

}  // namespace
