#pragma once

#include "platform/json/JsonError.h"

#include <utility>
#include <variant>

namespace Platform::Json {

// What TryRead gives: the value read, or the JsonError that says why there is none.
template <class T>
class [[nodiscard]] ReadResult {
public:
    ReadResult(T value) : _outcome(std::in_place_index<0>, std::move(value)) {}
    ReadResult(JsonError error) : _outcome(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] explicit operator bool() const noexcept { return _outcome.index() == 0; }
    [[nodiscard]] T& operator*() & { return std::get<0>(_outcome); }
    [[nodiscard]] const T& operator*() const& { return std::get<0>(_outcome); }
    [[nodiscard]] T&& operator*() && { return std::get<0>(std::move(_outcome)); }
    [[nodiscard]] T* operator->() { return &std::get<0>(_outcome); }
    [[nodiscard]] const T* operator->() const { return &std::get<0>(_outcome); }
    // Only when reading failed.
    [[nodiscard]] const JsonError& error() const { return std::get<1>(_outcome); }

private:
    std::variant<T, JsonError> _outcome;
};

}  // namespace Platform::Json
