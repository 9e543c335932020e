/*
 * Splits a picture file name into its form, owner and property names by where its first underscore
 * and first bracket fall.
 */
#include "shell/gui/ImageNameParts.h"

#include <algorithm>

namespace redere6 {

ImageNameParts SplitImageName(const std::string& fileName) {
    const std::string name = fileName.substr(0, fileName.size() - std::min<std::size_t>(5, fileName.size()));
    // A missing character counts as one past the end.
    const std::size_t underline = std::min(name.find('_'), name.size());
    const std::size_t bracket = std::min(name.find('['), name.size());
    ImageNameParts parts;
    parts.Form = name.substr(0, underline);
    // For "F_O[P(1)].png", name is "F_O[P(1)", underline 1, bracket 3: Form "F", Owner "O",
    // Property "P(1)".
    if (bracket > underline) parts.Owner = name.substr(underline + 1, bracket - underline - 1);
    if (bracket < name.size()) parts.Property = name.substr(bracket + 1);
    return parts;
}

}  // namespace redere6
