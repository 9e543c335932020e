#pragma once

#include <cstddef>
#include <string>

#include "target/model/ProjectModel.h"
#include "target/model/TargetView.h"

namespace redere6 {

// The texts of every form's data that hold bytes above ASCII (captions, texts, tool tips ...), as
// the target holds them, one a line, up to `limit` bytes: what tells the code page of a target
// that names none. Reads the GUI table and each form as Pass #1 will, showing nothing; what a
// form that cannot be read held before its fault still counts. Needs the VB header and the image
// base of the model.
std::string FormTextBytes(const TargetView& file, const ProjectModel& model, std::size_t limit);

}  // namespace redere6
