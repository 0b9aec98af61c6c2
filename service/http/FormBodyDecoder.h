#pragma once

#include "service/http/FormFields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Service {

// Reads an application/x-www-form-urlencoded body piece by piece as it arrives, holding
// only the decoded fields, with the rules of FormFields::Parse. A piece that breaks
// them fails the whole body at once, so the rest need not be kept.
class FormBodyDecoder {
public:
    // False once the body is known not to be a form.
    bool Feed(std::string_view piece);
    // The fields, or none when the body is not a form.
    [[nodiscard]] std::optional<FormFields> Finish();
    // Bytes of the names and values decoded so far.
    [[nodiscard]] std::size_t decodedBytes() const { return _decodedBytes; }

private:
    bool Take(char c);
    void Put(char c);
    bool EndPair();

    FormFields _form;
    std::string _name;
    std::string _value;
    bool _inValue = false;
    bool _started = false;
    bool _failed = false;
    int _hexDigits = 0;
    int _hexValue = 0;
    std::size_t _decodedBytes = 0;
};

}  // namespace Service
