#pragma once

#include <cstddef>

// The heap a benchmark's runs take at their peak, counted by the operator new and delete that
// HeapPeak.cpp puts in place for the whole benchmark program.
class HeapPeak {
public:
    // Starts counting from the heap in use now.
    HeapPeak();
    // Megabytes the peak lay above the heap in use at construction.
    double GainedMegabytes() const;

private:
    std::size_t start_;
};
