// Random bytes as a library's event file: no input may crash, read outside the buffer or keep the
// decoding from ending. The class asked for is the one a file of one entry would name.
#include <cstddef>
#include <cstdint>
#include <span>

#include "vocabulary/LibraryEventFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    static_cast<void>(redere6::DecodeLibraryEvents(file, "C"));
    static_cast<void>(redere6::DecodeLibraryEvents(file, ""));
    return 0;
}
