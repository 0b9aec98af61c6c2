#include "platform/prefab/Origin.h"

namespace Platform::Prefab {

Origin Origin::At(std::string_view name) const {
    // Built in place: a scene's load makes one for every member it reads.
    Origin at{file, {}, context};
    at.pointer.reserve(pointer.size() + 1 + name.size());
    at.pointer += pointer;
    at.pointer += '/';
    // A JSON pointer writes '~' as "~0" and '/' as "~1".
    for (char c : name) {
        if (c == '~') {
            at.pointer += "~0";
        } else if (c == '/') {
            at.pointer += "~1";
        } else {
            at.pointer += c;
        }
    }
    return at;
}

Origin Origin::At(std::size_t index) const { return {file, pointer + "/" + std::to_string(index), context}; }

std::string Origin::Describe() const {
    return (file ? *file : std::string()) + (pointer.empty() ? "" : ": " + pointer) + (context ? *context : "");
}

PrefabError Origin::Error(std::string problem) const {
    return {file ? *file : std::string(), pointer, std::move(problem), context ? *context : std::string()};
}

}  // namespace Platform::Prefab
