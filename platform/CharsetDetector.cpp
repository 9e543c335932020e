#include "platform/CharsetDetector.h"

#include <dlfcn.h>
#include <unicode/ucsdet.h>
#include <unicode/uvernum.h>

#include <climits>
#include <memory>

namespace redere6 {

namespace {

// ICU names its functions after its version (ucsdet_open is ucsdet_open_72): the names the headers
// give, as text.
#define REDERE6_ICU_NAME(function) REDERE6_ICU_TEXT(function)
#define REDERE6_ICU_TEXT(function) #function

constexpr const char* kLibrary = "libicui18n.so." U_ICU_VERSION_SHORT;

// ICU's detector, loaded the first time a run needs it: most targets name their code page, and
// loading ICU with the program would cost every run a part of its time.
struct Detector {
    decltype(&ucsdet_open) Open = nullptr;
    decltype(&ucsdet_close) Close = nullptr;
    decltype(&ucsdet_setText) SetText = nullptr;
    decltype(&ucsdet_detectAll) DetectAll = nullptr;
    decltype(&ucsdet_getName) GetName = nullptr;
    decltype(&ucsdet_getConfidence) GetConfidence = nullptr;
    std::string Failure;  // why it could not be loaded; empty once it was

    bool Loaded() const { return Failure.empty(); }
};

// The function of that name, or the reason it is missing, once, in `failure`.
template <typename Function>
void Find(void* library, const char* name, Function& function, std::string& failure) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr && failure.empty()) failure = std::string(kLibrary) + " has no function " + name;
}

Detector LoadDetector() {
    Detector detector;
    void* library = ::dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        detector.Failure = reason != nullptr ? reason : std::string(kLibrary) + " could not be opened";
        return detector;
    }
    std::string& failure = detector.Failure;
    Find(library, REDERE6_ICU_NAME(ucsdet_open), detector.Open, failure);
    Find(library, REDERE6_ICU_NAME(ucsdet_close), detector.Close, failure);
    Find(library, REDERE6_ICU_NAME(ucsdet_setText), detector.SetText, failure);
    Find(library, REDERE6_ICU_NAME(ucsdet_detectAll), detector.DetectAll, failure);
    Find(library, REDERE6_ICU_NAME(ucsdet_getName), detector.GetName, failure);
    Find(library, REDERE6_ICU_NAME(ucsdet_getConfidence), detector.GetConfidence, failure);
    return detector;
}

const Detector& TheDetector() {
    static const Detector detector = LoadDetector();
    return detector;
}

}  // namespace

const char* CharsetDetectorLibrary() { return kLibrary; }

const std::string& CharsetDetectorFailure() { return TheDetector().Failure; }

std::vector<CharsetGuess> DetectCharsets(std::string_view bytes) {
    std::vector<CharsetGuess> guesses;
    const Detector& icu = TheDetector();
    if (!icu.Loaded() || bytes.empty() || bytes.size() > INT_MAX) return guesses;
    UErrorCode status = U_ZERO_ERROR;
    const auto close = [&icu](UCharsetDetector* detector) { icu.Close(detector); };
    const std::unique_ptr<UCharsetDetector, decltype(close)> detector(icu.Open(&status), close);
    if (U_FAILURE(status)) return guesses;
    icu.SetText(detector.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = icu.DetectAll(detector.get(), &count, &status);
    if (U_FAILURE(status) || matches == nullptr) return guesses;
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode matchStatus = U_ZERO_ERROR;
        const char* name = icu.GetName(matches[i], &matchStatus);
        const int32_t confidence = icu.GetConfidence(matches[i], &matchStatus);
        if (U_SUCCESS(matchStatus) && name != nullptr) guesses.push_back({name, confidence});
    }
    return guesses;
}

}  // namespace redere6
