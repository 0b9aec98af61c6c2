#include "service/http/FormBodyDecoder.h"

namespace Service {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What may stand unescaped in a form body: letters, digits and the marks that no
// form encoder is obliged to escape.
bool MayStandRaw(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~*()!',;:@/?$").find(c) != std::string_view::npos;
}

}  // namespace

bool FormBodyDecoder::Feed(std::string_view piece) {
    for (const char c : piece) {
        if (_failed) break;
        _failed = !Take(c);
    }
    return !_failed;
}

void FormBodyDecoder::Put(char c) {
    (_inValue ? _value : _name).push_back(c);
    ++_decodedBytes;
}

bool FormBodyDecoder::Take(char c) {
    _started = true;
    if (_hexDigits > 0) {
        const int digit = HexValue(c);
        if (digit < 0) return false;
        _hexValue = _hexValue * 16 + digit;
        if (++_hexDigits == 3) {
            Put(static_cast<char>(_hexValue));
            _hexDigits = 0;
        }
        return true;
    }
    if (c == '&') return _inValue && EndPair();
    if (c == '=' && !_inValue) {
        _inValue = true;
        return !_name.empty();
    }
    if (c == '%') {
        _hexDigits = 1;
        _hexValue = 0;
    } else if (c == '+') {
        Put(' ');
    } else if (MayStandRaw(c)) {
        Put(c);
    } else {
        return false;
    }
    return true;
}

bool FormBodyDecoder::EndPair() {
    // A name given twice is refused, since either value could be meant.
    if (_form._fields.size() == FormFields::MAX_FIELDS || _form.Find(_name)) return false;
    _form._fields.emplace_back(std::move(_name), std::move(_value));
    _name.clear();
    _value.clear();
    _inValue = false;
    return true;
}

std::optional<FormFields> FormBodyDecoder::Finish() {
    if (_failed || _hexDigits > 0) return std::nullopt;
    // A body that ends in "&" leaves an empty pair, which has no name.
    if (_started && !(_inValue && EndPair())) return std::nullopt;
    _started = false;
    return std::move(_form);
}

}  // namespace Service
