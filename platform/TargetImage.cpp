#include "platform/TargetImage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "platform/SystemReason.h"
#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

constexpr const char* kSizeChanged = "its size changed while it was read";

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From this size on, the image lies in whole huge pages: the kernel then maps it a page per 2 MiB
// instead of one fault per 4 KiB, which on some machines costs more than reading the bytes.
constexpr std::uint64_t kHugeFrom = std::uint64_t{64} << 10;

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

void TargetBufferDelete::operator()(std::uint8_t* bytes) const {
    if (Huge)
        ::operator delete[](bytes, std::align_val_t{kHugePage});
    else
        delete[] bytes;
}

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

    const bool huge = length >= kHugeFrom;
    const std::size_t allocated = huge ? (length + kHugePage - 1) / kHugePage * kHugePage : length;
    std::unique_ptr<std::uint8_t[], TargetBufferDelete> bytes(
        huge ? static_cast<std::uint8_t*>(::operator new[](allocated, std::align_val_t{kHugePage}, std::nothrow))
             : new (std::nothrow) std::uint8_t[allocated],
        TargetBufferDelete{huge});
    if (!bytes) return Fail(LoadResult::Unreadable, SystemReason(ENOMEM));
    // Only advice: without it the bytes are the same, mapped in small pages.
    if (huge) ::madvise(bytes.get(), allocated, MADV_HUGEPAGE);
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
