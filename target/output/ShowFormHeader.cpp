/*
 * Begins a form-kind object's source file from its header, passing name, kind and GUID to
 * BeginFormFile.
 */
#include "target/output/ShowFormHeader.h"

#include "sourcefiles/CompositeFiles.h"

namespace redere6 {

void ShowFormHeader(OutputContext& ctx, const FormHeader& header) {
    // Only a designer has a class GUID; other kinds pass an empty string.
    const std::string guid = header.Kind == FormKind::Designer
                                 ? basKoruCompositeFiles::DesignerClassGuid(header.DesignerClass)
                                 : std::string();
    basKoruCompositeFiles::BeginFormFile(ctx, header.Name, static_cast<int>(header.Kind), guid);
}

}  // namespace redere6
