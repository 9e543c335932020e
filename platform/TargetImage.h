#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace redere6 {

// The whole target file, held in memory: it is only read, and every read is checked against its size.
class TargetImage {
public:
    TargetImage() = default;
    explicit TargetImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Loads a file; false when it cannot be read.
    bool Load(const std::string& path);

    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace redere6
