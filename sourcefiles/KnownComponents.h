#pragma once

#include <span>
#include <string_view>

namespace redere6 {

// A component whose type library the IDE names in an Object= line. The target holds neither the
// type library's GUID nor its version, so both come from this table, by the component's file.
struct KnownComponent {
    std::string_view File;  // upper case
    std::string_view Guid;
    std::string_view Version;
};

std::span<const KnownComponent> KnownComponents();

// The row of a file name compared exactly (the caller upper-cases it); for a file outside the
// table, a row without a file, with the GUID "?" and the version "1.0".
KnownComponent ComponentByFile(std::string_view upperFile);

}  // namespace redere6
