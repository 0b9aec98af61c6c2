#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Json {

// Text that does not read as the requested value. `path()` names the member where
// reading stopped ("game_sessions[2].game_id"), empty for the document as a whole.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& problem, std::string path = {});

    [[nodiscard]] const std::string& problem() const noexcept { return _problem; }
    [[nodiscard]] const std::string& path() const noexcept { return _path; }

    // The same error, one level further out: seen from the record holding `member`
    // or from the array holding element `index`.
    [[nodiscard]] JsonError InMember(std::string_view member) const;
    [[nodiscard]] JsonError InElement(std::size_t index) const;

private:
    std::string _problem;
    std::string _path;
};

}  // namespace Platform::Json
