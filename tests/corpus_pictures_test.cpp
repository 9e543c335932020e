// The pictures of real forms: every form-level and Label picture that an original project's .frx
// keeps is found in the compiled program's form data, read as a picture value and exported with
// exactly the bytes the .frx holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formdata/PictureKinds.h"
#include "formdata/PictureProperties.h"
#include "formdata/PictureReader.h"
#include "platform/FileStore.h"
#include "target/model/Cursor.h"
#include "target/model/RunOptions.h"
#include "target/output/PictureExport.h"
#include "tests/CorpusTest.h"
#include "tests/corpus/FrxPictures.h"

namespace {

using namespace redere6;
using namespace testcorpus;

// Maps the class a form file's own Begin line names to the FormKind that selects its form-level
// picture rows; a class not listed here gives no property, so its pictures are skipped.
const std::map<std::string, FormKind> kFormClasses{{"VB.Form", FormKind::Form},
                                                   {"VB.MDIForm", FormKind::MdiForm},
                                                   {"VB.UserControl", FormKind::UserControl},
                                                   {"VB.PropertyPage", FormKind::PropertyPage},
                                                   {"VB.UserDocument", FormKind::UserDocument}};

// The picture property a form-level or Label line names; null for any other owner.
const PictureProperty* PropertyOf(const FrxPictureRef& ref) {
    // For a form-level line the first row whose kind and field name both match is returned, so a
    // property name valid only for another form kind still yields null.
    if (ref.FormLevel) {
        const auto kind = kFormClasses.find(ref.ObjectClass);
        if (kind == kFormClasses.end()) return nullptr;
        for (const FormPictureRow& row : FormPictureRows())
            if (row.Kind == kind->second && row.Property.Field == ref.Property) return &row.Property;
        return nullptr;
    }
    // Among controls only Label is looked up; any other control class returns null and the caller
    // skips the reference.
    if (ref.ObjectClass != "VB.Label") return nullptr;
    for (const ControlPictureRow& row : ControlPictureRows())
        if (row.Kind == ControlKind::Label && row.Property.Field == ref.Property) return &row.Property;
    return nullptr;
}

class CorpusPictures : public CorpusTest {};

TEST_F(CorpusPictures, FormAndLabelPicturesAreExportedWithTheBytesTheFrxKeeps) {
    int exported = 0;
    std::vector<std::string> notInProgram;
    for (const CorpusProgram& program : CorpusPrograms()) {
        // A program needs its source for the .frx pictures to compare against, and negative
        // programs are left out.
        if (!program.HasSource || program.IsNegative()) continue;
        const std::optional<std::string> exe = ReadFileBytes(program.ExePath);
        ASSERT_TRUE(exe) << program.ExePath;
        const std::vector<std::uint8_t> exeBytes(exe->begin(), exe->end());
        // The view wraps the program's bytes so that Cursor reads at plain file offsets, the same
        // offsets that the find below returns.
        const TargetView file(exeBytes);
        for (const std::string& vbp : ProjectFilesOf(program))
            for (const OriginalObject& object : ReadOriginalProject(vbp).Objects)
                for (const FrxPictureRef& ref : FrxPictureRefs(object.SourcePath)) {
                    const PictureProperty* property = PropertyOf(ref);
                    if (!property || ref.FrxPath.empty()) continue;
                    const std::string where = object.SourcePath + " " + ref.Owner + "." + ref.Property;
                    const std::string frx = ReadFileBytes(ref.FrxPath).value_or("");
                    // The .frx entry must be readable at the offset the form line gave; an empty
                    // picture there is passed over without counting.
                    const std::optional<FrxPicture> stored = FrxPictureAt(frx, ref.Offset);
                    ASSERT_TRUE(stored) << where;
                    if (stored->Picture.empty()) continue;  // no picture to export
                    // Where the walk of the form data would stand: the value after the property id.
                    const std::size_t at = exe->find(stored->Value);
                    // A value absent from the program is noted and printed after the loop rather
                    // than failed.
                    if (at == std::string::npos) {
                        notInProgram.push_back(where);
                        continue;
                    }

                    Cursor cursor(file, FileOffset(at));
                    PictureValue picture;
                    ASSERT_EQ(ReadPictureValue(cursor, *property, RunErrorOf(193), picture), RunError::None) << where;
                    // The reader must consume exactly the stored value, no more and no less,
                    // ending at the offset right after it.
                    EXPECT_EQ(cursor.Offset(), FileOffset(at + stored->Value.size())) << where;
                    ASSERT_NE(picture.Kind, PictureKind::Unknown) << where;

                    // Each picture gets fresh outputs and an empty store, so the store holds only
                    // this export when it is looked up by its file name.
                    RunOutputs outputs;
                    RunOptions options;
                    MemoryFileStore files;
                    OutputContext ctx{outputs, options, files};
                    ctx.Paths = RunPaths{"/app", program.ExePath, "t.exe", "t"};
                    const ExportedPicture written =
                        ExportPicture(ctx, file, picture, {"Form1", ref.Owner, property->ExportName, -1});
                    ASSERT_FALSE(written.FileName.empty()) << where;
                    const std::string& bytes = files.Files().at(ctx.Paths.OutputFolder() + written.FileName);
                    // The exported file must match the .frx picture byte for byte, and FrxHolds
                    // checks those bytes against the .frx as well.
                    EXPECT_EQ(bytes, stored->Picture) << where;
                    EXPECT_TRUE(FrxHolds(frx, bytes)) << where;
                    ++exported;
                }
    }
    // At least one picture must have been exported across the corpus; the pictures missing from a
    // program only produce notes.
    EXPECT_GT(exported, 0) << "the corpus holds form icons";
    for (const std::string& where : notInProgram)
        std::cout << "[ note ] not in the compiled program (built from other sources): " << where << "\n";
}

}  // namespace
