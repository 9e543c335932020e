/*
 * Replaces the global operator new and delete for the whole program, so that every block adds its
 * usable size to a live total and raises the peak. HeapPeak takes the live total at construction
 * and resets the peak to it; GainedMegabytes reports how far the peak rose above that start.
 */
#include "bench/HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* Counted(void* block) {
    if (!block) return nullptr;
    // fetch_add returns the total before the add, so the size is added again to get the new total.
    const std::size_t now = live.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    std::size_t highest = peak.load();
    // On failure the exchange reloads highest; the loop ends once the peak is at least now.
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
    return block;
}

void Release(void* block) {
    if (!block) return;
    live.fetch_sub(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    // Size zero asks for one byte, so the pointer is unique and not null.
    if (void* block = Counted(std::malloc(size ? size : 1))) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

HeapPeak::HeapPeak() : start_(live.load()) { peak.store(start_); }

double HeapPeak::GainedMegabytes() const { return static_cast<double>(peak.load() - start_) / (1 << 20); }
