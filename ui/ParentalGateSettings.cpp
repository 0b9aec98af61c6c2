/*
 * Reads the gate's switch from a JSON resource and falls back to the default, switched on, when
 * that gives no settings.
 */
#include "ui/ParentalGateSettings.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace Kelvo::Framework::UI {

ParentalGateSettings ParentalGateSettings::Load(const Platform::Resources& resources, Platform::Log& log) {
    const auto text = resources.LoadText(RESOURCE, ".json");
    // A missing file is no error and leaves no log line.
    if (!text) return {};
    auto read = Platform::Json::TryRead<ParentalGateSettings>(*text);
    if (read) return *read;
    log.Error(std::string("Parental gate settings ") + RESOURCE + " don't read (" + read.error().what() +
              "); the gate stays on");
    return {};
}

}  // namespace Kelvo::Framework::UI
