// The app manager's catalog downloads: terms, privacy notice and security questions with
// the last good copy as fallback, and the uncached app information.
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "persistence/PimCache.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

namespace {

using Delegates::SimpleDelegate;
using Utils::KelvoSerialization;

// One catalog: where it is fetched, where its last good copy is kept, and how its log
// lines name it.
template <class Record>
struct Catalog {
    const Web::GetEndpoint<Record>& endpoint;
    const char* cacheKey;
    const char* name;
    bool logsFailedRequest = false;  // whatever the debug switch says
};

constexpr Catalog<Web::SecurityCuestionData> SECURITY_QUESTIONS{Web::Endpoints::CATALOG_QUESTION, "SecurityQuestion",
                                                                "Security questions"};
constexpr Catalog<Web::TermsData> TERMS{Web::Endpoints::CATALOG_TERMS, "Terms", "Terms", true};
constexpr Catalog<Web::PrivacyData> PRIVACY_POLICY{Web::Endpoints::CATALOG_PRIVACY, "PrivacyPolicy", "Privacy Policy"};

Platform::Log& Log() { return Platform::Engine::Current().log(); }

// The last good copy, or an empty record when there is none or it does not read.
template <class Record>
Record CachedCopy(const Catalog<Record>& catalog) {
    const bool debug = PimApp::IsDebug();
    const std::string cached = PimCache::GetString(catalog.cacheKey, "");
    if (!cached.empty()) {
        if (auto record = KelvoSerialization::TryFromJson<Record>(cached)) {
            if (debug) Log().Info(std::string("Using cached version for ") + catalog.name + ".");
            return std::move(*record);
        } else {
            Log().Warning(std::string("The cached copy of ") + catalog.name +
                          " does not read: " + record.error().what());
        }
    }
    if (debug) Log().Info(std::string("Using a clear version for ") + catalog.name + ".");
    return Record{};
}

template <class Record>
Platform::Task CatalogTask(Catalog<Record> catalog, SimpleDelegate<Record> callback) {
    auto request = PimComunications::GET(catalog.endpoint);
    co_await request;
    std::optional<Record> record;
    if (!request.error().empty()) {
        if (catalog.logsFailedRequest) Log().Info("Entra en error != null");
    } else if (auto reply = KelvoSerialization::TryFromJson<Record>(request.text())) {
        if (PimApp::IsDebug()) Log().Info(std::string(catalog.name) + " updated from server.");
        PimCache::SetString(catalog.cacheKey, request.text());
        record = std::move(*reply);
    } else {
        // An empty body or an error page must not take the place of the last good copy.
        Log().Warning(std::string("The reply for ") + catalog.name +
                      " does not read, the last good copy stays: " + reply.error().what());
    }
    if (!record) record = CachedCopy<Record>(catalog);
    if (callback) callback(std::move(*record));
}

Platform::Task AppInfoTask(int appID, SimpleDelegate<std::optional<PimApp::AppData>> callback) {
    auto request = PimComunications::GET(Web::Endpoints::APP_INFO, std::to_string(appID));
    co_await request;
    std::optional<PimApp::AppData> record;
    if (auto reply = KelvoSerialization::TryFromJson<PimApp::AppData>(request.text())) record = std::move(*reply);
    if (callback) callback(std::move(record));
}

}  // namespace

void PimApp::GetSecurityQuestions(SimpleDelegate<SecurityCuestionData> securityQuestionDelegate) {
    StartTask(CatalogTask(SECURITY_QUESTIONS, std::move(securityQuestionDelegate)));
}

void PimApp::GetTerms(SimpleDelegate<TermsData> termsDelegate) {
    StartTask(CatalogTask(TERMS, std::move(termsDelegate)));
}

void PimApp::GetPrivacyPolicy(SimpleDelegate<PrivacyData> privacyPolicyDelegate) {
    StartTask(CatalogTask(PRIVACY_POLICY, std::move(privacyPolicyDelegate)));
}

void PimApp::GetAppInfo(int appID, SimpleDelegate<std::optional<AppData>> getAppInfoDelegate) {
    StartTask(AppInfoTask(appID, std::move(getAppInfoDelegate)));
}

}  // namespace Kelvo::Framework::Managers
