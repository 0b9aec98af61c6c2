#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvo::Framework::Managers {

// The fields of a form, sent in the order they were added.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// The service's form encoding: `name=value` pairs joined by "&", names and values as
// UTF-8 bytes where a space is "%20" and every control byte, every byte above 0x7e and
// each of @&;:<>=?"'/\!#%+$,{}|^[]` is "%" and two lowercase hex digits.
class FormEncoder {
public:
    [[nodiscard]] static std::string Encode(const FormFields& fields);
    [[nodiscard]] static std::string Escape(std::string_view text);
};

}  // namespace Kelvo::Framework::Managers
