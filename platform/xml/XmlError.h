#pragma once

#include <string>

namespace Platform::Xml {

// Why a document could not be read, and where (1-based; 0 when the reader could not tell).
struct XmlError {
    std::string message;
    int line = 0;
    int column = 0;

    [[nodiscard]] std::string Describe() const {
        return message + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    }
};

}  // namespace Platform::Xml
