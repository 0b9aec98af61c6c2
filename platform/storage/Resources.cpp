/*
 * Finds and reads files under one root folder from names that carry no extension. Public lookups
 * check the name with `IsSafeName` before they touch the disk, then either try a list of
 * extensions in order or scan the folder. `LoadBytes`, `ReadText` and `LoadText` share the private
 * `Read`, while `Resolve` and `ResolveAnyKind` return a path without opening the file.
 */
#include "platform/storage/Resources.h"

#include "platform/storage/FileReader.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

#ifndef PIM_DEFAULT_RESOURCE_DIR
#define PIM_DEFAULT_RESOURCE_DIR "resources"
#endif

namespace Platform {

namespace {

// Refuses an empty name, a leading slash, a backslash anywhere and a ".." segment. Segments are
// compared whole, so "a/../b" is refused and "a..b" passes.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    for (std::size_t start = 0; start <= name.size();) {
        // Without a further slash `find` gives npos, which `min` turns into the end of the name.
        // The next start is then size + 1, which ends the loop.
        const auto slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

// `stat` follows links, so a link to a regular file counts, and a directory named "x.txt" does
// not.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The order matters: without a first extension, "a.txt" wins over "a.xml".
const std::initializer_list<std::string_view> TEXT_EXTENSIONS{".txt", ".xml", ".json", ".bytes", ".html", ".csv"};

}  // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
    // A variable that is set but empty counts as unset. The built-in default "resources" is
    // relative, so it depends on the working directory.
    if (const char* dir = std::getenv("PIMAPP_RESOURCES"); dir != nullptr && *dir != '\0') return dir;
    return PIM_DEFAULT_RESOURCE_DIR;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name,
                                                        std::initializer_list<std::string_view> extensions) const {
    // Must come before the join: `/` with an absolute right side would drop the root.
    if (!IsSafeName(name)) return std::nullopt;
    std::string candidate = (_root / std::string(name)).string();
    const auto stem = candidate.size();
    for (auto ext : extensions) {
        // Cuts the previous extension off again, so "a.txt" becomes "a" before ".xml" is added.
        // The extensions bring their own dot.
        candidate.resize(stem);
        candidate += ext;
        if (IsRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

FileRead Resources::Read(std::string_view name, std::initializer_list<std::string_view> extensions,
                         std::string_view firstExtension) const {
    if (!IsSafeName(name))
        return {FileRead::Outcome::Missing, {}, "the resource name " + std::string(name) + " is refused"};
    std::string candidate = _root.native();
    candidate.append("/").append(name);
    const auto stem = candidate.size();
    // Each extension is opened straight away: a missing one costs its open, a found one
    // no stat besides the read's own.
    const auto open = [&](std::string_view ext) {
        candidate.resize(stem);
        candidate += ext;
        return FileReader::ReadRegularFile(candidate);
    };
    // A first extension outside the list is ignored, so a caller cannot widen the kinds allowed.
    const bool known = std::find(extensions.begin(), extensions.end(), firstExtension) != extensions.end();
    if (known)
        if (auto read = open(firstExtension); read.outcome != FileRead::Outcome::Missing) return read;
    FileRead read{FileRead::Outcome::Missing, {}, "no resource " + std::string(name)};
    for (auto ext : extensions) {
        if (known && ext == firstExtension) continue;
        read = open(ext);
        // A file that exists but fails to read also ends the search. Going on could return another
        // kind and hide the error.
        if (read.outcome != FileRead::Outcome::Missing) break;
    }
    return read;
}

std::optional<std::string> Resources::LoadBytes(std::string_view name,
                                                std::initializer_list<std::string_view> extensions) const {
    // The error text is dropped here; `ReadText` keeps it for text resources.
    auto read = Read(name, extensions);
    if (!read) return std::nullopt;
    return std::move(read.bytes);
}

FileRead Resources::ReadText(std::string_view name, std::string_view firstExtension) const {
    return Read(name, TEXT_EXTENSIONS, firstExtension);
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string_view firstExtension) const {
    auto read = ReadText(name, firstExtension);
    if (!read) return std::nullopt;
    return std::move(read.bytes);
}

// A folder that is refused or cannot be opened gives an empty set. Since names are kept without
// extension, "a.txt" and "a.xml" give a single "a".
std::set<std::string, std::less<>> Resources::TextNamesIn(std::string_view folder) const {
    std::set<std::string, std::less<>> names;
    if (!IsSafeName(folder)) return names;
    const std::string path = (_root / std::string(folder)).string();
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        // The last dot splits the name, so "a.b.txt" is listed as "a.b".
        const auto dot = file.rfind('.');
        if (dot == std::string_view::npos || dot == 0) continue;  // no extension (".txt" alone is a stem)
        if (std::find(TEXT_EXTENSIONS.begin(), TEXT_EXTENSIONS.end(), file.substr(dot)) == TEXT_EXTENSIONS.end())
            continue;
        // Links and file systems that do not tell the kind are asked.
        const bool regular = entry->d_type == DT_REG || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                                                         IsRegularFile(path + "/" + std::string(file)));
        // `file` points into the directory entry, which the next `readdir` may overwrite;
        // `emplace` stores a copy.
        if (regular) names.emplace(file.substr(0, dot));
    }
    ::closedir(dir);
    return names;
}

std::optional<std::filesystem::path> Resources::ResolveAnyKind(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    const auto wanted = _root / std::string(name);
    std::optional<std::filesystem::path> found;
    std::error_code ec;
    // A missing parent folder sets `ec`, so the loop does not run and the result is none.
    for (std::filesystem::directory_iterator it(wanted.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const auto& file = it->path();
        std::error_code kind;
        if (file.stem() != wanted.filename() || !it->is_regular_file(kind)) continue;
        // Directory order is unspecified, so the smallest file name is kept: "x.jpg" wins over
        // "x.png" whichever is listed first.
        if (!found || file.filename() < found->filename()) found = file;
    }
    return found;
}

}  // namespace Platform
