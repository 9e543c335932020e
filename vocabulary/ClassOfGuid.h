#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "target/model/Offsets.h"
#include "target/model/ProjectModel.h"
#include "target/model/TargetView.h"

// The class key of an object call's interface: one of the intrinsic control classes, a form kind,
// "Hyperlink" or "Unknown".
namespace redere6 {

// What the lookup knows of the instruction before the call: its opcode byte (the byte after a lead
// byte; -1 when none) and the object the last NewIfNullPr named.
struct PreviousInstruction {
    int Opcode = -1;
    std::string_view CurrentObject;
};

// Tries, while the key is still "Unknown": the intrinsic control GUIDs, the Hyperlink GUID, the
// form named by the previous instruction, and the GUIDs that follow the interface GUID in the
// target, which advance guidOffset by 16 each. nullopt when one of those GUIDs lies outside the
// file: the calling describer fails as on any other read outside the file. walkedFormClass is the
// class key of the form-kind object whose code is walked ("SDIForm" .. "UserDocument"), empty
// outside one: a call the scan finds on that object's own interface is named by it. The key is a
// view of a constant text or of walkedFormClass.
std::optional<std::string_view> ClassNameOfGuid(const TargetView& file, std::string_view guidText,
                                                FileOffset& guidOffset, const PreviousInstruction& previous,
                                                const ProjectModel& model, std::string_view walkedFormClass = {});

}  // namespace redere6
