// Texts the form data stores as UTF-16 (Tags, the Data control's texts, data formats) come back as
// texts of the run's code page, each character whole, while the script still names the bytes the
// target gives them: two per character stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formdata/ValueEncodings.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/ByteBuffer.h"
#include "tests/support/PictureControlFixtures.h"

using namespace testsupport;

namespace {

using Lines = std::vector<std::string>;

struct WideCase {
    const char* Name;
    int CodePage;
    std::u16string Text;
    std::string Bytes;  // the text in the code page
};

// Each double-byte character has a trail byte in the ASCII range, which a reading unit by unit or
// byte by byte takes for a character of its own.
const WideCase kCases[] = {
    {"Japanese", 932, u"\u8868A", "\x95\\A"},          // 0x5C, a backslash
    {"SimplifiedChinese", 936, u"\u8AAAA", "\325fA"},  // 0xD5 0x66
    {"ChineseWithoutAsciiTrail", 936, u"\u4E2DA", "\326\320A"},
    // A character the code page cannot hold becomes a question mark.
    {"WesternWithAnUnmappable", 1252, u"\u00E9\u4E2D", "\xE9?"},
};

class WideTexts : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideTexts, AWideTextIsTheCodePagesTextAndItsSizeTheCharactersStored) {
    const WideCase& c = GetParam();
    ByteBuffer out;
    out.U16(static_cast<std::uint16_t>(c.Text.size()));
    for (const char16_t unit : c.Text) out.U16(unit);
    out.U8(0xEE);
    const std::vector<std::uint8_t> bytes = out.Take();
    const redere6::TargetView view(bytes);
    redere6::Cursor at(view, redere6::FileOffset(0));
    redere6::EncodedValue value;
    redere6::FontBlock font;
    redere6::DataFormatBlock format;
    ASSERT_TRUE(redere6::ReadEncodedValue(at, redere6::Encoding::WideText, value, font, format, c.CodePage));
    EXPECT_EQ(value.Text, c.Bytes);
    EXPECT_EQ(value.Size, c.Text.size());
    EXPECT_EQ(at.Offset().Value(), 2 + 2 * c.Text.size());
}

TEST_P(WideTexts, ADataFormatsTextsAreTheCodePagesTexts) {
    const WideCase& c = GetParam();
    const std::u16string& text = c.Text;
    ByteBuffer out;
    out.U32(0);
    out.U16(0);
    out.U16(0);
    out.U16(5);  // the Boolean layout: Format, TrueValue, FalseValue, NullValue
    const auto pair = [&](std::uint16_t v) {
        out.U16(0);
        out.U16(v);
    };
    const auto units = [&](const std::u16string& t) {
        for (const char16_t unit : t) out.U16(unit);
    };
    const auto length = static_cast<std::uint16_t>(text.size());
    pair(0);
    pair(0);
    pair(length);
    pair(1);
    pair(length);
    pair(length);
    pair(length);
    out.U16(0);
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            for (int w = 0; w < 8; ++w) out.U16(0);
        units(text);
    }
    for (int w = 0; w < 4; ++w) out.U16(0);
    const std::vector<std::uint8_t> bytes = out.Take();
    const redere6::TargetView view(bytes);
    redere6::Cursor at(view, redere6::FileOffset(0));
    redere6::DataFormatBlock format;
    ASSERT_TRUE(redere6::ReadDataFormatBlock(at, format, c.CodePage));
    EXPECT_EQ(format.Format, c.Bytes);
    EXPECT_EQ(format.TrueValue, c.Bytes);
    EXPECT_EQ(format.FalseValue, c.Bytes);
    EXPECT_EQ(format.NullValue, c.Bytes);
}

// A form whose Tag, and a Data control whose Tag, Connect, DatabaseName and RecordSource, hold the
// case's text; extracted under the case's code page with the script.
testrun::ExtractionResult RunWithTexts(const WideCase& c) {
    ControlSpec data{.name = "datOne",
                     .kind = controlkind::Data,
                     .properties = {prop::Utf16Text(16, c.Text), prop::Utf16Text(18, c.Text),
                                    prop::Utf16Text(19, c.Text), prop::Utf16Text(24, c.Text)}};
    TargetSpec spec = OneFormTargetSpec({data});
    spec.guiForms.front().stream->properties.push_back(prop::Utf16Text(47, c.Text));
    return testrun::Extract(BuildTarget(spec).bytes, "target.exe",
                            [&](redere6::Session& session, redere6::MemoryFileStore&) {
                                session.Window().Options = {.IDCOption = 1, .CodePage = c.CodePage};
                            });
}

// The line of the rebuilt form that sets `name`, after `after` (a Begin line's text).
std::string PropertyLine(const Lines& frm, const std::string& after, const std::string& name) {
    bool inside = after.empty();
    for (const std::string& line : frm) {
        const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (!inside && trimmed.starts_with(after)) inside = true;
        if (inside && trimmed.starts_with(name + " ")) return trimmed;
    }
    return {};
}

// The array item written before the name item of `name` in the script.
std::string ArrayBefore(const Lines& script, const std::string& name) {
    for (std::size_t k = 1; k < script.size(); ++k)
        if (script[k].ends_with(",\"" + name + "\");")) return script[k - 1];
    return {};
}

TEST_P(WideTexts, TheFormFileHoldsTheTextsAndTheScriptTheirStoredBytes) {
    const WideCase& c = GetParam();
    const testrun::ExtractionResult run = RunWithTexts(c);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines frm = TextLines(run.Files.at("frmOne.frm"));
    const std::string quoted = "\"" + c.Bytes + "\"";
    EXPECT_TRUE(PropertyLine(frm, "", "Tag").ends_with("=   " + quoted)) << PropertyLine(frm, "", "Tag");
    for (const char* name : {"Tag", "Connect", "DatabaseName", "RecordSource"}) {
        SCOPED_TRACE(name);
        const std::string line = PropertyLine(frm, "Begin VB.Data datOne", name);
        EXPECT_TRUE(line.ends_with("=  " + quoted)) << line;
    }

    const Lines script = TextLines(run.Files.at("target.idc"));
    const std::string storedBytes = ", 0x" + std::to_string(2 * c.Text.size()) + ");";
    for (const char* name : {"frmOne_Tag", "frmOne_datOne()_Tag", "frmOne_datOne()_Connect",
                             "frmOne_datOne()_DatabaseName", "frmOne_datOne()_RecordSourceName"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ArrayBefore(script, name).ends_with(storedBytes)) << ArrayBefore(script, name);
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, WideTexts, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.Name); });

}  // namespace
