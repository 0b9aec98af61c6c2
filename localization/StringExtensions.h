#pragma once

#include <string>

namespace Kelvo::Framework::Localization {

class StringExtensions {
public:
    // Decodes the five predefined references once more, "&amp;" last, so that a text stored
    // double-escaped comes out with its markup: "&amp;lt;b&amp;gt;" read by the XML reader
    // is "&lt;b&gt;", and this makes it "<b>". Each reference is decoded exactly once:
    // "&amp;lt;" gives "&lt;", not "<".
    [[nodiscard]] static std::string UnescapeXML(std::string s);
};

}  // namespace Kelvo::Framework::Localization
