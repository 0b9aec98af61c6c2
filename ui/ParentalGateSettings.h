#pragma once

#include "platform/json/JsonFields.h"

namespace Platform {
class Log;
class Resources;
}  // namespace Platform

namespace Kelvo::Framework::UI {

// Whether the parental gate asks before every way out of the app: the resource
// "config/parental_gate" (resources/config/parental_gate.json). Off is for development
// and tests only.
struct ParentalGateSettings {
    static constexpr const char* RESOURCE = "config/parental_gate";

    bool enabled = true;

    PIM_JSON_FIELDS(ParentalGateSettings, enabled)

    // The file's settings. A missing file leaves the gate on; so does one that does not
    // read, with an error line, since a broken file must not let a child out.
    [[nodiscard]] static ParentalGateSettings Load(const Platform::Resources& resources, Platform::Log& log);
};

}  // namespace Kelvo::Framework::UI
