#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Service {

// One prepared statement. Values only ever enter SQL through Bind, so no input can
// change what a statement does. Parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, std::int64_t number);
    Statement& Bind(int index, int number) { return Bind(index, static_cast<std::int64_t>(number)); }
    Statement& Bind(int index, const std::optional<std::string>& text);
    Statement& BindNull(int index);
    Statement& BindBlob(int index, std::string_view bytes);

    // True while a row is there to read; false once the statement is done.
    [[nodiscard]] bool Step();
    // For statements that return no row.
    void Run();
    // Ready to run again with new values.
    void Reset();

    [[nodiscard]] std::string Text(int column) const;
    [[nodiscard]] std::optional<std::string> OptionalText(int column) const;
    [[nodiscard]] std::int64_t Integer(int column) const;
    [[nodiscard]] bool IsNull(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace Service
