#include "service/text/TextFold.h"

#include "platform/text/Utf8.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/utypes.h>

#include <stdexcept>

namespace Service {

namespace {

void Check(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string("case folding failed: ") + u_errorName(status));
}

std::string Normalized(const icu::Normalizer2& form, const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    form.normalizeUTF8(0, icu::StringPiece(text), sink, nullptr, status);
    Check(status);
    return out;
}

}  // namespace

std::optional<std::string> TextFold::Caseless(std::string_view text) {
    // Ill-formed text is no one's name (registration refuses it), so it has no key.
    if (!Platform::IsValidUtf8(text)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposition = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* composition = icu::Normalizer2::getNFCInstance(status);
    Check(status);
    // Folding the decomposed text is what makes the key the same however the text was composed.
    const std::string decomposed = Normalized(*decomposition, std::string(text));
    std::string folded;
    icu::StringByteSink<std::string> sink(&folded);
    icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT, icu::StringPiece(decomposed), sink, nullptr, status);
    Check(status);
    return Normalized(*composition, folded);
}

}  // namespace Service
