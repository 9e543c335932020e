#include "platform/CharsetDetector.h"

#include <unicode/ucsdet.h>

#include <climits>
#include <memory>

namespace redere6 {

namespace {

struct DetectorClose {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

}  // namespace

std::vector<CharsetGuess> DetectCharsets(std::string_view bytes) {
    std::vector<CharsetGuess> guesses;
    if (bytes.empty() || bytes.size() > INT_MAX) return guesses;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorClose> detector(ucsdet_open(&status));
    if (U_FAILURE(status)) return guesses;
    ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status) || matches == nullptr) return guesses;
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode matchStatus = U_ZERO_ERROR;
        const char* name = ucsdet_getName(matches[i], &matchStatus);
        const int32_t confidence = ucsdet_getConfidence(matches[i], &matchStatus);
        if (U_SUCCESS(matchStatus) && name != nullptr) guesses.push_back({name, confidence});
    }
    return guesses;
}

}  // namespace redere6
