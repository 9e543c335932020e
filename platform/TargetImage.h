#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace redere6 {

// The target file as read-only bytes: mapped from disk, or held in memory for tests and fuzzing.
// It is only read, and every read is checked against its size.
class TargetImage {
public:
    enum class LoadResult {
        Loaded,
        Unreadable,  // missing, not a regular file, or not readable
        TooLarge,    // larger than any VB6 program can be
    };

    // A 32-bit image is at most 2 GiB; a larger file cannot be a VB6 program.
    static constexpr std::uint64_t kMaxTargetSize = std::uint64_t{1} << 31;

    TargetImage() = default;
    explicit TargetImage(std::vector<std::uint8_t> bytes);
    TargetImage(TargetImage&& other) noexcept;
    TargetImage& operator=(TargetImage&& other) noexcept;
    TargetImage(const TargetImage&) = delete;
    TargetImage& operator=(const TargetImage&) = delete;
    ~TargetImage();

    // Maps a regular file read-only; its size is checked before any byte is read, and a FIFO or
    // device never blocks the call.
    LoadResult Load(const std::string& path);

    const std::uint8_t* data() const { return data_; }
    std::uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void Release();

    std::vector<std::uint8_t> bytes_;
    void* mapping_ = nullptr;
    std::size_t mappingLength_ = 0;
    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
};

}  // namespace redere6
