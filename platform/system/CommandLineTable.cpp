/*
 * Lays out one help entry by padding its head and indenting the meaning's further lines.
 */
#include "platform/system/CommandLineTable.h"

namespace Platform {

std::string CommandLineHelpLine(std::string_view head, std::string_view meaning, std::size_t column) {
    std::string line = "  ";
    line.append(head);
    // With column 20, a 25-character line grows to 26, keeping one space before the meaning.
    line.resize(std::max(line.size() + 1, column), ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = meaning.find('\n', start);
        line.append(meaning.substr(start, end - start)).append("\n");
        if (end == std::string_view::npos) return line;
        line.append(column, ' ');
        start = end + 1;
    }
}

}  // namespace Platform
