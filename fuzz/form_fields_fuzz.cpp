// Form bodies come from any client: whatever the bytes, the service's reading of one is a
// form or a refusal; and any fields the app's encoder sends are read back as they were.
#include "service/http/FormFields.h"
#include "web/FormEncoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// The bytes as fields: names and values in turn, each ended by a zero byte.
Kelvo::Framework::Managers::FormFields FieldsOf(std::string_view bytes) {
    Kelvo::Framework::Managers::FormFields fields;
    std::string name;
    bool inValue = false;
    std::string part;
    for (const char c : bytes) {
        if (c != '\0') {
            part += c;
            continue;
        }
        if (inValue)
            fields.emplace_back(std::move(name), std::move(part));
        else
            name = std::move(part);
        part.clear();
        inValue = !inValue;
    }
    if (inValue) fields.emplace_back(std::move(name), std::move(part));
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto form = Service::FormFields::Parse(bytes)) Check(form->size() <= Service::FormFields::MAX_FIELDS);

    const auto fields = FieldsOf(bytes);
    std::set<std::string> names;
    bool sendable = fields.size() <= Service::FormFields::MAX_FIELDS;
    for (const auto& [name, value] : fields) sendable = sendable && !name.empty() && names.insert(name).second;
    const auto form = Service::FormFields::Parse(Kelvo::Framework::Managers::FormEncoder::Encode(fields));
    if (!sendable) return 0;
    Check(form && form->size() == fields.size());
    for (const auto& [name, value] : fields) Check(form->Find(name) != nullptr && *form->Find(name) == value);
    return 0;
}
