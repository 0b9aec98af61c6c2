#pragma once

#include "service/db/DatabaseError.h"

namespace Service {

// The server gave up a transaction for another's sake (a deadlock, a serialization
// failure): the same transaction run again may succeed.
class PostgresConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

}  // namespace Service
