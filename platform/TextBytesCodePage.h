#pragma once

#include <string>
#include <string_view>

namespace redere6 {

// The code page a target's own text bytes name, for a target that names none itself.

// The Windows ANSI code page of a charset a detector names: another script's (Cyrillic, Greek,
// Hebrew, Arabic, Chinese, Japanese, Korean) for its Windows page or an ISO-8859 or other page of
// that script; 1252 for a Latin charset (1250, 1252, 1254, ISO-8859-1, 2, 9); 0 for a charset of
// no Windows ANSI code page (UTF-8, UTF-16, ISO-2022, EBCDIC ...).
int WindowsCodePageOfCharset(std::string_view charset);

struct TextBytesCodePage {
    int CodePage = 0;
    // Why the detector asked could not be loaded; empty when it was, or when it was not asked.
    std::string DetectorFailure;
};

// The code page of another script than Latin that the charset detector names for the bytes with
// confidence and whose letters the bytes are; 0 when the bytes do not decide: too few bytes above
// ASCII (the detector is not asked), a Latin answer (short Western texts are often named Turkish
// or Central European), an answer not well ahead of one of another code page, bytes that are not
// that script's letters, or a detector that could not be loaded.
TextBytesCodePage CodePageOfTextBytes(std::string_view bytes);

}  // namespace redere6
