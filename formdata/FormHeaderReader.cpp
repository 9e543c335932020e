#include "formdata/FormHeaderReader.h"

#include "sourcefiles/CompositeFiles.h"
#include "target/model/ReadChecks.h"

namespace basKoruForm {

using namespace redere6;

namespace {
constexpr int kUnknownFormType = 133;
constexpr std::uint32_t kNameOffset = 98;
}  // namespace

void ReadObjectHeader(RunContext& ctx, std::uint32_t formDataPosition) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    r.Seek(static_cast<std::uint64_t>(formDataPosition) - 1 + kNameOffset);
    r.ReadWord();  // the name length is not used: the name ends at its 0 byte
    const std::string name = r.ReadName();
    const std::uint8_t kind = r.ReadByte();
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    ctx.Form.CurrentFormName = name;
    ctx.Form.FormKind = kind;
    ctx.Form.FormName = name;
    switch (kind) {
        case 13:
        case 20:
        case 40:
        case 41:
        case 42: basKoruCompositeFiles::BeginFormFile(ctx, name, kind); break;
        case 255: {
            std::string className;
            {
                PositionGuard guard(r);
                r.ReadWord();
                className = r.ReadName();
            }
            if (FailedOnOverrun(ctx, kInternalFileError)) return;
            basKoruCompositeFiles::BeginFormFile(ctx, name, kind, basKoruCompositeFiles::DesignerClassGuid(className));
            break;
        }
        default: ctx.ErrorStatus = kUnknownFormType;
    }
}

}  // namespace basKoruForm
