#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Prefab {

// A scene file that is not built: the file ("resources/panels/LoginPanel.json"), where in
// it (a JSON pointer such as "/objects/0/children/2"; empty for the file as a whole), what
// is wrong, and the parts it was expanded for when it lies in one.
class PrefabError : public std::runtime_error {
public:
    PrefabError(std::string file, std::string pointer, std::string problem, std::string context = {});

    [[nodiscard]] const std::string& file() const noexcept { return _file; }
    [[nodiscard]] const std::string& pointer() const noexcept { return _pointer; }
    [[nodiscard]] const std::string& problem() const noexcept { return _problem; }
    // " (in part 'Caption' at resources/panels/LoginPanel.json: /objects/0/children/1)", or empty.
    [[nodiscard]] const std::string& context() const noexcept { return _context; }

private:
    std::string _file;
    std::string _pointer;
    std::string _problem;
    std::string _context;
};

}  // namespace Platform::Prefab
