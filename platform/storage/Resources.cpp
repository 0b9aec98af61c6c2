#include "platform/storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef PIM_DEFAULT_RESOURCE_DIR
#define PIM_DEFAULT_RESOURCE_DIR "resources"
#endif

namespace Platform {

namespace {

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

const std::initializer_list<std::string_view> TEXT_EXTENSIONS{".txt", ".xml", ".json", ".bytes", ".html", ".csv"};

}  // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
    if (const char* dir = std::getenv("PIMAPP_RESOURCES"); dir != nullptr && *dir != '\0') return dir;
    return PIM_DEFAULT_RESOURCE_DIR;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name,
                                                        std::initializer_list<std::string_view> extensions) const {
    if (!IsSafeName(name)) return std::nullopt;
    for (auto ext : extensions) {
        auto candidate = _root / (std::string(name) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadBytes(std::string_view name,
                                                std::initializer_list<std::string_view> extensions) const {
    auto file = Resolve(name, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::optional<std::string> Resources::LoadText(std::string_view name) const { return LoadBytes(name, TEXT_EXTENSIONS); }

std::set<std::string, std::less<>> Resources::TextNamesIn(std::string_view folder) const {
    std::set<std::string, std::less<>> names;
    if (!IsSafeName(folder)) return names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_root / std::string(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto extension = it->path().extension().string();
        std::error_code kind;
        if (std::find(TEXT_EXTENSIONS.begin(), TEXT_EXTENSIONS.end(), extension) == TEXT_EXTENSIONS.end() ||
            !it->is_regular_file(kind))
            continue;
        names.insert(it->path().stem().string());
    }
    return names;
}

std::optional<std::filesystem::path> Resources::ResolveAnyKind(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    const auto wanted = _root / std::string(name);
    std::optional<std::filesystem::path> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(wanted.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const auto& file = it->path();
        std::error_code kind;
        if (file.stem() != wanted.filename() || !it->is_regular_file(kind)) continue;
        if (!found || file.filename() < found->filename()) found = file;
    }
    return found;
}

}  // namespace Platform
