/*
 * Checks how ErrorMessage turns a run's status and what the run saw of the target into the Error
 * dialog's text: a first line chosen by status, then at most a few added lines. Most cases are
 * tables of status, circumstances and expected text, checked in turn. They cover the VB5 runtime,
 * UPX packing, an entry left unread, a file cut short (worded by CutFileLine) and a 64-bit build,
 * and which of these wins when several apply.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "target/model/ErrorMessages.h"

using namespace redere6;

namespace {

// A run status, what the run saw of the target, and the message they give.
struct MessageCase {
    int Status;
    ErrorCircumstances Seen;
    std::string Message;
};

// Each failure prints the row's status, so the failing row of a table can be found.
void ExpectMessages(std::span<const MessageCase> cases) {
    for (const MessageCase& c : cases) EXPECT_EQ(ErrorMessage(c.Status, c.Seen), c.Message) << c.Status;
}

}  // namespace

TEST(ErrorMessages, ChosenByReasonAlone) {
    const std::pair<int, const char*> cases[] = {
        {202, "Invalid file header."},
        {21099, "Unknown EXTERNAL LIBRARY command or bad EXTERNAL LIBRARY data.\r\nDisplayed data may be flawed."},
        {133, "Unknown FORM type.\r\nDisplayed data may be flawed."},
        {110, "Unknown error.\r\nDisplayed data may be flawed."},
        {236, "Unknown error.\r\nDisplayed data may be flawed."},
        {2012, "Unknown LABEL command or bad LABEL data.\r\nDisplayed data may be flawed."},
        {20032, "Unknown FORMMENU command or bad FORMMENU data.\r\nDisplayed data may be flawed."},
        {278, "Section Data Not Valid.\r\nPossible Obfuscation."},
        {208, "Unknown StartUp module.\r\nNot FRM or BAS."},
        {290, "Unknown File Error"},
        {492, "User Abort"},
        {206, "Not proper VB interpreter."},
        // The unknown version key names the resource; reason 10 elsewhere has no row.
        {210, "Resource Data Not Valid.\r\nPossible Obfuscation."},
    };
    // Here ErrorMessage takes only a runtime DLL name. With MSVBVM60.DLL no row gains an added
    // line, so the text depends on the status alone.
    for (const auto& [code, text] : cases) EXPECT_EQ(ErrorMessage(code, "MSVBVM60.DLL"), text) << code;
}

TEST(ErrorMessages, Vb5RuntimeAddsItsLine) {
    // The VB5 runtime adds its own line to status 206.
    EXPECT_EQ(ErrorMessage(206, "MSVBVM50.DLL"), "Not proper VB interpreter.\r\n(REDERE6 will not analyze VB5 files)");
}

// Only the refusals a packed program or a name can cause take their line; VB5 says its own first.
TEST(ErrorMessages, PackingAndTheNameAddTheirLineToTheirRefusalsOnly) {
    const std::string packed = "(The program is packed with UPX: unpack it first, as upx -d does)";
    const std::string named = "(REDERE6 analyzes a program only when its name ends in .exe)";
    const ErrorCircumstances packedVb5{.RuntimeDllName = "MSVBVM50.DLL", .PackedByUpx = true};
    const ErrorCircumstances packedOnly{.PackedByUpx = true};
    const ErrorCircumstances unreadEntry{.EntryLeftUnread = true};
    const ErrorCircumstances both{.PackedByUpx = true, .EntryLeftUnread = true};
    // Packing outranks the name: status 204 with both set shows only the packed line. The name
    // line goes only to 204, since 206 with an unread entry adds nothing. The VB5 line outranks
    // packing on 206, and statuses 205, 278 and 238 take no added line at all.
    const MessageCase cases[] = {
        {206, packedOnly, "Not proper VB interpreter.\r\n" + packed},
        {204, packedOnly, "Not a VB6 executable file.\r\n" + packed},
        {206, packedVb5, "Not proper VB interpreter.\r\n(REDERE6 will not analyze VB5 files)"},
        {204, unreadEntry, "Not a VB6 executable file.\r\n" + named},
        {204, both, "Not a VB6 executable file.\r\n" + packed},
        {206, unreadEntry, "Not proper VB interpreter."},
        {205, both, "Not proper VB version."},
        {278, both, "Section Data Not Valid.\r\nPossible Obfuscation."},
        {238, both, "Not a VB6 executable file."},
    };
    ExpectMessages(cases);
}

// A file shorter than its headers say puts the cut in place of the guess at obfuscation and after
// any other second line; a refusal keeps its own line, and a failed write or a stop is no cut's.
TEST(ErrorMessages, ACutFileSaysSoInPlaceOfObfuscation) {
    const std::string cut =
        "(The file is shorter than its headers say: 4096 of 40960 bytes; was it cut while copied "
        "or downloaded?)";
    // The two numbers become "4096 of 40960 bytes". Passing true as the third argument makes it
    // "of at least 496", matching HeadersLengthAtLeast below.
    EXPECT_EQ(CutFileLine(4096, 40960), cut);
    const std::string cutInHeaders =
        "(The file is shorter than its headers say: 400 of at least 496 bytes; was it cut while copied "
        "or downloaded?)";
    EXPECT_EQ(CutFileLine(400, 496, true), cutInHeaders);
    const ErrorCircumstances shortFile{.FileLength = 4096, .HeadersLength = 40960};
    const ErrorCircumstances shortAndNamed{.EntryLeftUnread = true, .FileLength = 4096, .HeadersLength = 40960};
    const MessageCase cases[] = {
        {282, shortFile, "Import Data Not Valid.\r\n" + cut},
        {210, shortFile, "Resource Data Not Valid.\r\n" + cut},
        {278, shortFile, "Section Data Not Valid.\r\n" + cut},
        {206, shortFile, "Not proper VB interpreter.\r\n" + cut},
        {207, shortFile, "Internal file error.\r\n" + cut},
        {2012, shortFile, "Unknown LABEL command or bad LABEL data.\r\nDisplayed data may be flawed.\r\n" + cut},
        {581, shortFile,
         "Improper code flow detected.\r\nThis procedure may be invalid in the actual executable.\r\n" + cut},
        {204, shortAndNamed,
         "Not a VB6 executable file.\r\n(REDERE6 analyzes a program only when its name ends in .exe)"},
        {290, shortFile, "Unknown File Error"},
        {492, shortFile, "User Abort"},
        {278,
         {.FileLength = 400, .HeadersLength = 496, .HeadersLengthAtLeast = true},
         "Section Data Not Valid.\r\n" + cutInHeaders},
        {282, {.FileLength = 40960, .HeadersLength = 40960}, "Import Data Not Valid.\r\nPossible Obfuscation."},
        {282, {.FileLength = 50000, .HeadersLength = 40960}, "Import Data Not Valid.\r\nPossible Obfuscation."},
        {282, {.FileLength = 4096}, "Import Data Not Valid.\r\nPossible Obfuscation."},
    };
    ExpectMessages(cases);
}

// A 64-bit program is refused by its headers: its own line first, a cut copy's line after it.
TEST(ErrorMessages, ASixtyFourBitProgramSaysSoBeforeAnyCut) {
    const std::string wide = "(The program is built for 64-bit Windows: VB6 builds 32-bit programs only)";
    const std::string cut = CutFileLine(4096, 40960);
    const MessageCase cases[] = {
        {206, {.SixtyFourBit = true}, "Not proper VB interpreter.\r\n" + wide},
        {206,
         {.SixtyFourBit = true, .FileLength = 4096, .HeadersLength = 40960},
         "Not proper VB interpreter.\r\n" + wide + "\r\n" + cut},
        {206, {.RuntimeDllName = "MSVBVM50.DLL", .SixtyFourBit = true}, "Not proper VB interpreter.\r\n" + wide},
        {278, {.SixtyFourBit = true}, "Section Data Not Valid.\r\nPossible Obfuscation."},
    };
    ExpectMessages(cases);
}
