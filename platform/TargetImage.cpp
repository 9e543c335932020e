#include "platform/TargetImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "platform/StoreFailure.h"
#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

constexpr const char* kSizeChanged = "its size changed while it was read";

// Reads until `length` bytes are in `buffer` or the file ends; the bytes read, or -1 with errno.
std::int64_t ReadFully(int fd, std::uint8_t* buffer, std::uint64_t length, TargetImage::ReadCall read) {
    std::uint64_t done = 0;
    while (done < length) {
        // Linux moves at most about 2 GiB per call.
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(length - done, 1u << 30));
        const ssize_t got = read(fd, buffer + done, chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::uint64_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

}  // namespace

TargetImage::TargetImage(std::vector<std::uint8_t> bytes)
    : bytes_(std::move(bytes)), data_(bytes_.data()), size_(static_cast<std::uint32_t>(bytes_.size())) {}

TargetImage::TargetImage(TargetImage&& other) noexcept { *this = std::move(other); }

TargetImage& TargetImage::operator=(TargetImage&& other) noexcept {
    if (this == &other) return *this;
    Release();
    // A moved vector or buffer keeps its storage, so data_ stays valid for either kind of image.
    bytes_ = std::move(other.bytes_);
    read_ = std::move(other.read_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    failure_ = std::move(other.failure_);
    other.bytes_.clear();
    other.failure_.clear();
    return *this;
}

TargetImage::~TargetImage() = default;

void TargetImage::Release() {
    bytes_.clear();
    read_.reset();
    data_ = nullptr;
    size_ = 0;
    failure_.clear();
}

TargetImage::LoadResult TargetImage::Fail(LoadResult result, std::string reason) {
    Release();
    failure_ = std::move(reason);
    return result;
}

TargetImage::LoadResult TargetImage::Load(const std::string& path, ReadCall read) {
    if (!read) read = ::read;
    Release();
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid()) return Fail(LoadResult::Unreadable, SystemReason(errno));
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Fail(LoadResult::Unreadable, SystemReason(errno));
    if (!S_ISREG(info.st_mode) || info.st_size < 0) return Fail(LoadResult::Unreadable, "not a regular file");
    const auto length = static_cast<std::uint64_t>(info.st_size);
    if (length > kMaxTargetSize) return Fail(LoadResult::TooLarge, "larger than 2 GiB");
    if (length == 0) return LoadResult::Loaded;

    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[length]);
    if (!bytes) return Fail(LoadResult::Unreadable, SystemReason(ENOMEM));
    const std::int64_t got = ReadFully(fd.Get(), bytes.get(), length, read);
    if (got < 0) return Fail(LoadResult::Unreadable, SystemReason(errno));
    // Cut short, grown past its size, or of another size once read: the bytes are no one state.
    std::uint8_t beyond = 0;
    struct stat after {};
    if (static_cast<std::uint64_t>(got) != length || ReadFully(fd.Get(), &beyond, 1, read) != 0 ||
        ::fstat(fd.Get(), &after) != 0 || after.st_size != info.st_size)
        return Fail(LoadResult::Changed, kSizeChanged);
    read_ = std::move(bytes);
    data_ = read_.get();
    size_ = static_cast<std::uint32_t>(length);
    return LoadResult::Loaded;
}

}  // namespace redere6
