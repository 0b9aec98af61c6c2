#pragma once

#include "service/db/Connection.h"

namespace Service {

// BEGIN IMMEDIATE on construction; ROLLBACK unless Commit ran, so an exception
// halfway through a change leaves nothing of it behind.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Connection& _connection;
    bool _done = false;
};

}  // namespace Service
