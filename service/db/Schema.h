#pragma once

#include "service/db/Connection.h"

namespace Service {

// Brings a database of any earlier layout (or an empty one) to the current layout,
// one numbered step at a time, inside the caller's transaction (Database::Write), on
// either store: one list of steps, each in the words of both where they differ. The
// store records the last step applied (Connection::SchemaVersion).
class Schema {
public:
    static constexpr int CURRENT_VERSION = 3;

    static void Migrate(Connection& connection);
    [[nodiscard]] static int Version(Connection& connection);
};

}  // namespace Service
