/*
 * Answers the catalog requests from CatalogStore, wrapping what it finds in a record with a result
 * code and message key. Terms and Privacy take the same path with different text keys and fields,
 * and both fall back to Missing when the store has no such text.
 */
#include "service/endpoints/CatalogEndpoint.h"

#include "records/CatalogRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/Envelope.h"

namespace Service {

using Kelvo::Framework::Web::ECatalogResult;

Reply CatalogEndpoint::Terms() {
    const auto text = _catalog.Text("terms");
    if (!text) return Missing();
    auto reply = Outcome<Kelvo::Framework::Web::TermsData>(ECatalogResult::Ok);
    reply.terms = text->base;
    reply.terms_en = text->en;
    reply.terms_fr = text->fr;
    return Reply::Json(reply);
}

Reply CatalogEndpoint::Privacy() {
    const auto text = _catalog.Text("privacy");
    if (!text) return Missing();
    auto reply = Outcome<Kelvo::Framework::Web::PrivacyData>(ECatalogResult::Ok);
    reply.privacy = text->base;
    reply.privacy_en = text->en;
    reply.privacy_fr = text->fr;
    return Reply::Json(reply);
}

Reply CatalogEndpoint::Questions() {
    auto reply = Outcome<Kelvo::Framework::Web::SecurityCuestionData>(ECatalogResult::Ok);
    // Unlike the texts, the list has no missing case: whatever the store returns goes out with Ok.
    reply.cat_question = _catalog.Questions();
    return Reply::Json(reply);
}

// The refusal shows twice, as the result code in the body and as HTTP status 404.
Reply CatalogEndpoint::Missing() { return Reply::Json(Outcome<ResultRecord>(ECatalogResult::IncompleteURL), 404); }

}  // namespace Service
