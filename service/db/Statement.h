#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Service {

// What a store implements for one prepared statement.
class StatementBackend {
public:
    virtual ~StatementBackend() = default;
    virtual void BindText(int index, std::string_view text) = 0;
    virtual void BindInteger(int index, std::int64_t number) = 0;
    virtual void BindNull(int index) = 0;
    virtual void BindBlob(int index, std::string_view bytes) = 0;
    [[nodiscard]] virtual bool Step() = 0;
    virtual void Reset() = 0;
    [[nodiscard]] virtual std::string Text(int column) const = 0;
    [[nodiscard]] virtual std::int64_t Integer(int column) const = 0;
    [[nodiscard]] virtual bool IsNull(int column) const = 0;
};

// One prepared statement. Values only ever enter SQL through Bind, so no input can
// change what a statement does. Parameters are numbered from 1 and written `?1`, columns
// from 0; every store reads the same SQL.
class Statement {
public:
    explicit Statement(std::unique_ptr<StatementBackend> backend) : _backend(std::move(backend)) {}

    Statement& Bind(int index, std::string_view text) { return (_backend->BindText(index, text), *this); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, std::int64_t number) { return (_backend->BindInteger(index, number), *this); }
    Statement& Bind(int index, int number) { return Bind(index, static_cast<std::int64_t>(number)); }
    Statement& Bind(int index, const std::optional<std::string>& text) {
        return text ? Bind(index, std::string_view(*text)) : BindNull(index);
    }
    Statement& BindNull(int index) { return (_backend->BindNull(index), *this); }
    Statement& BindBlob(int index, std::string_view bytes) { return (_backend->BindBlob(index, bytes), *this); }

    // True while a row is there to read; false once the statement is done.
    [[nodiscard]] bool Step() { return _backend->Step(); }
    // For statements that return no row.
    void Run() {
        while (Step()) {
        }
    }
    // Ready to run again with new values.
    void Reset() { _backend->Reset(); }

    // A blob reads back byte for byte as text.
    [[nodiscard]] std::string Text(int column) const { return _backend->Text(column); }
    [[nodiscard]] std::optional<std::string> OptionalText(int column) const {
        if (IsNull(column)) return std::nullopt;
        return Text(column);
    }
    // A truth value reads as 1 or 0.
    [[nodiscard]] std::int64_t Integer(int column) const { return _backend->Integer(column); }
    [[nodiscard]] bool IsNull(int column) const { return _backend->IsNull(column); }

private:
    std::unique_ptr<StatementBackend> _backend;
};

}  // namespace Service
