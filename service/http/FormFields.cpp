/*
 * Decodes a whole form body by feeding it to one decoder as a single piece, and looks values up by
 * linear search.
 */
#include "service/http/FormFields.h"

#include "service/http/FormBodyDecoder.h"

namespace Service {

std::optional<FormFields> FormFields::Parse(std::string_view body) {
    FormBodyDecoder decoder;
    decoder.Feed(body);
    return decoder.Finish();
}

const std::string* FormFields::Find(std::string_view name) const {
    for (const auto& [key, value] : _fields) {
        if (key == name) return &value;
    }
    return nullptr;
}

}  // namespace Service
