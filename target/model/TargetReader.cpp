/*
 * Points the shared reader at a new image, or at none: overrun forgiven, read mark reset, cursor
 * at offset 0.
 */
#include "target/model/TargetReader.h"

namespace redere6 {

void TargetReader::Attach(const TargetImage* image) {
    cursor_.Forgive();
    mark_ = ReadMark{};
    file_ = image ? TargetView({image->data(), image->size()}, &mark_) : TargetView({}, &mark_);
    cursor_ = Cursor(file_, FileOffset(0));
}

}  // namespace redere6
