#pragma once

#include <string>

namespace redere6 {

// The three names of an extracted picture's file name, as the Image Pool shows them.
struct ImageNameParts {
    std::string Form, Owner, Property;
};

// Splits "Form_Owner[Property(Index)].ext" at the first "_" and the first "[" after dropping the
// last five characters ("]" and the extension).
ImageNameParts SplitImageName(const std::string& fileName);

}  // namespace redere6
