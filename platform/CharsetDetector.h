#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace redere6 {

// A charset a detector names for some bytes: its name as ICU spells it ("windows-1251",
// "ISO-8859-7", "Shift_JIS" ...) and its confidence, from 0 to 100.
struct CharsetGuess {
    std::string Name;
    int Confidence = 0;
};

// ICU's charset detection over the bytes: every charset it names, the most confident first; none
// when it cannot tell or ICU cannot be loaded.
std::vector<CharsetGuess> DetectCharsets(std::string_view bytes);

// Why the detector cannot be used (the loader's reason: a library missing, or a function it
// lacks); empty when it was loaded. The first call loads it, as the first detection does.
const std::string& CharsetDetectorFailure();

// The file name of the ICU library the detector is loaded from, as the loader looks it up.
const char* CharsetDetectorLibrary();

}  // namespace redere6
