#pragma once

#include "service/http/Reply.h"
#include "service/store/CatalogStore.h"

#include <string_view>

namespace Service {

// GET "/catalog/terms", "/catalog/privacy", "/catalog/question": 400 with the texts in
// the base language, English and French, or with every question and its status. Any
// other catalog item: 401, as HTTP 404.
class CatalogEndpoint {
public:
    explicit CatalogEndpoint(CatalogStore& catalog) : _catalog(catalog) {}

    // `item` is what follows "/catalog/".
    [[nodiscard]] Reply Handle(std::string_view item);

private:
    CatalogStore& _catalog;
};

}  // namespace Service
