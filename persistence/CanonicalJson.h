#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/JsonTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace Kelvo::Framework::Managers::CanonicalJson {

// Walks a text checking that it is exactly what Platform::Json::Write writes for some
// value of a type, so that the text can be kept as it is instead of read and written
// again. Whatever passes reads back to a value that writes these very bytes; anything
// else (spaces, other escapes, members missing or moved) fails, and the caller reads
// the text the ordinary way. UTF-8 is the caller's to check, once for the whole text.
struct Cursor {
    const char* at;
    const char* end;
    // UTF-16 code units fewer than bytes in the strings stepped over, counted on the way
    // (continuation bytes less four-byte leads; right for valid UTF-8): outside strings a
    // canonical text is ASCII, so a stretch of valid text takes 2 * (bytes - this) as UTF-16.
    std::int64_t fewerUtf16Units = 0;

    // Steps over `expected` when the text goes on with it.
    bool Skip(std::string_view expected) noexcept {
        if (static_cast<std::size_t>(end - at) < expected.size() ||
            std::memcmp(at, expected.data(), expected.size()) != 0)
            return false;
        at += expected.size();
        return true;
    }
};

bool String(Cursor& cursor) noexcept;
bool Integer(Cursor& cursor, std::int64_t min, std::uint64_t max) noexcept;

template <class F>
struct MemberOf;
template <class Owner, class Member>
struct MemberOf<Platform::Json::Field<Owner, Member>> {
    using type = Member;
};

template <class T>
bool Value(Cursor& cursor) noexcept;

template <Platform::Json::Record T, std::size_t... I>
bool RecordValue(Cursor& cursor, std::index_sequence<I...>) noexcept {
    constexpr auto fields = T::JsonFields();
    return cursor.Skip("{") &&
           ((cursor.Skip(std::get<I>(fields).separatedKey.substr(I == 0 ? 1 : 0)) &&
             Value<typename MemberOf<std::remove_cvref_t<decltype(std::get<I>(fields))>>::type>(cursor)) &&
            ...) &&
           cursor.Skip("}");
}

template <class T>
bool Value(Cursor& cursor) noexcept {
    if constexpr (Platform::Json::Record<T>) {
        constexpr std::size_t count = std::tuple_size_v<decltype(T::JsonFields())>;
        return RecordValue<T>(cursor, std::make_index_sequence<count>());
    } else if constexpr (Platform::Json::Optional<T>) {
        return cursor.Skip("null") || Value<typename T::value_type>(cursor);
    } else if constexpr (Platform::Json::Vector<T>) {
        if (!cursor.Skip("[")) return false;
        if (cursor.Skip("]")) return true;
        do {
            if (!Value<typename T::value_type>(cursor)) return false;
        } while (cursor.Skip(","));
        return cursor.Skip("]");
    } else if constexpr (std::is_same_v<T, std::string>) {
        return String(cursor);
    } else if constexpr (Platform::Json::Integer<T>) {
        return Integer(cursor, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    } else {
        static_assert(sizeof(T) == 0, "no canonical check for this type");
    }
}

}  // namespace Kelvo::Framework::Managers::CanonicalJson
