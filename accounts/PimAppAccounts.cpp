// The app manager's account calls: login, registration, the start and both ends of a
// password recovery, and the new password. Each posts its form, reads the reply as its
// record and calls back; only the login has effects of its own.
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "core/PimAppPluginBridge.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

namespace {

using Delegates::SimpleDelegate;

// The record of the reply's body, whatever its status; none for an empty or unreadable one.
template <class T>
std::optional<T> RecordOf(const Platform::Http::WebRequest& request, bool logUnreadable) {
    // The status isn't consulted, so an error reply that still carries a readable body reaches the
    // callback as a record, and the callers judge it by the record's own fields.
    const std::string& body = request.text();
    // An empty body is a quiet outcome even when logUnreadable is set; the log line is kept for
    // text that is there but does not parse.
    if (body.empty()) return std::nullopt;
    auto record = Utils::KelvoSerialization::TryFromJson<T>(body);
    if (record) return std::move(*record);
    if (logUnreadable) Platform::Engine::Current().log().Info("Wrong string coming from the server");
    return std::nullopt;
}

// Posts the endpoint's form with `values` and calls back with the reply's record.
template <class Reply, std::size_t FieldCount, class... Values>
Platform::Task Post(const Web::PostEndpoint<Reply, FieldCount>& endpoint, SimpleDelegate<std::optional<Reply>> callback,
                    Values... values) {
    // A coroutine keeps its own copies of by-value parameters but only the reference of a
    // by-reference one. The values may therefore come from short-lived strings, while the endpoint
    // must still exist when this line runs, so don't pass a temporary for it.
    auto request = PimComunications::POST(endpoint, std::move(values)...);
    co_await request;
    // Passes false, so an unreadable reply to any call made through Post gives no log line; the
    // callback just gets an empty optional, the same as for an empty body.
    auto record = RecordOf<Reply>(request, false);
    if (callback) callback(record);
}

// Hands the task to the running app manager. Without one nobody keeps the task: it is destroyed
// with this parameter, and the caller is not told.
void Start(Platform::Task task) {
    if (auto* app = PimApp::Instance()) app->StartTask(std::move(task));
}

}  // namespace

// Written out instead of going through Post because the player data must be stored between reading
// the record and calling back. By the time the callback runs, SetPlayerData and the plugin bridge
// have already been called, so it can rely on both.
Platform::Task PimApp::UserLoginTask(std::string userName, std::string password,
                                     SimpleDelegate<std::optional<UserLoginData>> callback) {
    auto request = PimComunications::POST(Web::Endpoints::USER_SESSION, userName, password);
    co_await request;
    auto record = RecordOf<UserLoginData>(request, true);
    if (record) {
        // Called for any readable record, with or without player data in it; an unreadable or
        // empty reply skips it, and this task then leaves the current player data alone.
        SetPlayerData(record->player_data);
        if (record->player_data) {
            // Works on a copy so that clearing the password affects only the JSON handed to the
            // plugin bridge; the record given to the callback keeps its fields as received.
            PlayerData stored = *record->player_data;
            stored.password.clear();
            const LoggedUserData logged(stored, DateTimeToPHPString(Platform::Engine::Current().clock().Now()));
            PimAppPluginBridge::SetLoggedUserInfo(Utils::KelvoSerialization::ToJson(logged));
        }
    }
    if (callback) callback(record);
}

// Not a coroutine itself: it moves its arguments into Post's coroutine and returns that task, so
// nothing refers to its parameters afterwards. All values travel as text, for example question 2
// as "2" and an accepted policy as "True"; the age is passed on exactly as given.
Platform::Task PimApp::UserRegistrationTask(std::string userName, std::string passwordA, std::string passwordB,
                                            int questionIndex, std::string answer, std::string age,
                                            bool acceptedPrivacyPolicy,
                                            SimpleDelegate<std::optional<UserRegistrationData>> callback) {
    return Post(Web::Endpoints::USER_REGISTER, std::move(callback), std::move(userName), std::move(passwordA),
                std::move(passwordB), std::to_string(questionIndex), std::move(answer), std::move(age),
                std::string(acceptedPrivacyPolicy ? "True" : "False"));
}

Platform::Task PimApp::PasswordResetStartTask(std::string userName,
                                              SimpleDelegate<std::optional<RecoverProcessBeginData>> callback) {
    return Post(Web::Endpoints::RECOVER_BEGIN, std::move(callback), std::move(userName));
}

// The second value is the fixed text "1" here and "2" in PasswordResetEndMethod2Task. Each belongs
// to its own endpoint, so keep the pair together when changing either one.
Platform::Task PimApp::PasswordResetEndMethod1Task(std::string userName, int questionID, std::string answer,
                                                   SimpleDelegate<std::optional<RecoverProcessEndData>> callback) {
    return Post(Web::Endpoints::RECOVER_END_METHOD_1, std::move(callback), std::move(userName), std::string("1"),
                std::to_string(questionID), std::move(answer));
}

Platform::Task PimApp::PasswordResetEndMethod2Task(std::string userName, std::string answer1, std::string answer2,
                                                   std::string answer3,
                                                   SimpleDelegate<std::optional<RecoverProcessEndData>> callback) {
    return Post(Web::Endpoints::RECOVER_END_METHOD_2, std::move(callback), std::move(userName), std::string("2"),
                std::move(answer1), std::move(answer2), std::move(answer3));
}

Platform::Task PimApp::PasswordResetTask(std::string userID, std::string passwordA, std::string passwordB,
                                         SimpleDelegate<std::optional<PasswordResetData>> callback) {
    return Post(Web::Endpoints::USER_RESET, std::move(callback), std::move(userID), std::move(passwordA),
                std::move(passwordB));
}

// The strings are copied into the task's by-value parameters, so the caller's may go away as soon
// as this returns. The task runs on PimApp::Instance(), not on this object; the other starters
// below work the same way. Code that already holds the app can pass the task to StartTask itself,
// as RegisterPanel does.
void PimApp::UserLogin(const std::string& userName, const std::string& password,
                       SimpleDelegate<std::optional<UserLoginData>> callback) {
    Start(UserLoginTask(userName, password, std::move(callback)));
}

void PimApp::UserRegistration(const std::string& userName, const std::string& passwordA, const std::string& passwordB,
                              int questionIndex, const std::string& answer, const std::string& age,
                              bool acceptedPrivacyPolicy,
                              SimpleDelegate<std::optional<UserRegistrationData>> callback) {
    Start(UserRegistrationTask(userName, passwordA, passwordB, questionIndex, answer, age, acceptedPrivacyPolicy,
                               std::move(callback)));
}

void PimApp::PasswordResetStart(const std::string& userName,
                                SimpleDelegate<std::optional<RecoverProcessBeginData>> callback) {
    Start(PasswordResetStartTask(userName, std::move(callback)));
}

void PimApp::PasswordResetEndMethod1(const std::string& userName, int questionID, const std::string& answer,
                                     SimpleDelegate<std::optional<RecoverProcessEndData>> callback) {
    Start(PasswordResetEndMethod1Task(userName, questionID, answer, std::move(callback)));
}

void PimApp::PasswordResetEndMethod2(const std::string& userName, const std::string& answer1,
                                     const std::string& answer2, const std::string& answer3,
                                     SimpleDelegate<std::optional<RecoverProcessEndData>> callback) {
    Start(PasswordResetEndMethod2Task(userName, answer1, answer2, answer3, std::move(callback)));
}

void PimApp::PasswordReset(const std::string& userID, const std::string& passwordA, const std::string& passwordB,
                           SimpleDelegate<std::optional<PasswordResetData>> callback) {
    Start(PasswordResetTask(userID, passwordA, passwordB, std::move(callback)));
}

}  // namespace Kelvo::Framework::Managers
