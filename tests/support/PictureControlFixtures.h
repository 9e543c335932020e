#pragma once

// Controls of the picture kinds (PictureBox, Image, Data, OLE container) carrying every id of
// their kind, the OLE object data as VB6 writes it, and a target holding them all.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/FormStream.h"
#include "tests/support/TargetDescription.h"

namespace testsupport {

// The kind bytes the shared builder does not name.
namespace picturekind {
inline constexpr uint8_t Data = 37;
inline constexpr uint8_t Ole = 38;
}  // namespace picturekind

// The OLE container's id 45 as VB6 writes an embedded object: a word c and a dword d, then the
// c + d bytes of the object. `c` is the part of the object's length the word carries.
PropertyItem OleObjectData(const std::vector<uint8_t>& object, uint16_t c = 0);

// A control of each picture kind carrying every id of its kind; the PictureBox holds the Image.
ControlSpec EveryIdPictureBox();
ControlSpec EveryIdImage();
ControlSpec EveryIdData();
ControlSpec EveryIdOle();

// The embedded object of EveryIdOle().
std::vector<uint8_t> EveryIdOleObject();

// One form holding the four controls, and a module with Sub Main.
TargetSpec PictureControlsTargetSpec();

// One form frmOne holding the given controls.
TargetSpec OneFormTargetSpec(std::vector<ControlSpec> controls);

}  // namespace testsupport
