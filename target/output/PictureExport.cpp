/*
 * Turns a picture or an OLE object found in the target into a file in the run's output folder.
 * OwnerOf and OwnerStem build the name from the owner, and PictureFileName adds the property and
 * index and lets ctx.FileNames make the name unique. ExportPicture checks the picture and its
 * bounds, then hands its slice of the file to ExportPictureBytes, which checks the budget, writes
 * the file and records it in the Image Pool. Every entry point does nothing once ctx.ErrorStatus
 * is set, and a failed write sets that status through EndAtFileError.
 */
#include "target/output/PictureExport.h"

#include "formdata/PictureKinds.h"
#include "sourcefiles/OutputFolder.h"
#include "sourcefiles/SafeFileNames.h"
#include "target/model/RunError.h"

namespace redere6 {

PictureOwner OwnerOf(const StreamPlace& place, std::string_view formName, const PictureProperty& property) {
    const int index = place.FormLevel ? -1 : place.Record.Integer("Index");
    return {formName, place.OwnerName, property.ExportName, index};
}

namespace {

// Form_Owner, each name cleaned as a file name from the target.
std::string OwnerStem(const OutputContext& ctx, const PictureOwner& owner) {
    const int codePage = ctx.Out.CodePage;
    // Each part is cut to kMaxStem on its own, so the joined stem may reach twice that length plus
    // the underscore.
    return CleanNameStem(owner.Form, SafeFileNames::kMaxStem, codePage) + "_" +
           CleanNameStem(owner.Owner, SafeFileNames::kMaxStem, codePage);
}

// A file the store could not write ends the run at its next check, with the file error: the disk,
// not the target, failed.
void EndAtFileError(OutputContext& ctx) {
    // An error that is already set is kept, not replaced by the file error.
    if (ctx.ErrorStatus == 0) ctx.ErrorStatus = ErrorNumber(RunError::FileError);
}

}  // namespace

std::string PictureFileName(OutputContext& ctx, const PictureOwner& owner, PictureKind kind) {
    return PictureFileName(ctx, owner, PictureExtension(kind));
}

std::string PictureFileName(OutputContext& ctx, const PictureOwner& owner, std::string_view extension) {
    // For Property PICTURE and Index -1 the tail is [PICTURE(-1)].
    const std::string tail = "[" + std::string(owner.Property) + "(" + std::to_string(owner.Index) + ")]";
    return ctx.FileNames.Unique(OwnerStem(ctx, owner), tail, "." + std::string(extension));
}

std::string ExportObjectData(OutputContext& ctx, const TargetView& file, const ObjectData& object,
                             const PictureOwner& owner) {
    // Bytes outside the file give "" here with no error, whereas ExportPicture flags the same case
    // with OutsideFile.
    if (ctx.ErrorStatus != 0 || !file.Holds(object.Data, object.Size)) return {};
    // A file the budget does not let the run write is left out, not failed.
    if (!ctx.Budget.MayWrite(object.Size)) return {};
    std::string fileName = ctx.FileNames.Unique(OwnerStem(ctx, owner), "[" + std::to_string(owner.Index) + "]", ".blb");
    if (!WriteOutputBytes(ctx, fileName, file.Slice(object.Data, object.Size).Bytes())) {
        EndAtFileError(ctx);
        return {};
    }
    return fileName;
}

ExportedPicture ExportPicture(OutputContext& ctx, const TargetView& file, const PictureValue& picture,
                              const PictureOwner& owner) {
    if (ctx.ErrorStatus != 0 || picture.Kind == PictureKind::Unknown || picture.DefaultIcon || picture.Size == 0)
        return {};
    // Out of bounds: no file is written and OutsideFile is set, so the caller raises its own
    // error.
    if (!file.Holds(picture.Data, picture.Size)) return {"", true};
    return ExportPictureBytes(ctx, file.Slice(picture.Data, picture.Size).Bytes(), owner,
                              PictureExtension(picture.Kind));
}

ExportedPicture ExportPictureBytes(OutputContext& ctx, std::span<const std::uint8_t> bytes, const PictureOwner& owner,
                                   std::string_view extension) {
    // The budget is checked only here, which also covers pictures that come through ExportPicture.
    if (ctx.ErrorStatus != 0 || !ctx.Budget.MayWrite(bytes.size())) return {};
    std::string fileName = PictureFileName(ctx, owner, extension);
    if (!WriteOutputBytes(ctx, fileName, bytes)) {
        EndAtFileError(ctx);
        return {};
    }

    RunOutputs& out = ctx.Out;
    out.ImageNames.Add(fileName);
    out.FormNameBox = std::string(owner.Form);
    out.OwnerNameBox = std::string(owner.Owner);
    out.ImagePropertyBox = std::string(owner.Property) + "(" + std::to_string(owner.Index) + ")";
    // The index of the newest entry: after the first file is added it is 0.
    out.ImagePoolMaximum = static_cast<int>(out.ImageNames.Count()) - 1;
    return {std::move(fileName), false};
}

}  // namespace redere6
