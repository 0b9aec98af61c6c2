#include "platform/json/JsonDocument.h"

#include "platform/json/JsonError.h"

#include <string>

namespace Platform::Json {

simdjson::dom::element ParseDocument(std::string_view text) {
    // One parser per thread keeps its buffers warm between documents.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const auto error = parser.parse(text.data(), text.size()).get(root)) {
        throw JsonError(std::string("not JSON: ") + simdjson::error_message(error));
    }
    return root;
}

}  // namespace Platform::Json
