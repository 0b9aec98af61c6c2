#pragma once

#include <functional>
#include <map>
#include <string>

namespace Kelvo::Framework::Localization {

// One sheet of one language: key to text.
using LanguageSheet = std::map<std::string, std::string, std::less<>>;

}  // namespace Kelvo::Framework::Localization
