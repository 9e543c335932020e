/*
 * Computes a file's stamp, its byte count and its XXH3 64-bit checksum, in two ways that agree for
 * the same bytes. StampOfBytes is fed block by block as a file is written, and StampOfFile reads a
 * finished regular file back from its start.
 */
#include "platform/store/FileStamps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

// xxHash compiled in, not called through its shared library: a run is short, and loading one more
// library costs it more than the checksums.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace redere6 {

struct StampOfBytes::State {
    XXH3_state_t* Hash = XXH3_createState();
    ~State() { XXH3_freeState(Hash); }
};

StampOfBytes::StampOfBytes() : state_(std::make_unique<State>()) {
    // A null state from XXH3_createState means the allocation failed; throwing here means no stamp
    // ever holds a null hash. The reset must come before any update.
    if (!state_->Hash) throw std::bad_alloc();
    XXH3_64bits_reset(state_->Hash);
}

StampOfBytes::~StampOfBytes() = default;

void StampOfBytes::Add(const void* bytes, std::size_t size) {
    // An empty piece changes neither the size nor the hash, so its pointer, possibly null, is
    // never handed to xxHash.
    if (size == 0) return;
    XXH3_64bits_update(state_->Hash, bytes, size);
    size_ += size;
}

FileStamp StampOfBytes::Stamp() const { return FileStamp{size_, XXH3_64bits_digest(state_->Hash)}; }

std::optional<FileStamp> StampOfFile(int fd, const PublishCalls& calls) {
    struct stat info {};
    if (calls.StatusOpen(fd, &info) != 0) return std::nullopt;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return std::nullopt;
    }
    StampOfBytes stamp;
    std::vector<unsigned char> buffer(std::size_t{256} << 10);
    for (off_t at = 0;;) {
        // Reads by offset from 0, so the descriptor's position does not matter. Interrupted reads
        // are retried. For a 600 KiB file the reads return 256, 256 and 88 KiB, then 0, which ends
        // the loop.
        const ssize_t got = calls.ReadAt(fd, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        stamp.Add(buffer.data(), static_cast<std::size_t>(got));
        at += got;
    }
    return stamp.Stamp();
}

}  // namespace redere6
