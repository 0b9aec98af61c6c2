/*
 * Turns a list of headers into NUL-terminated lines in one string, plus a linked list of pointers
 * into it. The constructor validates first, then sizes, writes and finally links, because the
 * pointers hold only while neither the string nor the list reallocates.
 */
#include "platform/http/HeaderLines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace Platform::Http {

namespace {

// RFC 9110 token characters.
constexpr std::array<bool, 256> TOKEN_CHARS = [] {
    std::array<bool, 256> chars{};
    for (int c = '0'; c <= '9'; ++c) chars[static_cast<std::size_t>(c)] = true;
    // Each letter also marks its upper-case form, 32 below it in ASCII.
    for (int c = 'a'; c <= 'z'; ++c)
        chars[static_cast<std::size_t>(c)] = chars[static_cast<std::size_t>(c - 32)] = true;
    for (const char c : std::string_view("!#$%&'*+-.^_`|~")) chars[static_cast<unsigned char>(c)] = true;
    return chars;
}();

// Refuses CR and LF, which would start another header line, and NUL, which would end the line
// early when the list is built. The constructor lets the exception through, so no object exists
// with a bad header.
void CheckHeader(const Header& header) {
    const bool nameOk = !header.name.empty() && std::all_of(header.name.begin(), header.name.end(), [](char c) {
        return TOKEN_CHARS[static_cast<unsigned char>(c)];
    });
    const bool valueOk = std::none_of(header.value.begin(), header.value.end(),
                                      [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    if (!nameOk || !valueOk)
        throw std::invalid_argument("HTTP header '" + header.name + "' is not a single header line");
}

// Header names are ASCII tokens: no locale to consult.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool Has(const std::vector<Header>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const Header& h) { return SameName(h.name, name); });
}

}  // namespace

HeaderLines::HeaderLines(std::vector<Header> headers) : _headers(std::move(headers)) {
    for (const auto& header : _headers) CheckHeader(header);
    // The lines in one text and the list in one block, both taken after the text is whole.
    std::size_t length = 32;  // the three removals
    // The 3 covers the colon, the space and the closing NUL.
    for (const auto& h : _headers) length += h.name.size() + h.value.size() + 3;
    _text.reserve(length);
    std::size_t lines = 0;
    for (const auto& h : _headers) {
        _text.append(h.name).append(": ").append(h.value).push_back('\0');
        ++lines;
    }
    for (const std::string_view name : {"Accept", "Expect", "Content-Type"}) {
        // A header the caller gave, in whatever case, wins over the bare "Name:" line. Each of the
        // three names therefore has at least one line, and the list is never empty.
        if (Has(_headers, name)) continue;
        _text.append(name).append(":").push_back('\0');
        ++lines;
    }
    // Brought to its full length before any address is taken, as the entries point at one another.
    _list.resize(lines);
    char* line = _text.data();
    for (std::size_t i = 0; i < lines; ++i) {
        _list[i] = {line, i + 1 < lines ? &_list[i + 1] : nullptr};
        // Steps over the NUL to the next line. This finds exactly `lines` lines because no checked
        // name or value contains a NUL.
        line += std::strlen(line) + 1;
    }
}

}  // namespace Platform::Http
