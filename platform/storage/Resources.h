#pragma once

#include "platform/storage/FileReader.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Platform {

// The app's read-only resource folder. Resources are named by a path without extension
// ("Languages/KelvoLocalizationSettings"); a name that would leave the folder is refused.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // $PIMAPP_RESOURCES, else the folder the build was configured with.
    [[nodiscard]] static std::filesystem::path DefaultRoot();

    [[nodiscard]] const std::filesystem::path& root() const noexcept { return _root; }
    // The file of a resource with the first extension that exists.
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(
        std::string_view name, std::initializer_list<std::string_view> extensions) const;
    // A text resource: .txt, .xml, .json, .bytes, .html or .csv; `firstExtension` as below.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view name,
                                                      std::string_view firstExtension = {}) const;
    // The same, telling a missing resource (no such text file) from one that failed to
    // read. `firstExtension` (".xml"), the kind expected, is tried first: a file of that
    // kind costs no look for the others, and wins when there are several.
    [[nodiscard]] FileRead ReadText(std::string_view name, std::string_view firstExtension = {}) const;
    // The names (without extension) of the text resources directly in `folder`, from one
    // listing of it: cheaper than asking for many names one by one.
    [[nodiscard]] std::set<std::string, std::less<>> TextNamesIn(std::string_view folder) const;
    // The file of a resource of any kind: whatever its extension (the first by file name
    // when there are several).
    [[nodiscard]] std::optional<std::filesystem::path> ResolveAnyKind(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> LoadBytes(std::string_view name,
                                                       std::initializer_list<std::string_view> extensions) const;

private:
    [[nodiscard]] FileRead Read(std::string_view name, std::initializer_list<std::string_view> extensions,
                                std::string_view firstExtension = {}) const;

    std::filesystem::path _root;
};

}  // namespace Platform
