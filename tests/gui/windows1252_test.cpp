/*
 * Tests FromWindows1252 on single bytes, including the ones the code page leaves unassigned, each
 * of which must become exactly one UTF-16 unit. It also tests a string with an embedded NUL. In
 * the window, comment bytes set in the session model must appear in txtComments as plain text
 * after Refresh.
 */
#include "shell/gui/Windows1252.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

struct ByteCase {
    const char* Bytes;
    char16_t Expected;
};

TEST(Windows1252, ConvertsEveryByteByTheCodePage) {
    const ByteCase cases[] = {
        {"A", u'A'},
        {"\x80", u'\u20AC'},
        {"\x85", u'\u2026'},
        {"\x8C", u'\u0152'},
        {"\x92", u'\u2019'},
        {"\x99", u'\u2122'},
        {"\x9F", u'\u0178'},
        {"\xA0", u'\u00A0'},
        {"\xE9", u'\u00E9'},
        {"\xFF", u'\u00FF'},
        // Unassigned in the code page: kept as their C1 code points.
        {"\x81", u'\u0081'},
        {"\x8D", u'\u008D'},
        {"\x8F", u'\u008F'},
        {"\x90", u'\u0090'},
        {"\x9D", u'\u009D'},
    };
    for (const ByteCase& c : cases) {
        const QString text = redere6::FromWindows1252(c.Bytes);
        // ASSERT first, because text[0] is read next; a byte that became no unit or several would
        // make that read invalid or misleading.
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.Expected) << std::hex << int(static_cast<unsigned char>(c.Bytes[0]));
    }
    // The view's length of 3 keeps the NUL, so conversion must go by length rather than by
    // terminator.
    EXPECT_EQ(redere6::FromWindows1252(std::string_view("a\0b", 3)), QString(QChar(u'a')) + QChar(u'\0') + 'b');
}

using TargetText = WindowTest;

TEST_F(TargetText, IsShownAsPlainWindows1252Text) {
    StartWindow();
    // The tags and the entity must stay literal in the box, not be taken as markup.
    session->Window().Panel.Comments = "Caf\xE9 \x80 <b>bold</b> &amp;";
    window->Refresh();
    EXPECT_EQ(BoxText("txtComments"), QString::fromUtf8("Café € <b>bold</b> &amp;"));
}

}  // namespace
}  // namespace guitest
