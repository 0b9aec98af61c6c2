#pragma once

#include "records/Endpoints.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Service {

// The fields of an application/x-www-form-urlencoded body, in the order sent.
class FormFields {
public:
    // No request of ours has more; a body of thousands of tiny fields is refused
    // before it costs anything.
    static constexpr std::size_t MAX_FIELDS = 32;

    // Strict reading: every pair has a name and "=", escapes are "%" and two hex
    // digits, "+" is a space, and characters that the encoding always escapes (quotes,
    // braces, blanks, bytes outside printable ASCII...) do not appear raw. A name given
    // twice is refused too, since either value could be meant. No fields: empty body.
    // More than MAX_FIELDS fields are refused.
    [[nodiscard]] static std::optional<FormFields> Parse(std::string_view body);

    // The value of `name`, or nullptr when the form lacks it.
    [[nodiscard]] const std::string* Find(std::string_view name) const;
    // The values of `endpoint`'s fields, in its order; nullptr for each the form lacks.
    template <class Reply, std::size_t FieldCount>
    [[nodiscard]] std::array<const std::string*, FieldCount> Values(
        const Kelvo::Framework::Web::PostEndpoint<Reply, FieldCount>& endpoint) const {
        std::array<const std::string*, FieldCount> values{};
        for (std::size_t i = 0; i < FieldCount; ++i) values[i] = Find(endpoint.fields[i]);
        return values;
    }
    [[nodiscard]] std::size_t size() const noexcept { return _fields.size(); }

private:
    friend class FormBodyDecoder;

    std::vector<std::pair<std::string, std::string>> _fields;
};

}  // namespace Service
