#pragma once

#include "records/Endpoints.h"
#include "web/FormEncoder.h"

#include <string>
#include <utility>

namespace Kelvo::Framework::Managers {

// The form of `endpoint`: its field names, in its order, with `values`, one for each.
template <class Reply, std::size_t FieldCount, class... Values>
FormFields FormOf(const Web::PostEndpoint<Reply, FieldCount>& endpoint, Values&&... values) {
    static_assert(sizeof...(Values) == FieldCount, "one value for each field of the endpoint");
    FormFields form;
    form.reserve(FieldCount);
    std::size_t field = 0;
    (form.emplace_back(std::string(endpoint.fields[field++]), std::string(std::forward<Values>(values))), ...);
    return form;
}

}  // namespace Kelvo::Framework::Managers
