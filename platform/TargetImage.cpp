#include "platform/TargetImage.h"

#include <fstream>
#include <limits>

namespace redere6 {

bool TargetImage::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // Offsets in a PE32 file are 32-bit: a larger file cannot be a target.
    if (length < 0 || length > static_cast<std::streamoff>(std::numeric_limits<std::uint32_t>::max())) return false;
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return false;
    bytes_ = std::move(bytes);
    return true;
}

}  // namespace redere6
