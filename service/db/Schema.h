#pragma once

#include "service/db/Connection.h"

namespace Service {

// Brings a database of any earlier layout (or an empty one) to the current layout,
// one numbered step at a time, inside the caller's transaction (Database::Write).
// PRAGMA user_version records the last step applied.
class Schema {
public:
    static constexpr int CURRENT_VERSION = 3;

    static void Migrate(Connection& connection);
    [[nodiscard]] static int Version(Connection& connection);
};

}  // namespace Service
