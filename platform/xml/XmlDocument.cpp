#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace Platform::Xml {

namespace {

// Elements, attributes, texts (white space too: it may stand between two runs of an
// element's text) and CDATA, with references and line ends read as XML reads them; the
// declaration and a document type declaration are kept to be looked at.
constexpr unsigned PARSE = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol |
                           pugi::parse_ws_pcdata | pugi::parse_declaration | pugi::parse_doctype;

constexpr const char* NO_DOCTYPE = "a document type declaration is not allowed";

// Enough of a name from the document to tell it, however long it is.
std::string Shown(std::string_view name) {
    constexpr std::size_t MOST = 40;
    return name.size() <= MOST ? std::string(name) : std::string(name.substr(0, MOST)) + "...";
}

bool IsUtf8Name(std::string_view encoding) {
    return encoding.size() == 5 && std::equal(encoding.begin(), encoding.end(), "utf-8", [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Past the tag that starts at `at` (its "<"), quoted values skipped; npos when it does not end.
std::size_t PastTag(std::string_view text, std::size_t at) {
    for (char quote = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Line (every kind of line end counted once) and column (in characters) of `at`, from 1.
XmlError ErrorAt(std::string_view text, std::size_t at, std::string message) {
    const std::string_view before = text.substr(0, std::min(at, text.size()));
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool lineEnd = before[i] == '\n' || (before[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
        if (lineEnd) {
            ++line;
            lineStart = i + 1;
        }
    }
    int column = 1;
    for (std::size_t i = lineStart; i < before.size(); ++i)
        if ((static_cast<unsigned char>(before[i]) & 0xC0) != 0x80) ++column;
    return XmlError{std::move(message), line, column};
}

}  // namespace

XmlDocument::XmlDocument(std::string_view text)
    : _text(text), _copy(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(text.size(), 1))) {
    text.copy(_copy.get(), text.size());
    const pugi::xml_parse_result result =
        _tree.load_buffer_inplace(_copy.get(), text.size(), PARSE, pugi::encoding_utf8);
    // A document type or an encoding refused leaves no tree; the declaration is looked at and left out.
    for (pugi::xml_node node = _tree.first_child(), next; node; node = next) {
        next = node.next_sibling();
        if (node.type() == pugi::node_doctype) {
            Fail(_text.rfind('<', static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0))),
                 NO_DOCTYPE);
            _tree.reset();
            return;
        }
        if (node.type() != pugi::node_declaration) continue;
        if (const pugi::xml_attribute encoding = node.attribute("encoding");
            encoding && !IsUtf8Name(encoding.value())) {
            Fail(OffsetOf(encoding.value()), "only UTF-8 documents are read, not \"" + Shown(encoding.value()) + "\"");
            _tree.reset();
            return;
        }
        _tree.remove_child(node);
    }
    if (result.status == pugi::status_bad_doctype)
        Fail(static_cast<std::size_t>(result.offset), NO_DOCTYPE);
    else if (!result)
        Fail(static_cast<std::size_t>(result.offset), result.description());
}

std::optional<std::string_view> XmlDocument::ReadElementText(pugi::xml_node element) {
    if (element.type() != pugi::node_element ||
        (_error && static_cast<std::size_t>(element.offset_debug()) >= _errorAt))
        return std::nullopt;
    // Mostly one run: a view into the copy, joined with others only when there are more.
    std::string_view first;
    bool runs = false;
    std::optional<std::string> joined;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            const std::size_t start = static_cast<std::size_t>(child.offset_debug()) - 1;
            Fail(PastTag(_text, start),
                 "element <" + Shown(child.name()) + "> inside <" + Shown(element.name()) + ">, which holds text only");
            return std::nullopt;
        }
        const std::string_view run = child.value();
        if (!runs) {
            first = run;
            runs = true;
            continue;
        }
        if (!joined) joined.emplace(first);
        joined->append(run);
    }
    if (_error && !EndsBeforeError(element)) return std::nullopt;
    if (!joined) return first;
    return _joined.emplace_front(std::move(*joined));
}

bool XmlDocument::Holds(std::string_view text) const noexcept {
    const std::less<const char*> before;
    return !before(text.data(), _copy.get()) && !before(_copy.get() + _text.size(), text.data() + text.size());
}

void XmlDocument::Fail(std::size_t at, std::string message) {
    at = std::min(at, _text.size());
    if (at >= _errorAt) return;  // an earlier error stands
    _errorAt = at;
    _error = ErrorAt(_text, at, std::move(message));
}

// Of an element that holds text only: whether its end tag came before the error, for
// pugixml leaves an element the error cut short in the tree. Its content is text,
// comments, CDATA and instructions, so the first "</" outside them is its end tag.
bool XmlDocument::EndsBeforeError(pugi::xml_node element) const {
    const std::string_view text = _text;
    std::size_t at = PastTag(text, static_cast<std::size_t>(element.offset_debug()) - 1);
    if (at == std::string_view::npos) return false;
    if (text[at - 2] == '/') return at <= _errorAt;  // <e/>
    const std::string_view name = element.name();
    while ((at = text.find('<', at)) != std::string_view::npos && at < _errorAt) {
        const std::string_view rest = text.substr(at);
        const auto skip = [&](std::size_t open, std::string_view close) {
            const std::size_t end = text.find(close, at + open);
            return end == std::string_view::npos ? end : end + close.size();
        };
        if (rest.starts_with("<!--")) {
            at = skip(4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skip(9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skip(2, "?>");
        } else {
            if (!rest.starts_with("</") || rest.substr(2, name.size()) != name) return false;
            std::size_t close = at + 2 + name.size();
            while (close < text.size() && IsBlank(text[close])) ++close;
            return close < _errorAt && text[close] == '>';
        }
    }
    return false;
}

}  // namespace Platform::Xml
