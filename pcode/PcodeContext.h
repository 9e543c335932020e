#pragma once

#include <cstdint>
#include <string_view>

#include "pcode/PcodeState.h"
#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/Offsets.h"
#include "target/model/ProjectModel.h"
#include "target/model/TargetView.h"

namespace redere6 {

// What the decoder's operand services read: the target's bytes, what its readers learnt of it,
// the object being walked and the decoding state carried from one instruction to the next.
// A read outside the file yields 0 or "" and marks ReadOutside, which the describer frame takes
// as a description that failed.
struct PcodeContext {
    const TargetView& File;
    const ProjectModel& Model;
    PcodeState& State;
    // The ObjectInfo of the object whose procedures are walked.
    FileOffset ObjectInfo{0};
    // The class key of that object's form kind ("SDIForm", "MDIForm", "UserControl",
    // "PropertyPage", "UserDocument"); empty for a module or class.
    std::string_view WalkedFormClass;
    bool ReadOutside = false;

    // The file offset of an image address (address minus ImageBase); an address below ImageBase
    // gets an offset no file holds.
    FileOffset OffsetOf(std::uint32_t address) const { return FileOffsetOfAddress(address, Model.ImageBase); }

    // Ends an operand service's reads: a read that left the file marks the description.
    void Finish(Cursor& cursor) {
        if (cursor.Failed()) ReadOutside = true;
        cursor.Forgive();
    }
};

}  // namespace redere6
