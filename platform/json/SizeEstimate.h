#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/JsonTypes.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

namespace Platform::Json {

// Length of the JSON of `value` if no character needed an escape, numbers taken at
// their widest: enough to write most records into one allocation, touched once.
template <class T>
std::size_t EstimateSize(const T& value);

template <Record T, std::size_t... I>
std::size_t EstimateRecordSize(const T& record, std::index_sequence<I...>) {
    constexpr auto fields = T::JsonFields();
    return 1 + ((std::get<I>(fields).separatedKey.size() + EstimateSize(record.*std::get<I>(fields).member)) + ...);
}

template <class T>
std::size_t EstimateSize(const T& value) {
    if constexpr (Record<T>) {
        return EstimateRecordSize(value, std::make_index_sequence<std::tuple_size_v<decltype(T::JsonFields())>>());
    } else if constexpr (Optional<T>) {
        return value ? EstimateSize(*value) : 4;
    } else if constexpr (Vector<T>) {
        std::size_t size = 2 + value.size();
        for (const auto& item : value) {
            size += EstimateSize(item);
        }
        return size;
    } else if constexpr (StringMap<T>) {
        std::size_t size = 2 + value.size();
        for (const auto& [key, item] : value) {
            size += key.size() + 3 + EstimateSize(item);
        }
        return size;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.size() + 2;
    } else if constexpr (std::is_same_v<T, bool>) {
        return 5;
    } else if constexpr (Integer<T>) {
        return sizeof(T) <= 4 ? 11 : 20;
    } else {
        return 24;  // the longest double, "-1.7976931348623157e+308"
    }
}

}  // namespace Platform::Json
