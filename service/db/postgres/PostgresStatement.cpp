/*
 * Runs one server-side prepared statement and reads its rows. Binding only stores values; the
 * first Step sends them and keeps the whole result, and later Steps move through that result on
 * the client. Values therefore have to be bound before the first Step, and bound anew after Reset,
 * which drops both the result and the values.
 */
#include "service/db/postgres/PostgresStatement.h"

#include "service/db/DatabaseError.h"
#include "service/db/postgres/PostgresConnection.h"

#include <libpq-fe.h>

#include <charconv>

namespace Service {

namespace {

constexpr Oid BYTEA = 17;

}  // namespace

PostgresStatement::PostgresStatement(PostgresConnection& connection, std::string name, int parameters)
    : _connection(connection),
      _name(std::move(name)),
      _values(static_cast<std::size_t>(parameters)),
      _binary(static_cast<std::size_t>(parameters), 0) {}

PostgresStatement::~PostgresStatement() { PQclear(_result); }

void PostgresStatement::Set(int index, std::optional<std::string> value, bool binary) {
    if (index < 1 || static_cast<std::size_t>(index) > _values.size()) {
        throw DatabaseError("no parameter " + std::to_string(index));
    }
    _values[static_cast<std::size_t>(index - 1)] = std::move(value);
    // These are libpq's format codes, passed on as they stand: 1 for binary, 0 for text.
    _binary[static_cast<std::size_t>(index - 1)] = binary ? 1 : 0;
}

void PostgresStatement::BindText(int index, std::string_view text) { Set(index, std::string(text), false); }

void PostgresStatement::BindInteger(int index, std::int64_t number) { Set(index, std::to_string(number), false); }

void PostgresStatement::BindNull(int index) { Set(index, std::nullopt, false); }

void PostgresStatement::BindBlob(int index, std::string_view bytes) { Set(index, std::string(bytes), true); }

bool PostgresStatement::Step() {
    if (!_result) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const auto& value : _values) {
            // The pointers reach into _values, which must not change until the call below returns;
            // a null pointer sends NULL.
            values.push_back(value ? value->data() : nullptr);
            lengths.push_back(value ? static_cast<int>(value->size()) : 0);
        }
        // When Checked throws, _result stays null and a later Step sends the statement again. The
        // last argument, 0, asks for the results as text.
        _result =
            _connection.Checked(PQexecPrepared(_connection.native(), _name.c_str(), static_cast<int>(values.size()),
                                               values.data(), lengths.data(), _binary.data(), 0));
        _row = -1;
    }
    // With two rows _row goes from -1 to 0 and 1, both true, then to 2, which is false; a result
    // without rows is false at once.
    return ++_row < PQntuples(_result);
}

void PostgresStatement::Reset() {
    PQclear(_result);
    _result = nullptr;
    for (auto& value : _values) value.reset();
    std::fill(_binary.begin(), _binary.end(), 0);
}

std::string PostgresStatement::Text(int column) const {
    if (IsNull(column)) return {};
    const char* text = PQgetvalue(_result, _row, column);
    // A bytea column arrives in an escaped text form that has to be decoded: `\x6869` becomes the
    // two bytes `hi`.
    if (PQftype(_result, column) != BYTEA) return {text, static_cast<std::size_t>(PQgetlength(_result, _row, column))};
    std::size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    if (!bytes) throw DatabaseError("out of memory");
    std::string out(reinterpret_cast<const char*>(bytes), size);
    PQfreemem(bytes);
    return out;
}

std::int64_t PostgresStatement::Integer(int column) const {
    if (IsNull(column)) return 0;
    const std::string_view text(PQgetvalue(_result, _row, column),
                                static_cast<std::size_t>(PQgetlength(_result, _row, column)));
    // The server writes booleans as t and f.
    if (text == "t") return 1;
    if (text == "f") return 0;
    std::int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

bool PostgresStatement::IsNull(int column) const { return PQgetisnull(_result, _row, column) != 0; }

}  // namespace Service
