/*
 * Reads an XML document node by node, checking its form on the way. Each Read starts at _at,
 * chooses a reader by the first characters and leaves _at past the node; _phase separates prolog,
 * content and epilog, and _open holds the names of the open elements. Text is only checked and
 * recorded as a span at first, and decoded when asked for. Names and plain values are views into
 * the document, which must outlive them; decoded ones are copied into the reader's memory. The
 * first failure is stored and ends reading for good.
 */
#include "platform/xml/XmlPullReader.h"

#include "platform/xml/XmlCharacters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace Platform::Xml {

namespace {

using XmlCharacters::IsBlank;

// What a byte of character data asks of the text scan.
enum class TextByte : std::uint8_t { Plain, Blank, Markup, Control, Wide };

// Classifies a byte by one lookup. ReadText compares kinds by their order, so Plain and Blank must
// stay first. The later loops overwrite the first one's answers: a line feed is Control until it
// is made Blank.
constexpr std::array<TextByte, 256> TEXT_BYTES = [] {
    std::array<TextByte, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[c] = c >= 0x80 ? TextByte::Wide : c < 0x20 ? TextByte::Control : TextByte::Plain;
    for (const char c : {' ', '\t', '\n'}) kinds[static_cast<unsigned char>(c)] = TextByte::Blank;
    // A carriage return is white space too, but it must be turned into a line feed, so text
    // holding it can't be used as written. "]" is here because it may begin "]]>".
    for (const char c : {'<', '&', ']', '\r'}) kinds[static_cast<unsigned char>(c)] = TextByte::Markup;
    return kinds;
}();

// Bytes of an attribute value that are themselves, quotes aside.
constexpr std::array<bool, 256> PLAIN_VALUE_BYTES = [] {
    std::array<bool, 256> plain{};
    // Other bytes stay false: those from 0x80 on need a UTF-8 check, and those below 0x20 are
    // either refused or read as spaces.
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '<' && c != '&';
    return plain;
}();

// Answers for characters after the first: a digit is true here, though it can't start a name.
constexpr std::array<bool, 128> ASCII_NAME_CHARS = [] {
    std::array<bool, 128> chars{};
    for (char32_t c = 0; c < 128; ++c) chars[c] = XmlCharacters::IsNameChar(c);
    return chars;
}();

// Eight bytes at once, each on its own (no carry crosses bytes): a mask of the high bits of
// the bytes that are `c`, or below 0x20.
constexpr std::uint64_t ONES = 0x0101010101010101;
constexpr std::uint64_t HIGHS = 0x8080808080808080;
constexpr std::uint64_t LOWS = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t BytesEqual(std::uint64_t x, char c) {
    // The XOR makes a matching byte 0. Adding 0x7F to the low seven bits then gives 0x7F, with the
    // high bit clear; a difference of 1 gives 0x80, with it set. The OR with y covers bytes whose
    // high bit differs, so after the inversion only matches are marked.
    const std::uint64_t y = x ^ (ONES * static_cast<unsigned char>(c));
    return ~(((y & LOWS) + LOWS) | y) & HIGHS;
}
// 0x1F + 0x60 is 0x7F, leaving the high bit clear, while 0x20 + 0x60 is 0x80 and sets it. The OR
// with x leaves out bytes from 0x80 on.
constexpr std::uint64_t BytesBelowSpace(std::uint64_t x) { return ~(((x & LOWS) + ONES * 0x60) | x) & HIGHS; }

std::uint64_t EightAt(std::string_view text, std::size_t at) {
    std::uint64_t x = 0;
    // Copying allows any alignment. The caller must have checked that eight bytes are left.
    std::memcpy(&x, text.data() + at, sizeof x);
    return x;
}

// Which of the eight bytes comes first in the text among those `mask` marks; 8 for none.
int FirstMarked(std::uint64_t mask) {
    if (mask == 0) return 8;
    // The first byte of the text is the lowest of a little-endian word and the highest of a
    // big-endian one. Little-endian, a mark on the third byte is bit 23, and 23 / 8 gives 2.
    return (std::endian::native == std::endian::little ? std::countr_zero(mask) : std::countl_zero(mask)) / 8;
}

// Past the character data that is its bytes and no markup, eight bytes at a step; `blank`
// stays true only while they are white space. The byte-by-byte scan does the rest.
std::size_t SkipPlainBytes(std::string_view text, std::size_t at, bool& blank) {
    while (text.size() - at >= 8) {
        const std::uint64_t x = EightAt(text, at);
        const std::uint64_t blanks = BytesEqual(x, ' ') | BytesEqual(x, '\t') | BytesEqual(x, '\n');
        // A carriage return is below 0x20 and not among the blanks, so it stops the skip without a
        // test of its own.
        const std::uint64_t special =
            (x & HIGHS) | (BytesBelowSpace(x) & ~blanks) | BytesEqual(x, '<') | BytesEqual(x, '&') | BytesEqual(x, ']');
        const int plain = FirstMarked(special);
        // The run stays blank only if no other byte comes before the stop. With four spaces and
        // then "<", both positions are 4 and it holds; with an "a" at 2, 2 < 4 clears it.
        blank = blank && FirstMarked(~blanks & HIGHS) >= plain;
        at += static_cast<std::size_t>(plain);
        if (plain < 8) break;
    }
    return at;
}

// The same for an attribute value in `quote`s, where white space too is read byte by byte.
std::size_t SkipPlainValueBytes(std::string_view text, std::size_t at, char quote) {
    while (text.size() - at >= 8) {
        const std::uint64_t x = EightAt(text, at);
        const int plain = FirstMarked((x & HIGHS) | BytesBelowSpace(x) | BytesEqual(x, '<') | BytesEqual(x, '&') |
                                      BytesEqual(x, quote));
        at += static_cast<std::size_t>(plain);
        if (plain < 8) break;
    }
    return at;
}

std::string NotAllowed(char32_t code) {
    char text[64];
    std::snprintf(text, sizeof text, "character U+%04X is not allowed in XML", static_cast<unsigned>(code));
    return text;
}

// Enough of a name from the document to tell it, however long it is.
std::string Shown(std::string_view name) {
    constexpr std::size_t MOST = 40;
    return name.size() <= MOST ? std::string(name) : std::string(name.substr(0, MOST)) + "...";
}

// `lower` must already be in lower case. Only ASCII letters of `text` are folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// The -1 for a character that is no digit of the base ends the digit loop in ScanReference.
int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character a predefined entity stands for, 0 for any other name.
char PredefinedEntity(std::string_view name) {
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "amp") return '&';
    if (name == "apos") return '\'';
    if (name == "quot") return '"';
    return 0;
}

// The later of two attributes of one name, none when every name differs.
const std::string_view* FindDuplicate(std::span<const std::string_view> names) {
    constexpr std::size_t FEW = 16;  // below this, comparing each pair is cheaper than sorting
    if (names.size() <= FEW) {
        for (std::size_t i = 1; i < names.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (names[i] == names[j]) return &names[i];
        return nullptr;
    }
    std::vector<const std::string_view*> sorted;
    sorted.reserve(names.size());
    for (const auto& name : names) sorted.push_back(&name);
    // Pointers are sorted, not the names, so that the result still points into `names`. Equal
    // names are ordered by address, which is their order in the span, so the second of a pair is
    // the later attribute.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return *a < *b || (*a == *b && a < b); });
    // With several repeated names this finds the first in sorted order, while the pairwise search
    // above finds the first to repeat in the element.
    const auto twin =
        std::adjacent_find(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return *a == *b; });
    return twin == sorted.end() ? nullptr : *(twin + 1);
}

// Line ends as XML reads them: CR LF and a lone CR are each one line feed.
void AppendLines(std::string_view text, std::pmr::string& out) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t cr = text.find('\r', at);
        out.append(text.substr(at, cr == std::string_view::npos ? std::string_view::npos : cr - at));
        if (cr == std::string_view::npos) return;
        out.push_back('\n');
        // In "a\r\nb" the return at 1 is followed by a line feed, so both are skipped and one line
        // feed is written.
        at = cr + (cr + 1 < text.size() && text[cr + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace

XmlPullReader::XmlPullReader(std::string_view document) : _document(document) {
    constexpr std::size_t USUAL = 8;  // elements open, attributes of one element: grown only past that
    _open.reserve(USUAL);
    _attributeNames.reserve(USUAL);
    if (StartsWith(0, "\xEF\xBB\xBF")) _at = 3;  // the byte order mark of UTF-8
    // The white space tells a declaration from an instruction whose target only begins with "xml",
    // such as <?xml-stylesheet. A failure here is stored, and the first Read answers false.
    if (StartsWith(_at, "<?xml") && _at + 5 < _document.size() && IsBlank(_document[_at + 5])) ReadDeclaration();
}

bool XmlPullReader::Read() {
    if (_error) return false;
    // The cached text belongs to the previous node; left in place, text() would give it again for
    // the next one.
    _decodedText.reset();
    // Outside the root element white space is skipped and gives no node; inside it is reported as
    // text.
    if (_phase != Phase::Content && !SkipMisc()) return false;
    if (_at >= _document.size()) return ReadEnd();
    if (_document[_at] != '<') return ReadText();
    if (_at + 1 >= _document.size()) return Fail(_document.size(), "the document ends inside markup");
    switch (_document[_at + 1]) {
        case '/': return ReadEndTag();
        case '?': return ReadInstruction();
        case '!': return ReadMarkupDeclaration();
        default: return ReadStartTag();
    }
}

// _name keeps its last value through text and comments, so the node type decides whether it
// counts.
std::string_view XmlPullReader::name() const noexcept {
    return _type == XmlNodeType::Element || _type == XmlNodeType::EndElement ? _name : std::string_view();
}

std::optional<std::string_view> XmlPullReader::FirstAttributeValue() const {
    if (_type != XmlNodeType::Element) return std::nullopt;
    return _attribute;
}

// Decodes at the first call for a node and answers the kept copy afterwards. A plain run needs no
// copy at all.
std::string_view XmlPullReader::text() {
    if (_type != XmlNodeType::Text && _type != XmlNodeType::Whitespace) return {};
    if (_textPlain) return View(_text);
    if (!_decodedText) {
        _scratch.clear();
        AppendText(_text, _scratch);
        _decodedText = Keep(_scratch);
    }
    return *_decodedText;
}

// Reads on from a start tag to its end tag and gives the text between, leaving the reader on the
// end tag. One plain run is answered as a view; a second run, or one that needs decoding, moves
// the work to _elementText. Gives none when not on an element, at a child element or after an
// error.
std::optional<std::string_view> XmlPullReader::ReadElementText() {
    if (_type != XmlNodeType::Element) return std::nullopt;
    // An empty element has no end tag to read, so the reader stays where it is.
    if (_empty) return std::string_view();
    // Held for the error message, since a child's start tag replaces _name.
    const std::string_view element = _name;
    // Most elements hold one run of text as written: a view into the document.
    std::optional<std::string_view> asWritten;
    bool decoding = false;
    // Mostly a run of text comes first: read at once, not through Read()'s choice of node.
    _decodedText.reset();
    // At the end of the document ReadText gives an empty run, and the following Read then reports
    // the element left open.
    bool read = StartsWith(_at, "<") ? Read() : ReadText();
    for (; read; read = Read()) {
        switch (_type) {
            case XmlNodeType::EndElement:
                if (decoding) return Keep(_elementText);
                return asWritten.value_or(std::string_view());
            case XmlNodeType::Text:
            case XmlNodeType::Whitespace:
                if (!decoding && !asWritten && _textPlain) {
                    asWritten = View(_text);
                    break;
                }
                // Carries over what was seen so far: in "a", a comment, then "b", the view of "a"
                // is copied here and "b" is appended to it.
                if (!decoding) _elementText.assign(asWritten.value_or(std::string_view()));
                decoding = true;
                AppendText(_text, _elementText);
                break;
            case XmlNodeType::Element:
                FailAtNode("element <" + Shown(_name) + "> inside <" + Shown(element) + ">, which holds text only");
                return std::nullopt;
            default: break;  // comments and processing instructions are not text
        }
    }
    return std::nullopt;  // Read ended in an error: the document cannot end inside an element
}

bool XmlPullReader::ReadDeclaration() {
    std::size_t at = _at + 5;
    Span version;
    Span encoding;
    Span standalone;
    // The calls fix the order version, encoding, standalone. `at` moves only past those that are
    // present, so one out of order is left over and fails the "?>" check.
    if (!ReadPseudoAttribute(at, "version", true, version)) return false;
    const std::string_view number = View(version);
    if (number.size() < 3 || !number.starts_with("1.") ||
        !std::all_of(number.begin() + 2, number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Fail(version.begin, "the XML version must be 1.0 (or 1.x)");
    if (!ReadPseudoAttribute(at, "encoding", false, encoding)) return false;
    // A value that was found ends after its opening quote, so its end can't be 0; 0 means that
    // none was given.
    if (encoding.end != 0 && !EqualsIgnoringCase(View(encoding), "utf-8"))
        return Fail(encoding.begin, "only UTF-8 documents are read, not \"" + Shown(View(encoding)) + "\"");
    if (!ReadPseudoAttribute(at, "standalone", false, standalone)) return false;
    if (standalone.end != 0 && View(standalone) != "yes" && View(standalone) != "no")
        return Fail(standalone.begin, "standalone must be \"yes\" or \"no\"");
    at = SkipBlanks(at);
    if (!StartsWith(at, "?>")) return Fail(at, "the XML declaration must end in \"?>\"");
    _at = at + 2;
    return true;
}

// Reads one name="value" and moves `at` past it. When an optional one is absent it answers true
// with `at` and `value` unchanged, so the next name is tried from the same place.
bool XmlPullReader::ReadPseudoAttribute(std::size_t& at, std::string_view name, bool required, Span& value) {
    const std::size_t begin = SkipBlanks(at);
    // If no blank was skipped, the name isn't separated from what precedes it and doesn't count.
    if (begin == at || !StartsWith(begin, name)) {
        if (required) return Fail(begin, "the XML declaration must give its " + std::string(name));
        return true;
    }
    std::size_t next = SkipBlanks(begin + name.size());
    if (!StartsWith(next, "=")) return Fail(next, "\"=\" is expected after " + std::string(name));
    next = SkipBlanks(next + 1);
    if (next >= _document.size() || (_document[next] != '"' && _document[next] != '\''))
        return Fail(next, "a quoted value is expected for " + std::string(name));
    const std::size_t close = _document.find(_document[next], next + 1);
    if (close == std::string_view::npos) return Fail(_document.size(), "the document ends inside the XML declaration");
    value = {next + 1, close};
    at = close + 1;
    return true;
}

bool XmlPullReader::SkipMisc() {
    _at = SkipBlanks(_at);
    if (_at < _document.size() && _document[_at] != '<')
        return Fail(_at, _phase == Phase::Prolog ? "text before the root element" : "text after the root element");
    return true;
}

// Only in the epilog is this a proper end. It then answers false without an error, which is how a
// complete document differs from a failed one.
bool XmlPullReader::ReadEnd() {
    if (_phase == Phase::Content)
        return Fail(_document.size(), "the document ends inside <" + Shown(_open.back()) + ">");
    if (_phase == Phase::Prolog) return Fail(_document.size(), "the document has no root element");
    _type = XmlNodeType::None;
    return false;
}

// Checks the whole tag before the element is opened: _open, _phase, _type and _at change only once
// no error is left to find.
bool XmlPullReader::ReadStartTag() {
    if (_phase == Phase::Epilog) return Fail(_at, "a document has one root element only");
    const std::size_t nameBegin = _at + 1;
    std::size_t at = 0;
    if (!ScanName(nameBegin, at)) return Fail(nameBegin, "an element name is expected after \"<\"");
    _name = _document.substr(nameBegin, at - nameBegin);
    // Emptied for each tag, or the previous element's first attribute would be reported for one
    // without any.
    _attribute.reset();
    _attributeNames.clear();
    for (;;) {
        const std::size_t next = SkipBlanks(at);
        if (next >= _document.size())
            return Fail(_document.size(), "the document ends inside the start tag of <" + Shown(_name) + ">");
        if (_document[next] == '>') {
            _empty = false;
            at = next + 1;
            break;
        }
        if (_document[next] == '/') {
            if (!StartsWith(next, "/>")) return Fail(next + 1, "\">\" is expected after \"/\"");
            _empty = true;
            at = next + 2;
            break;
        }
        // Nothing was skipped after the last token, as in a="1"b="2".
        if (next == at) return Fail(at, "white space is expected before an attribute");
        at = next;
        if (!ReadAttribute(at)) return false;
    }
    // The names are views into the document, so the distance between the pointers is the position
    // of the repeated name.
    if (const std::string_view* twin = FindDuplicate(_attributeNames))
        return Fail(static_cast<std::size_t>(twin->data() - _document.data()),
                    "the attribute " + Shown(*twin) + " is given twice");
    // Checked before the push and for empty elements too, so _open holds at most MAX_DEPTH names.
    if (_open.size() >= MAX_DEPTH) return Fail(_at, "elements nest deeper than " + std::to_string(MAX_DEPTH));
    if (!_empty) _open.push_back(_name);
    // An empty root element isn't pushed, so reading goes straight to the epilog. After an empty
    // child its parent is still open and reading stays in the content.
    _phase = _open.empty() ? Phase::Epilog : Phase::Content;
    _type = XmlNodeType::Element;
    _nodeEnd = _at = at;
    return true;
}

// Takes `at` on the name and leaves it past the closing quote.
bool XmlPullReader::ReadAttribute(std::size_t& at) {
    const std::size_t nameBegin = at;
    std::size_t nameEnd = 0;
    if (!ScanName(nameBegin, nameEnd)) return Fail(nameBegin, "an attribute name is expected");
    const std::string_view name = _document.substr(nameBegin, nameEnd - nameBegin);
    at = SkipBlanks(nameEnd);
    if (!StartsWith(at, "=")) return Fail(at, "\"=\" is expected after the attribute " + Shown(name));
    at = SkipBlanks(at + 1);
    Span value;
    bool plain = true;
    if (!ScanAttributeValue(at, value, plain)) return false;
    // Only the first attribute's value is kept. The others are checked all the same, and their
    // names are gathered for the duplicate search.
    if (_attributeNames.empty()) {
        if (plain) {
            _attribute = View(value);
        } else {
            _scratch.clear();
            AppendAttributeValue(value, _scratch);
            // _scratch is reused by later decoding, so the value needs a copy of its own.
            _attribute = Keep(_scratch);
        }
    }
    _attributeNames.push_back(name);
    at = value.end + 1;
    return true;
}

bool XmlPullReader::ReadEndTag() {
    if (_phase != Phase::Content) return Fail(_at, "an end tag without its start tag");
    const std::size_t nameBegin = _at + 2;
    // In the content phase at least one element is open, so there is a name to take.
    const std::string_view open = _open.back();
    // Mostly the name is the open element's, which is known to be a name: it only must not go on.
    std::size_t nameEnd = nameBegin + open.size();
    // With "a" open, </ab> begins with the right name but goes on, so it is no match and is
    // scanned in full for the message.
    const bool matches = StartsWith(nameBegin, open) && !NameGoesOn(nameEnd);
    if (!matches && !ScanName(nameBegin, nameEnd)) return Fail(nameBegin, "an element name is expected after \"</\"");
    const std::string_view name = _document.substr(nameBegin, nameEnd - nameBegin);
    const std::size_t close = SkipBlanks(nameEnd);
    if (!StartsWith(close, ">")) return Fail(close, "\">\" is expected to end the end tag </" + Shown(name) + ">");
    if (!matches) {
        // The open name is a view of its start tag, so its address leads back to the line where
        // the element began.
        const int line = ErrorAt(static_cast<std::size_t>(open.data() - _document.data()), {}).line;
        return Fail(_at, "Opening and ending tag mismatch: " + Shown(open) + " line " + std::to_string(line) + " and " +
                             Shown(name));
    }
    _open.pop_back();
    // Closing the root element ends the content; after that only comments, instructions and white
    // space may follow.
    if (_open.empty()) _phase = Phase::Epilog;
    _name = name;
    _type = XmlNodeType::EndElement;
    _nodeEnd = _at = close + 1;
    return true;
}

bool XmlPullReader::ReadMarkupDeclaration() {
    if (StartsWith(_at, "<!--")) return ReadComment();
    if (StartsWith(_at, "<![CDATA[")) {
        if (_phase != Phase::Content) return Fail(_at, "a CDATA section outside the root element");
        // A CDATA section is character data, so ReadText takes it and joins it with the text that
        // follows.
        return ReadText();
    }
    if (StartsWith(_at, "<!DOCTYPE")) return Fail(_at, "a document type declaration is not allowed here");
    return Fail(_at, "markup \"<!\" other than a comment or a CDATA section");
}

bool XmlPullReader::ReadComment() {
    const std::size_t begin = _at + 4;
    const std::size_t dashes = _document.find("--", begin);
    if (dashes == std::string_view::npos) return Fail(_document.size(), "the document ends inside a comment");
    // The first "--" must be the end, so a comment closing in "--->" is refused: its first two
    // dashes are followed by a third.
    if (!StartsWith(dashes + 2, ">")) return Fail(dashes, "\"--\" is not allowed inside a comment");
    if (!ScanChars(begin, dashes)) return false;
    _type = XmlNodeType::Comment;
    _nodeEnd = _at = dashes + 3;
    return true;
}

bool XmlPullReader::ReadInstruction() {
    const std::size_t nameBegin = _at + 2;
    std::size_t nameEnd = 0;
    if (!ScanName(nameBegin, nameEnd)) return Fail(nameBegin, "a processing instruction needs a target name");
    const std::string_view target = _document.substr(nameBegin, nameEnd - nameBegin);
    // The target is refused in whatever case it is written; the case only chooses the message.
    if (EqualsIgnoringCase(target, "xml"))
        return Fail(_at, target == "xml" ? "the XML declaration stands only at the start of the document"
                                         : "the target name " + std::string(target) + " is reserved");
    std::size_t close = nameEnd;
    // A target may be followed by "?>" at once. Otherwise white space must separate it from the
    // instruction's content.
    if (!StartsWith(nameEnd, "?>")) {
        if (nameEnd >= _document.size() || !IsBlank(_document[nameEnd]))
            return Fail(nameEnd, "white space is expected after the target of a processing instruction");
        close = _document.find("?>", nameEnd);
        if (close == std::string_view::npos)
            return Fail(_document.size(), "the document ends inside a processing instruction");
        if (!ScanChars(nameEnd, close)) return false;
    }
    _type = XmlNodeType::ProcessingInstruction;
    _nodeEnd = _at = close + 2;
    return true;
}

// Scans one run of character data, including references and CDATA sections, up to other markup or
// the end. It decodes nothing into a buffer but records the span and two facts: `plain`, that its
// bytes can be used as written, and `blank`, that it reads as white space only.
bool XmlPullReader::ReadText() {
    const std::string_view document = _document;
    std::size_t at = _at;
    bool blank = true;
    bool plain = true;
    while (at < document.size()) {
        // Passes whole groups of eight first; the loop below then takes the bytes left over and
        // finds the kind of the one that stopped it.
        at = SkipPlainBytes(document, at, blank);
        // The common bytes, without a branch on which of the two they are.
        TextByte kind = TextByte::Plain;
        for (; at < document.size(); ++at) {
            kind = TEXT_BYTES[static_cast<unsigned char>(document[at])];
            if (kind > TextByte::Blank) break;
            blank = blank && kind == TextByte::Blank;
        }
        if (at >= document.size()) break;
        const char c = document[at];
        switch (kind) {
            case TextByte::Plain:
            case TextByte::Blank: continue;
            case TextByte::Control: return Fail(at, NotAllowed(static_cast<unsigned char>(c)));
            case TextByte::Wide:
                // Moves `at` past the character. The run stays plain, as valid UTF-8 is used as
                // written.
                if (!ScanWideChar(at)) return false;
                blank = false;
                continue;
            // Leaves only the switch; the four markup bytes are told apart below.
            case TextByte::Markup: break;
        }
        if (c == '\r') {
            // It must be read as a line feed, so the bytes no longer equal the text. It is still
            // white space, so `blank` is left alone.
            plain = false;
            ++at;
        } else if (c == ']') {
            // A single "]" is ordinary text; only the full "]]>" is refused.
            if (StartsWith(at, "]]>")) return Fail(at, "\"]]>\" is not allowed in text");
            blank = false;
            ++at;
        } else if (c == '&') {
            std::size_t end = 0;
            char32_t code = 0;
            if (!ScanReference(at, end, code)) return false;
            // The character meant is judged, not its spelling: &#32; keeps the run blank, &#65;
            // doesn't.
            blank = blank && IsBlank(code);
            plain = false;
            at = end;
        } else if (StartsWith(at, "<![CDATA[")) {
            const std::size_t begin = at + 9;
            const std::size_t close = document.find("]]>", begin);
            if (close == std::string_view::npos)
                return Fail(document.size(), "the document ends inside a CDATA section");
            // Inside the section "<" and "&" are ordinary, so only the characters themselves are
            // checked.
            if (!ScanChars(begin, close)) return false;
            blank = blank && std::all_of(document.begin() + static_cast<std::ptrdiff_t>(begin),
                                         document.begin() + static_cast<std::ptrdiff_t>(close),
                                         [](char b) { return IsBlank(b); });
            // The section's delimiters are no part of the text, so even an ordinary one needs
            // decoding.
            plain = false;
            at = close + 3;
        } else {
            break;  // other markup ends the run
        }
    }
    // Must come before _at moves, as _at still marks where the run began.
    _text = {_at, at};
    _textPlain = plain;
    _type = blank ? XmlNodeType::Whitespace : XmlNodeType::Text;
    _nodeEnd = _at = at;
    return true;
}

// Finds the end of the name at `at`. On failure it leaves `end` alone and stores no error, so each
// caller words its own.
bool XmlPullReader::ScanName(std::size_t at, std::size_t& end) {
    const std::string_view document = _document;
    if (at >= document.size()) return false;
    const auto lead = static_cast<unsigned char>(document[at]);
    if (lead < 0x80) {
        if (!XmlCharacters::IsNameStartChar(lead)) return false;
        ++at;
    } else {
        const auto decoded = XmlCharacters::DecodeUtf8(document, at);
        if (decoded.length == 0 || !XmlCharacters::IsNameStartChar(decoded.code)) return false;
        at += decoded.length;
    }
    while (at < document.size()) {
        const auto c = static_cast<unsigned char>(document[at]);
        if (c < 0x80) {
            if (!ASCII_NAME_CHARS[c]) break;
            ++at;
            continue;
        }
        const auto decoded = XmlCharacters::DecodeUtf8(document, at);
        // Invalid UTF-8 merely ends the name here; the caller then fails on what follows it.
        if (decoded.length == 0 || !XmlCharacters::IsNameChar(decoded.code)) break;
        at += decoded.length;
    }
    end = at;
    return true;
}

// Makes the same test as one step of ScanName's loop, so the shortcut in ReadEndTag agrees with a
// full scan.
bool XmlPullReader::NameGoesOn(std::size_t at) const noexcept {
    if (at >= _document.size()) return false;
    const auto c = static_cast<unsigned char>(_document[at]);
    if (c < 0x80) return ASCII_NAME_CHARS[c];
    const auto decoded = XmlCharacters::DecodeUtf8(_document, at);
    return decoded.length != 0 && XmlCharacters::IsNameChar(decoded.code);
}

// Checks the reference whose "&" is at `at`, giving the character it means and the position past
// its semicolon.
bool XmlPullReader::ScanReference(std::size_t at, std::size_t& end, char32_t& code) {
    const std::string_view document = _document;
    std::size_t next = at + 1;
    if (StartsWith(next, "#")) {
        const bool hex = StartsWith(++next, "x");
        if (hex) ++next;
        const std::size_t digits = next;
        std::uint32_t value = 0;
        constexpr std::uint32_t PAST_UNICODE = 0x110000;
        // The cap after each digit keeps long numbers from overflowing: 0x110000 * 16 + 15 still
        // fits 32 bits. The capped value is itself past Unicode, so IsChar refuses it.
        for (int digit = 0; next < document.size() && (digit = DigitValue(document[next], hex)) >= 0; ++next)
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), PAST_UNICODE);
        if (next == digits || !StartsWith(next, ";"))
            return Fail(at, "a character reference is written &#digits; or &#xhexdigits;");
        if (!XmlCharacters::IsChar(value)) return Fail(at, "a reference to a character XML does not allow");
        code = value;
        end = next + 1;
        return true;
    }
    std::size_t nameEnd = 0;
    if (!ScanName(next, nameEnd) || !StartsWith(nameEnd, ";"))
        return Fail(at, "\"&\" starts a reference, &name; or &#digits;");
    const std::string_view name = document.substr(next, nameEnd - next);
    // Only the five predefined names give a character; 0 marks all others as undefined.
    code = static_cast<unsigned char>(PredefinedEntity(name));
    if (code == 0) return Fail(at, "undefined entity &" + Shown(name) + ";");
    end = nameEnd + 1;
    return true;
}

// Checks the characters between two delimiters. In each call `end` is at an ASCII delimiter, so a
// multi-byte character cut short there meets a byte that can't continue it and fails as invalid
// UTF-8.
bool XmlPullReader::ScanChars(std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;) {
        const auto c = static_cast<unsigned char>(_document[at]);
        if (c >= 0x20 && c < 0x80) {
            ++at;
        } else if (c < 0x80) {
            if (!IsBlank(c)) return Fail(at, NotAllowed(c));
            ++at;
        } else if (!ScanWideChar(at)) {
            return false;
        }
    }
    return true;
}

// Moves `at` only when the character is valid and allowed, so a failure is reported at its first
// byte.
bool XmlPullReader::ScanWideChar(std::size_t& at) {
    const auto decoded = XmlCharacters::DecodeUtf8(_document, at);
    if (decoded.length == 0) return Fail(at, "invalid UTF-8");
    if (!XmlCharacters::IsChar(decoded.code)) return Fail(at, NotAllowed(decoded.code));
    at += decoded.length;
    return true;
}

// Checks a quoted value and gives the span between its quotes. `plain` is only ever cleared here,
// so the caller must set it first.
bool XmlPullReader::ScanAttributeValue(std::size_t at, Span& value, bool& plain) {
    const std::string_view document = _document;
    if (at >= document.size() || (document[at] != '"' && document[at] != '\''))
        return Fail(at, "a quoted attribute value is expected");
    const char quote = document[at];
    std::size_t next = at + 1;
    for (;;) {
        next = SkipPlainValueBytes(document, next, quote);
        if (next >= document.size()) return Fail(document.size(), "the document ends inside an attribute value");
        auto c = static_cast<unsigned char>(document[next]);
        while (PLAIN_VALUE_BYTES[c] && c != quote && ++next < document.size())
            c = static_cast<unsigned char>(document[next]);
        // When the loop above runs out of text, `c` still holds an earlier byte, so it must not be
        // examined. Going round again reports the unfinished value.
        if (next >= document.size()) continue;
        if (c == quote) break;
        if (c == '<') {
            return Fail(next, "\"<\" is not allowed in an attribute value");
        } else if (c == '&') {
            std::size_t end = 0;
            char32_t code = 0;
            if (!ScanReference(next, end, code)) return false;
            plain = false;
            // Continuing past the semicolon means that a quote written as &quot; doesn't end the
            // value.
            next = end;
        } else if (c < 0x20) {
            if (!IsBlank(c)) return Fail(next, NotAllowed(c));
            plain = false;  // white space is read as spaces
            ++next;
        } else if (!ScanWideChar(next)) {
            return false;
        }
    }
    value = {at + 1, next};
    return true;
}

std::size_t XmlPullReader::SkipBlanks(std::size_t at) const noexcept {
    while (at < _document.size() && IsBlank(_document[at])) ++at;
    return at;
}

// Turns a run into the text it stands for. The span has passed ReadText, so each "&" here has its
// semicolon and each CDATA section its end, and neither is checked again.
void XmlPullReader::AppendText(Span span, std::pmr::string& out) const {
    const std::string_view text = View(span);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t special = text.find_first_of("&\r<", at);
        out.append(text.substr(at, special == std::string_view::npos ? std::string_view::npos : special - at));
        if (special == std::string_view::npos) return;
        at = special;
        if (text[at] == '&') {
            at += AppendReference(text.substr(at), out);
        } else if (text[at] == '\r') {
            out.push_back('\n');
            at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        } else {  // a CDATA section, the only markup inside a run
            const std::size_t close = text.find("]]>", at + 9);
            // References aren't read inside the section: "&amp;" stays as five characters there.
            // Only line ends change.
            AppendLines(text.substr(at + 9, close - at - 9), out);
            at = close + 3;
        }
    }
}

void XmlPullReader::AppendAttributeValue(Span span, std::pmr::string& out) const {
    const std::string_view value = View(span);
    for (std::size_t at = 0; at < value.size();) {
        const char c = value[at];
        if (c == '&') {
            // A character given by reference is kept as it is: &#10; stays a line feed, while one
            // written directly becomes a space.
            at += AppendReference(value.substr(at), out);
            continue;
        }
        // Every white space character reads as a space, a line end (CR LF too) as one.
        out.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
        at += c == '\r' && at + 1 < value.size() && value[at + 1] == '\n' ? 2 : 1;
    }
}

// Appends the character of an already checked reference and answers how many bytes the reference
// takes. The text may run on past the semicolon.
std::size_t XmlPullReader::AppendReference(std::string_view reference, std::pmr::string& out) {
    const std::size_t semicolon = reference.find(';');
    if (reference[1] != '#') {
        out.push_back(PredefinedEntity(reference.substr(1, semicolon - 1)));
        return semicolon + 1;
    }
    // For "&#x41;" the digits start at 3: 4, then 4 * 16 + 1 = 65, the letter A. The semicolon is
    // at 5, so 6 is answered.
    const bool hex = reference[2] == 'x';
    char32_t code = 0;
    for (std::size_t at = hex ? 3 : 2; at < semicolon; ++at)
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(DigitValue(reference[at], hex));
    char encoded[4];
    out.append(encoded, XmlCharacters::EncodeUtf8(code, encoded));
    return semicolon + 1;
}

// Copies text into _memory, so that the view given out doesn't depend on the reused buffers it was
// decoded in. Empty text takes no memory.
std::string_view XmlPullReader::Keep(std::string_view text) {
    if (text.empty()) return {};
    auto* kept = static_cast<char*>(_memory.allocate(text.size(), 1));
    std::memcpy(kept, text.data(), text.size());
    return {kept, text.size()};
}

// Answers false so that callers can return it directly. With the type at None, name(), text() and
// FirstAttributeValue() have nothing to give after an error.
bool XmlPullReader::Fail(std::size_t at, std::string message) {
    _error = ErrorAt(at, std::move(message));
    _type = XmlNodeType::None;
    return false;
}

// The position is just past the current node, which has already been read.
void XmlPullReader::FailAtNode(std::string message) { Fail(_nodeEnd, std::move(message)); }

// Counts from the start of the document, so the scanning methods needn't track lines. ReadEndTag
// also calls it with an empty message, just for a line number.
XmlError XmlPullReader::ErrorAt(std::size_t at, std::string message) const {
    const std::string_view document = _document.substr(0, std::min(at, _document.size()));
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        // CR LF counts once, at its line feed. The next byte is looked up in the whole document
        // because the shortened view may end between the two.
        const bool lineEnd =
            document[i] == '\n' || (document[i] == '\r' && (i + 1 >= _document.size() || _document[i + 1] != '\n'));
        if (lineEnd) {
            ++line;
            lineStart = i + 1;
        }
    }
    int column = 1;
    // Continuation bytes aren't counted, so the column counts characters: a two-byte letter moves
    // it by one.
    for (std::size_t i = lineStart; i < document.size(); ++i)
        if ((static_cast<unsigned char>(document[i]) & 0xC0) != 0x80) ++column;
    return XmlError{std::move(message), line, column};
}

}  // namespace Platform::Xml
