#include "platform/prefab/Origin.h"

namespace Platform::Prefab {

Origin Origin::At(std::string_view name) const {
    // A JSON pointer writes '~' as "~0" and '/' as "~1".
    std::string step;
    for (char c : name) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return {file, pointer + "/" + step, context};
}

Origin Origin::At(std::size_t index) const { return {file, pointer + "/" + std::to_string(index), context}; }

std::string Origin::Describe() const {
    return (file ? *file : std::string()) + (pointer.empty() ? "" : ": " + pointer) + (context ? *context : "");
}

PrefabError Origin::Error(std::string problem) const {
    return {file ? *file : std::string(), pointer, std::move(problem), context ? *context : std::string()};
}

}  // namespace Platform::Prefab
