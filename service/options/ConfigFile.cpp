/*
 * Reads the settings file, parses its JSON into a ConfigFile and checks the token's form before
 * handing it out, with each failure thrown under the file's path.
 */
#include "service/options/ConfigFile.h"

#include "platform/json/Json.h"
#include "platform/storage/FileReader.h"

#include <algorithm>
#include <stdexcept>

namespace Service {

ConfigFile ConfigFile::Read(const std::filesystem::path& file) {
    const auto text = Platform::FileReader::ReadAll(file);
    if (!text) throw std::runtime_error("cannot read settings file " + file.string());
    const auto config = Platform::Json::TryRead<ConfigFile>(text.bytes);
    if (!config) throw std::runtime_error("settings file " + file.string() + ": " + config.error().what());
    // The length is tested as well as the digits, so an empty token fails too; a single upper-case
    // "A" is enough to refuse it.
    const bool hex = config->token.size() == 40 && std::all_of(config->token.begin(), config->token.end(), [](char c) {
                         return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    if (!hex) {
        throw std::runtime_error("settings file " + file.string() + ": \"token\" must be 40 lowercase hex digits");
    }
    return *config;
}

}  // namespace Service
