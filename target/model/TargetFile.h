#pragma once

#include <cstdint>

#include "platform/TargetImage.h"
#include "target/model/Offsets.h"
#include "target/model/TargetView.h"

namespace redere6 {

// The run's target file: the view its readers take slices of, and the place the run's reading
// stands at, which an error report shows as its hot spot.
class TargetFile {
public:
    TargetFile() = default;
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    void Attach(const TargetImage* image);

    const TargetView& View() const { return view_; }
    std::uint64_t Length() const { return view_.Length(); }

    // Where the last read of the run, through any view of the file, stopped; or the place a step
    // put its reading at since.
    FileOffset LastReadEnd() const { return mark_.End; }
    // The run's reading stands at `at`: a step that failed, or the start of what comes next.
    void MarkAt(FileOffset at) { mark_.End = at; }

private:
    ReadMark mark_;
    TargetView view_;
};

}  // namespace redere6
