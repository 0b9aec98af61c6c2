#pragma once

#include "records/Endpoints.h"
#include "service/http/Reply.h"
#include "service/store/CatalogStore.h"

#include <string_view>

namespace Service {

// The catalog's items: the terms and the privacy notice, 400 with the texts in the base
// language, English and French; the questions, 400 with every question and its status.
// Any other path in the catalog's folder: 401, as HTTP 404.
class CatalogEndpoint {
public:
    // Where the table's catalog items lie.
    static constexpr std::string_view FOLDER = Kelvo::Framework::Web::Endpoints::CATALOG_TERMS.path.substr(
        0, Kelvo::Framework::Web::Endpoints::CATALOG_TERMS.path.rfind('/') + 1);

    explicit CatalogEndpoint(CatalogStore& catalog) : _catalog(catalog) {}

    [[nodiscard]] Reply Terms();
    [[nodiscard]] Reply Privacy();
    [[nodiscard]] Reply Questions();
    [[nodiscard]] Reply Missing();

private:
    CatalogStore& _catalog;
};

static_assert(Kelvo::Framework::Web::Endpoints::CATALOG_PRIVACY.path.starts_with(CatalogEndpoint::FOLDER) &&
              Kelvo::Framework::Web::Endpoints::CATALOG_QUESTION.path.starts_with(CatalogEndpoint::FOLDER));

}  // namespace Service
