#include "service/db/Transaction.h"

namespace Service {

Transaction::Transaction(Connection& connection) : _connection(connection) {
    _connection.ExecuteScript("BEGIN IMMEDIATE;");
}

Transaction::~Transaction() {
    if (!_done) {
        try {
            _connection.ExecuteScript("ROLLBACK;");
        } catch (...) {
            // SQLite has already rolled back when a statement failed hard.
        }
    }
}

void Transaction::Commit() {
    _connection.ExecuteScript("COMMIT;");
    _done = true;
}

}  // namespace Service
