/*
 * Joins file, pointer, problem and context into the what() text and also keeps the four apart for
 * handlers.
 */
#include "platform/prefab/PrefabError.h"

namespace Platform::Prefab {

namespace {

std::string Describe(const std::string& file, const std::string& pointer, const std::string& problem,
                     const std::string& context) {
    return file + (pointer.empty() ? "" : ": " + pointer) + ": " + problem + context;
}

}  // namespace

// The base is initialised before the members, so Describe reads the strings before they are moved
// from.
PrefabError::PrefabError(std::string file, std::string pointer, std::string problem, std::string context)
    : std::runtime_error(Describe(file, pointer, problem, context)),
      _file(std::move(file)),
      _pointer(std::move(pointer)),
      _problem(std::move(problem)),
      _context(std::move(context)) {}

}  // namespace Platform::Prefab
