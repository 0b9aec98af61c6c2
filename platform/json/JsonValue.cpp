/*
 * Copies a parsed simdjson document into a tree of Value nodes that owns its strings, and looks
 * members up in such a tree. ReadTree hands the text to ParseDocument, and FromElement walks down
 * from the root, finishing the children of a list or object before it returns the node. A
 * JsonError thrown on the way becomes the failed ReadResult.
 */
#include "platform/json/JsonValue.h"

#include "platform/json/JsonDocument.h"

#include <simdjson.h>

namespace Platform::Json {

namespace {

// simdjson has checked the depth (at most 1024), so the recursion is bounded.
Value FromElement(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    // The type tested here is what permits value_unsafe() below, which skips simdjson's own error
    // check.
    switch (element.type()) {
        case element_type::NULL_VALUE: return {};
        case element_type::BOOL: return element.get_bool().value_unsafe();
        // Integers beyond 2^53 may lose their last digits: 9007199254740993 becomes
        // 9007199254740992.
        case element_type::INT64: return static_cast<double>(element.get_int64().value_unsafe());
        case element_type::UINT64: return static_cast<double>(element.get_uint64().value_unsafe());
        case element_type::DOUBLE: return element.get_double().value_unsafe();
        case element_type::STRING: return std::string(element.get_string().value_unsafe());
        case element_type::ARRAY: {
            const simdjson::dom::array array = element.get_array().value_unsafe();
            Value::Array items;
            // Only a capacity hint: simdjson caps this size at 16777215, while the loop copies the
            // whole array.
            items.reserve(array.size());
            for (const simdjson::dom::element item : array) items.push_back(FromElement(item));
            return items;
        }
        case element_type::OBJECT: {
            const simdjson::dom::object object = element.get_object().value_unsafe();
            Value::Object members;
            for (const simdjson::dom::key_value_pair member : object)
                members.emplace_back(std::string(member.key), FromElement(member.value));
            return members;
        }
    }
    return {};
}

}  // namespace

const Value* Value::Find(std::string_view name) const {
    const auto* members = std::get_if<Object>(&_data);
    if (members == nullptr) return nullptr;
    // From the back, so {"a": 1, "a": 2} gives 2. The pointer leads into this tree and must not be
    // used after the tree changes or goes away.
    for (auto it = members->rbegin(); it != members->rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

std::string_view Value::KindName(Kind kind) noexcept {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "true or false";
        case Kind::Number: return "a number";
        case Kind::String: return "a text";
        case Kind::Array: return "a list";
        case Kind::Object: return "an object";
    }
    return "a value";
}

ReadResult<Value> ReadTree(std::string_view text) {
    if (text.empty()) return JsonError("empty text");
    try {
        return FromElement(ParseDocument(text));
    } catch (const JsonError& error) {
        // Other exceptions, such as std::bad_alloc, still reach the caller.
        return error;
    }
}

}  // namespace Platform::Json
