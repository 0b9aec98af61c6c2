/*
 * Lets a struct describe its JSON members at compile time. PIM_JSON_FIELDS gives the struct a
 * static JsonFields() that returns a tuple of Field entries, and the Record concept recognises a
 * type by that function. The helper macros count the names, pick the list macro for that count and
 * expand it into one MakeField call per name.
 */
#pragma once

#include <string_view>
#include <tuple>

namespace Platform::Json {

// One member of a record: its JSON name, the text the writer puts before its value
// (`,"name":`, without the comma for the first member), and where it lives in the record.
template <class Owner, class Member>
struct Field {
    std::string_view name;
    // Joined from string literals by the preprocessor, so the key needs no assembly when a record
    // is written.
    std::string_view separatedKey;
    // A pointer to member holds no object; it is combined with a record to reach the value.
    Member Owner::*member;
};

// Exists so that Owner and Member are deduced from the member pointer and the macro need not spell
// out the member's type.
template <class Owner, class Member>
constexpr Field<Owner, Member> MakeField(std::string_view name, std::string_view separatedKey,
                                         Member Owner::*member) noexcept {
    return {name, separatedKey, member};
}

// A record is a type that lists its fields with PIM_JSON_FIELDS.
template <class T>
concept Record = requires {
    T::JsonFields();
};

}  // namespace Platform::Json

// Placed inside a struct: names its fields (up to 24), in the order they are written.
// PIM_JSON_FIELDS(PlayerData, id, username) reads and writes {"id":...,"username":...}.
#define PIM_JSON_FIELDS(Type, ...) \
    static constexpr auto JsonFields() noexcept { return std::tuple{PIM_JSON_FIELD_LIST(Type, __VA_ARGS__)}; }

// For `id` this gives the name "id" and the key `,"id":`. The leading `::` makes the macro work
// inside any namespace.
#define PIM_JSON_FIELD(Type, name) ::Platform::Json::MakeField(#name, ",\"" #name "\":", &Type::name)
#define PIM_JSON_FIELD_LIST(Type, ...) PIM_JSON_CONCAT(PIM_JSON_FIELDS_, PIM_JSON_COUNT(__VA_ARGS__))(Type, __VA_ARGS__)
// The names push the falling numbers to the right, so the number that lands on `count` is how many
// names there are. With three names, 24 lands on _4, 4 on _24 and 3 on `count`. The final 0 leaves
// something for the `...` when there is a single name.
#define PIM_JSON_COUNT(...)                                                                                           \
    PIM_JSON_COUNT_PICK(__VA_ARGS__, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, \
                        2, 1, 0)
#define PIM_JSON_COUNT_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                            _21, _22, _23, _24, count, ...)                                                            \
    count
// The extra step is needed because operands of ## are not expanded: pasting directly would join
// the text PIM_JSON_COUNT instead of its result.
#define PIM_JSON_CONCAT(a, b) PIM_JSON_CONCAT_INNER(a, b)
#define PIM_JSON_CONCAT_INNER(a, b) a##b
// Ends the chain, without a trailing comma.
#define PIM_JSON_FIELDS_1(Type, a) PIM_JSON_FIELD(Type, a)
// Each macro emits the first name and passes the rest to the next smaller one, which keeps the
// given order. Raising the limit takes a new macro here, a higher first number in PIM_JSON_COUNT
// and another parameter in PIM_JSON_COUNT_PICK.
#define PIM_JSON_FIELDS_2(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_1(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_3(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_2(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_4(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_3(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_5(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_4(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_6(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_5(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_7(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_6(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_8(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_7(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_9(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_8(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_10(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_9(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_11(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_10(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_12(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_11(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_13(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_12(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_14(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_13(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_15(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_14(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_16(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_15(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_17(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_16(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_18(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_17(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_19(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_18(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_20(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_19(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_21(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_20(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_22(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_21(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_23(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_22(Type, __VA_ARGS__)
#define PIM_JSON_FIELDS_24(Type, a, ...) PIM_JSON_FIELD(Type, a), PIM_JSON_FIELDS_23(Type, __VA_ARGS__)
