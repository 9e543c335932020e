#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace redere6 {

// Frees the buffer an image read its file into.
struct TargetBufferDelete {
    bool Huge = false;
    void operator()(std::uint8_t* bytes) const;
};

// The target file as read-only bytes in private memory: read from disk once, when the run starts,
// or handed over by tests and fuzzing. Whatever happens to the file afterwards, its bytes stay as
// they were read; every read is checked against their size.
class TargetImage {
public:
    enum class LoadResult {
        Loaded,
        Unreadable,  // missing, not a regular file, not readable, or no memory for its bytes
        TooLarge,    // larger than any VB6 program can be
        Changed,     // its size changed while it was read
    };

    // A 32-bit image is at most 2 GiB; a larger file cannot be a VB6 program.
    static constexpr std::uint64_t kMaxTargetSize = std::uint64_t{1} << 31;

    // How the file's bytes are read: ::read, or a test's stand-in.
    using ReadCall = ssize_t (*)(int fd, void* buffer, std::size_t count);

    TargetImage() = default;
    explicit TargetImage(std::vector<std::uint8_t> bytes);
    TargetImage(TargetImage&& other) noexcept;
    TargetImage& operator=(TargetImage&& other) noexcept;
    TargetImage(const TargetImage&) = delete;
    TargetImage& operator=(const TargetImage&) = delete;
    ~TargetImage();

    // Reads a regular file whole into memory; its size is checked before a byte is read, and a
    // FIFO or device never blocks the call. The file must end where its size said, both before and
    // after it is read, or it is Changed. On failure the image is empty and FailureReason says why.
    LoadResult Load(const std::string& path, ReadCall read = nullptr);

    const std::uint8_t* data() const { return data_; }
    std::uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The system's reason why the last Load failed ("Permission denied"), else empty.
    const std::string& FailureReason() const { return failure_; }

private:
    void Release();
    LoadResult Fail(LoadResult result, std::string reason);

    std::vector<std::uint8_t> bytes_;                           // handed over
    std::unique_ptr<std::uint8_t[], TargetBufferDelete> read_;  // read from the file, never zero-filled first
    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::string failure_;
};

}  // namespace redere6
