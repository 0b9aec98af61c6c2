/*
 * Holds the bound values, the result and the current row of one prepared statement between
 * binding, stepping and reading.
 */
#pragma once

#include "service/db/Statement.h"

#include <optional>
#include <string>
#include <vector>

struct pg_result;

namespace Service {

class PostgresConnection;

// A statement the server prepared once for its connection, run with text values (blobs
// binary) and read as text.
class PostgresStatement final : public StatementBackend {
public:
    // `parameters` is the highest parameter number in the SQL and fixes the range that binding
    // accepts, from 1 up to it.
    PostgresStatement(PostgresConnection& connection, std::string name, int parameters);
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;
    ~PostgresStatement() override;

    void BindText(int index, std::string_view text) override;
    void BindInteger(int index, std::int64_t number) override;
    void BindNull(int index) override;
    void BindBlob(int index, std::string_view bytes) override;
    [[nodiscard]] bool Step() override;
    void Reset() override;
    [[nodiscard]] std::string Text(int column) const override;
    [[nodiscard]] std::int64_t Integer(int column) const override;
    [[nodiscard]] bool IsNull(int column) const override;

private:
    void Set(int index, std::optional<std::string> value, bool binary);

    // Has to outlive the statement, which runs on it.
    PostgresConnection& _connection;
    std::string _name;
    // Parameter N sits at N - 1; an empty optional is sent as NULL.
    std::vector<std::optional<std::string>> _values;
    std::vector<int> _binary;
    // Owned here; null until the statement has run and again after Reset.
    pg_result* _result = nullptr;
    int _row = -1;
};

}  // namespace Service
