#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "target/model/Offsets.h"

namespace redere6 {

// An external (library) control as the walk read its block: the header, then its class name.
struct ExternalControl {
    std::string_view ClassName;  // the library class ("MSComctlLib.Toolbar")
    std::string_view Name;
    int Depth = 1;
    FileOffset HeaderOffset;     // the byte after the block header's id byte
    FileOffset ClassNameOffset;  // the class name's length word
    FileOffset DataOffset;       // the control's data: the first byte after the class name's 0
    bool Indexed = false;        // a control-array member
    std::uint16_t Index = 0;
    FileOffset IndexOffset;  // where the header holds the index
};

// An external control of the run, with the component its class comes from once that is read.
struct ExternalControlEntry {
    std::string ClassName;
    std::string ControlName;
    std::string OcxFile;
    std::string Guid;
    int ListIndex = 0;  // the source list of its form
    bool ObjectLineWritten = false;
};

// The run's external controls and the library exchange's last picture, in reading order.
struct ExternalLibraryState {
    std::vector<ExternalControlEntry> ExternalControls;
    std::string LibraryImageProperty;
    // The library classes the run's designers name: their runtimes stand in the component table
    // too, yet they are no external controls.
    std::vector<std::string> DesignerClasses;
};

}  // namespace redere6
