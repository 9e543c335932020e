#include "target/model/TargetReader.h"

namespace redere6 {

void TargetReader::Attach(const TargetImage* image) {
    cursor_.Forgive();
    file_ = image ? TargetView({image->data(), image->size()}) : TargetView();
    cursor_ = Cursor(file_, FileOffset(0));
}

}  // namespace redere6
