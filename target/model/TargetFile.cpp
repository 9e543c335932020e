/*
 * Points the run's file view at a new image, or at none, with a fresh read mark.
 */
#include "target/model/TargetFile.h"

namespace redere6 {

void TargetFile::Attach(const TargetImage* image) {
    mark_ = ReadMark{};
    view_ = image ? TargetView({image->data(), image->size()}, &mark_) : TargetView({}, &mark_);
}

}  // namespace redere6
