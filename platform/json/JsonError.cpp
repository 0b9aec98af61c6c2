/*
 * Builds the error path from the inside out: each level returns a new error with its own step put
 * in front.
 */
#include "platform/json/JsonError.h"

namespace Platform::Json {

namespace {

std::string Describe(const std::string& problem, const std::string& path) {
    return path.empty() ? problem : problem + " at " + path;
}

}  // namespace

JsonError::JsonError(const std::string& problem, std::string path)
    : std::runtime_error(Describe(problem, path)), _problem(problem), _path(std::move(path)) {}

JsonError JsonError::InMember(std::string_view member) const {
    std::string path(member);
    // A dot goes before a name but not before an index: "game_id" becomes "[2].game_id" in element
    // 2, then "game_sessions[2].game_id" in its member.
    if (!_path.empty() && _path.front() != '[') {
        path += '.';
    }
    return JsonError(_problem, path + _path);
}

JsonError JsonError::InElement(std::size_t index) const {
    std::string path = '[' + std::to_string(index) + ']';
    if (!_path.empty() && _path.front() != '[') {
        path += '.';
    }
    return JsonError(_problem, path + _path);
}

}  // namespace Platform::Json
