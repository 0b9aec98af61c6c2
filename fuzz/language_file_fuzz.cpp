// Language files are data: whatever the bytes, reading one ends in entries, an XML error
// or both, never a crash, a hang or a file read beside it.
#include "localization/LanguageFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Kelvo::Framework::Localization::LanguageSheet sheet;
    (void)Kelvo::Framework::Localization::LanguageFileReader::ReadEntries(
        std::string(reinterpret_cast<const char*>(data), size), sheet);
    return 0;
}
