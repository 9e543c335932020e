#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "describers/DescriptionSink.h"
#include "idc/ScriptLines.h"
#include "pcode/DescriptionLines.h"
#include "platform/Calendar.h"
#include "platform/store/FileStore.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// What the script's header names: the target's base name and the day the script is written.
struct ScriptHeading {
    std::string_view BaseName;
    const Calendar* Dates = &SystemCalendar();
};

// The object whose procedures are walked and the owner of the procedure's event (a control, or
// the object itself for its own handlers and procedures; empty for a standard module), as the
// procedure banners name them. An owner that is the object itself is shown empty.
struct BannerNames {
    std::string_view Object;
    std::string_view Owner;
};

// The IDC script items of the P-code walk and its procedures, written into the run's script
// file: the header and footer, the banners around each walked procedure and the items of each
// instruction. The items exist only while IDCOption is 1 or 2, the description block only while
// it is 2. Every text from the target is written escaped (EscapeText).
class ScriptWriter final : public DescriptionSink {
public:
    // The script file (null while none is open), the IDC option it is written under and what its
    // header names.
    ScriptWriter(TextFile* script, int idcOption, ScriptHeading heading = {})
        : lines_(script, idcOption), heading_(heading) {}
    explicit ScriptWriter(const OutputContext& out);

    // The script's 50 opening lines, right after it was opened, and its 3 closing lines, at the
    // end of a run before it is closed.
    void WriteHeader();
    void WriteFooter();
    // The footer's last line alone, which closes the script's main function: a failed run still
    // leaves a whole program. When the run's output was cut, a comment before it says so.
    void WriteClosingBrace();

    // The items of one description: its lead-byte mark, its annotation and its description block.
    void Take(const Description& description) override;

    // Marks the lead byte and the opcode byte at an image address as one item of `count` bytes.
    void AnnotateLeadBytes(std::uint64_t address, int count);
    // Names the instruction at an image address by its mnemonic and comments it with its description.
    void AnnotateOpcode(std::uint64_t address, std::string_view mnemonic, std::string_view description);
    // Marks the operand items of the instruction at an image address: they start behind its opcode
    // byte, and behind its lead byte too when leadBytes is not 0. An operand list is a count word
    // and `listLength` parameter bytes, marked two at a time.
    void AnnotateOperands(std::uint64_t address, int leadBytes, const ScriptOperands& operands,
                          std::uint32_t listLength);
    // Adds the instruction's label and description lines at an image address (IDCOption 2 only).
    void AnnotateOpcodeDescription(std::uint64_t address, const std::string& label, const DescriptionLines& lines);

    // The banners around a walked procedure: its start at an image address with its code length
    // (its bytes and the one after them become plain bytes), and its end at the address the walk
    // left, by name, or by the event name with its owner for an event handler. The begin banner
    // names the procedure without a leading "_"; the end banners keep it.
    void WriteProcedureBegin(std::uint64_t start, std::uint32_t length, std::string_view name, BannerNames names);
    void WriteProcedureEnd(std::uint64_t address, std::string_view name, BannerNames names);
    void WriteProcedureEndWithOwner(std::uint64_t address, std::string_view name, BannerNames names);

private:
    void FixedOperands(std::uint64_t first, const ScriptOperands& operands);
    void OperandList(std::uint64_t countWord, std::uint32_t listLength);
    void EndBanner(std::uint64_t address, const std::string& path);

    ScriptLines lines_;
    ScriptHeading heading_;
    const char* cutNotice_ = nullptr;  // the run's, once its output was cut
};

}  // namespace redere6
