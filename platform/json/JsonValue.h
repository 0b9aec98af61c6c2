#pragma once

#include "platform/json/ReadResult.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Json {

// A JSON text held as a tree, for documents whose shape no one record describes (scene
// files): members keep the order of the text, repeated ones included; numbers are doubles.
class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Object = std::vector<Member>;

    Value() = default;
    Value(std::nullptr_t) {}                                     // NOLINT: implicit, as the JSON it stands for
    Value(bool flag) : _data(flag) {}                            // NOLINT
    Value(double number) : _data(number) {}                      // NOLINT
    Value(float number) : _data(static_cast<double>(number)) {}  // NOLINT
    Value(int number) : _data(static_cast<double>(number)) {}    // NOLINT
    Value(std::string text) : _data(std::move(text)) {}          // NOLINT
    Value(const char* text) : _data(std::string(text)) {}        // NOLINT
    Value(Array items) : _data(std::move(items)) {}              // NOLINT
    Value(Object members) : _data(std::move(members)) {}         // NOLINT

    [[nodiscard]] Kind kind() const noexcept { return static_cast<Kind>(_data.index()); }
    [[nodiscard]] bool Is(Kind kind) const noexcept { return this->kind() == kind; }
    // Each of these throws std::bad_variant_access for a value of another kind.
    [[nodiscard]] bool AsBool() const { return std::get<bool>(_data); }
    [[nodiscard]] double AsNumber() const { return std::get<double>(_data); }
    [[nodiscard]] const std::string& AsString() const { return std::get<std::string>(_data); }
    [[nodiscard]] const Array& AsArray() const { return std::get<Array>(_data); }
    [[nodiscard]] const Object& AsObject() const { return std::get<Object>(_data); }
    // The last member of that name, as reading a record takes it; none for another kind.
    [[nodiscard]] const Value* Find(std::string_view name) const;

    [[nodiscard]] bool operator==(const Value& other) const = default;

    // How a message names the kind: "a number", "a list", ...
    [[nodiscard]] static std::string_view KindName(Kind kind) noexcept;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> _data;
};

// The tree of `text`, or the JsonError that says why it is none (the empty text is one).
[[nodiscard]] ReadResult<Value> ReadTree(std::string_view text);

}  // namespace Platform::Json
