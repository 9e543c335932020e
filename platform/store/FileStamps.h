#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/store/OutputRecords.h"
#include "platform/store/PublishCalls.h"

namespace redere6 {

// The stamp of a file's bytes taken as they are written, one block after another: the size and
// XXH3's 64-bit checksum, the same as StampOfFile reads from the finished file. It tells changed
// contents, not hostile ones.
class StampOfBytes {
public:
    StampOfBytes();
    ~StampOfBytes();
    StampOfBytes(const StampOfBytes&) = delete;
    StampOfBytes& operator=(const StampOfBytes&) = delete;

    void Add(const void* bytes, std::size_t size);
    // The stamp of every byte added so far; more may be added after.
    FileStamp Stamp() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    std::uint64_t size_ = 0;
};

// The stamp of the regular file open as `fd`, read from its start by `calls`; none (errno set,
// EINVAL for a file that is no regular file) when it cannot be read whole.
std::optional<FileStamp> StampOfFile(int fd, const PublishCalls& calls = SystemPublishCalls());

}  // namespace redere6
