/*
 * Picks the reply record by item name and fills it from the catalog store; an unknown item and a
 * text the store does not have end in the same reply.
 */
#include "service/endpoints/CatalogEndpoint.h"

#include "records/CatalogRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/Envelope.h"

namespace Service {

using Kelvo::Framework::Web::ECatalogResult;

namespace {

// Sends a JSON body along with the 404, so the result code is still there to read.
Reply Missing() { return Reply::Json(Outcome<ResultRecord>(ECatalogResult::IncompleteURL), 404); }

}  // namespace

Reply CatalogEndpoint::Handle(std::string_view item) {
    if (item == "question") {
        auto reply = Outcome<Kelvo::Framework::Web::SecurityCuestionData>(ECatalogResult::Ok);
        reply.cat_question = _catalog.Questions();
        return Reply::Json(reply);
    }
    // Stops other names before they reach the text lookup. Past this point only two items remain,
    // so whatever is not terms is privacy.
    if (item != "terms" && item != "privacy") return Missing();
    const auto text = _catalog.Text(item);
    if (!text) return Missing();
    if (item == "terms") {
        auto reply = Outcome<Kelvo::Framework::Web::TermsData>(ECatalogResult::Ok);
        reply.terms = text->base;
        reply.terms_en = text->en;
        reply.terms_fr = text->fr;
        return Reply::Json(reply);
    }
    auto reply = Outcome<Kelvo::Framework::Web::PrivacyData>(ECatalogResult::Ok);
    reply.privacy = text->base;
    reply.privacy_en = text->en;
    reply.privacy_fr = text->fr;
    return Reply::Json(reply);
}

}  // namespace Service
