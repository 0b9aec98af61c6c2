#pragma once

#include <string>
#include <string_view>

namespace Kelvo::Framework::Utils {

// The full name of T with its namespaces joined by dots ("Kelvo.Framework.Managers.PimApp"),
// the form the singleton messages name a type by.
template <class T>
[[nodiscard]] std::string TypeName() {
    std::string_view pretty = __PRETTY_FUNCTION__;  // "... [with T = Kelvo::...::PimApp; ...]"
    const auto start = pretty.find("T = ") + 4;
    const auto end = pretty.find_first_of(";]", start);
    std::string_view name = pretty.substr(start, end - start);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace Kelvo::Framework::Utils
