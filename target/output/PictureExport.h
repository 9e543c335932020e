#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formdata/FormDataSink.h"
#include "formdata/PictureProperties.h"
#include "formdata/PictureValue.h"
#include "target/model/TargetView.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// Where an exported picture comes from: the form, the object whose property it is (the form
// itself at form level), the property's export name ("PICTURE", "MOUSEICON_ID" ...) and the
// object's control-array index (-1 outside an array and at form level).
struct PictureOwner {
    std::string_view Form;
    std::string_view Owner;
    std::string_view Property;
    int Index = -1;
};

// The owner of a picture read in a property stream: the object being read, with index -1 at form
// level (a form is never a member of a control array) and a control's record's Index otherwise.
PictureOwner OwnerOf(const StreamPlace& place, std::string_view formName, const PictureProperty& property);

struct ExportedPicture {
    std::string FileName;  // the file written, "" when none was
    // The picture's bytes lie outside the file: the calling reader ends with its own run-time error.
    bool OutsideFile = false;
};

// The file name of a picture: Form_Owner[PROPERTY(Index)].ext, the form and owner names made safe
// and the whole unique within the run.
std::string PictureFileName(OutputContext& ctx, const PictureOwner& owner, PictureKind kind);
// The same with the extension given (without its dot).
std::string PictureFileName(OutputContext& ctx, const PictureOwner& owner, std::string_view extension);

// Writes the picture's bytes as they are into the run's output folder and adds the file to the
// Image Pool, which shows it with its three names. Nothing is written for an unknown picture, the
// default icon, an empty picture or while the run is ending (ErrorStatus set). A file the store
// could not write makes the run's status the file error (290), which ends it at its next check.
ExportedPicture ExportPicture(OutputContext& ctx, const TargetView& file, const PictureValue& picture,
                              const PictureOwner& owner);

// Writes picture bytes from elsewhere (a library program's) as they are under the owner's name
// with the given extension and adds the file to the Image Pool. Nothing is written while the run
// is ending; a failed write is the file error, as for ExportPicture.
ExportedPicture ExportPictureBytes(OutputContext& ctx, std::span<const std::uint8_t> bytes, const PictureOwner& owner,
                                   std::string_view extension);

// Writes an OLE control's embedded object as it is into Form_Owner[Index].blb in the run's output
// folder (the property name is not used) and gives the file's name; "" when nothing was written
// (the run is ending, or the file could not be written, which is the file error).
std::string ExportObjectData(OutputContext& ctx, const TargetView& file, const ObjectData& object,
                             const PictureOwner& owner);

}  // namespace redere6
