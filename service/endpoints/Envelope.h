#pragma once

#include "platform/json/JsonFields.h"

#include <string>
#include <type_traits>

namespace Service {

// The message key the app looks up for a result code: "MSG_" and the code.
[[nodiscard]] inline std::string MessageKey(int code) { return "MSG_" + std::to_string(code); }

// A reply of nothing but the result: for requests that name no record to answer with.
struct ResultRecord {
    int s = 0;
    std::string m;

    PIM_JSON_FIELDS(ResultRecord, s, m)
};

// A reply record carrying `code` and its message key, every other field at its default.
template <class Record, class Code>
[[nodiscard]] Record Outcome(Code code) {
    Record record;
    record.s = static_cast<int>(code);
    record.m = MessageKey(record.s);
    return record;
}

}  // namespace Service
