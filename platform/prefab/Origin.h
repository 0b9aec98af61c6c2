#pragma once

#include "platform/prefab/PrefabError.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::Prefab {

// Where a piece of a scene file was written, so that a message can point at it: the file,
// the JSON pointer in it and, inside a part, which use of the part it was expanded for.
struct Origin {
    std::shared_ptr<const std::string> file;
    std::string pointer;
    std::shared_ptr<const std::string> context;

    // The member `name` or the element `index` of the value here.
    [[nodiscard]] Origin At(std::string_view name) const;
    [[nodiscard]] Origin At(std::size_t index) const;
    // "resources/panels/LoginPanel.json: /objects/0", with the parts it lies in.
    [[nodiscard]] std::string Describe() const;
    [[nodiscard]] PrefabError Error(std::string problem) const;
};

}  // namespace Platform::Prefab
