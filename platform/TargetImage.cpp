#include "platform/TargetImage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace redere6 {

namespace {

// Closes a descriptor on every path out of Load; the mapping outlives it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

TargetImage::TargetImage(std::vector<std::uint8_t> bytes)
    : bytes_(std::move(bytes)), data_(bytes_.data()), size_(static_cast<std::uint32_t>(bytes_.size())) {}

TargetImage::TargetImage(TargetImage&& other) noexcept { *this = std::move(other); }

TargetImage& TargetImage::operator=(TargetImage&& other) noexcept {
    if (this == &other) return *this;
    Release();
    // A moved vector keeps its buffer, so data_ stays valid for either kind of image.
    bytes_ = std::move(other.bytes_);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappingLength_ = std::exchange(other.mappingLength_, 0);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    other.bytes_.clear();
    return *this;
}

TargetImage::~TargetImage() { Release(); }

void TargetImage::Release() {
    if (mapping_) ::munmap(mapping_, mappingLength_);
    mapping_ = nullptr;
    mappingLength_ = 0;
    bytes_.clear();
    data_ = nullptr;
    size_ = 0;
}

TargetImage::LoadResult TargetImage::Load(const std::string& path) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return LoadResult::Unreadable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return LoadResult::Unreadable;
    const auto length = static_cast<std::uint64_t>(info.st_size);
    if (length > kMaxTargetSize) return LoadResult::TooLarge;
    Release();
    if (length == 0) return LoadResult::Loaded;
    void* mapping = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (mapping == MAP_FAILED) return LoadResult::Unreadable;
    mapping_ = mapping;
    mappingLength_ = static_cast<std::size_t>(length);
    data_ = static_cast<const std::uint8_t*>(mapping);
    size_ = static_cast<std::uint32_t>(length);
    return LoadResult::Loaded;
}

}  // namespace redere6
