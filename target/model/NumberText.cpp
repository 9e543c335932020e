#include "target/model/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "target/model/HexText.h"

namespace redere6 {

std::string HexOf(double value) {
    const double whole = std::nearbyint(value);  // half to even
    if (!std::isfinite(whole)) return "0";
    double low = std::fmod(whole, 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return Hex(static_cast<std::uint32_t>(low));
}

std::string DecimalOf(double value) {
    if (value == 0) return "0";
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string Digits8(std::uint64_t value) {
    std::string text(8, '0');
    for (std::size_t k = 8; k-- > 0 && value != 0; value /= 10) text[k] = static_cast<char>('0' + value % 10);
    return text;
}

std::string LabelOf(std::uint64_t offset) {
    std::string label = "L";
    return label.append(Digits8(offset));
}

std::string OpcodeLabelOf(std::uint64_t offset) { return LabelOf(offset).append(": "); }

}  // namespace redere6
